// A library whose only form file is embedded: programs that link it must still find the file.
namespace formstest {
int EmbedProbeLibrary() { return 1; }
} // namespace formstest
