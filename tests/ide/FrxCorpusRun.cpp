// Runs the companion-file reader over every form below a folder of real projects, then pastes a
// picture into each form that has pictures, saves it in a scratch folder and checks that every
// other record kept its bytes and its place; prints the figures. Not a test of the suite: the
// projects are not ours to commit. Usage: frx-corpus-run FOLDER
#include "ide/Project.h"
#include "ide/ProjectHost.h"
#include "platform/forms/Companion.h"
#include "platform/gfx/OutlineText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace {

namespace stdfs = std::filesystem;

// Reads the whole file in binary, so the bytes come back exactly as stored.
std::string ReadAll(const stdfs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Each char goes through unsigned char, since std::tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// where reads "Owner.Property", the owner carrying "(n)" when the control has an index, such as
// "Image1(2).Picture".
struct Reference {
    std::string where;
    forms::CompanionReference reference;
};

std::vector<Reference> References(const forms::FormFile& file)
{
    std::vector<Reference> found;
    // The lambda takes itself as self to recurse. Object blocks name a new owner; any other block
    // keeps the current owner, so a property inside a group is credited to its control.
    auto walk = [&](auto& self, const forms::Block& block, const std::string& owner) -> void {
        for (const forms::Entry& entry : block.Entries()) {
            if (entry.property && entry.property->IsBinaryReference()) {
                // References whose text does not parse are left out.
                if (auto reference = forms::CompanionReference::Parse(entry.property->ValueText()))
                    found.push_back({owner + "." + entry.property->Name(), *reference});
            } else if (entry.block) {
                std::string name = entry.block->GetKind() == forms::Block::Kind::Object
                    ? entry.block->Name() + (entry.block->Index() >= 0 ? "(" + std::to_string(entry.block->Index()) + ")" : "")
                    : owner;
                self(self, *entry.block, name);
            }
        }
    };
    walk(walk, *file.Root(), file.Root()->Name());
    return found;
}

// The captions of the form and its controls with the charset of their font.
void CaptionCharsets(const forms::Block& block, int charset, std::vector<std::pair<std::string, int>>& out)
{
    // A block without a Font Charset passes its parent's charset down; the root starts from 0.
    if (const forms::Block* font = block.FindGroup("Font"))
        if (const forms::Property* set = font->FindProperty("Charset"); set && set->Number())
            charset = static_cast<int>(*set->Number());
    for (const char* name : {"Caption", "Text", "ToolTipText"})
        if (const forms::Property* p = block.FindProperty(name); p && p->String())
            out.push_back({*p->String(), charset});
    for (const forms::Block* child : block.Children())
        CaptionCharsets(*child, charset, out);
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 for wrong usage, apart from the 0 or 1 of a run.
    if (argc != 2) {
        std::cerr << "usage: frx-corpus-run FOLDER\n";
        return 2;
    }
    int forms = 0, opened = 0, withCompanion = 0, references = 0, records = 0, decoded = 0, keptAsBytes = 0, pictures = 0;
    int notices = 0, pasted = 0, pasteKept = 0, pasteBroken = 0, cjkTexts = 0, cjkUnshown = 0;
    std::map<std::string, int> noticeKinds;
    stdfs::path scratch = stdfs::temp_directory_path() / "twk-frx-corpus";
    for (const auto& entry : stdfs::recursive_directory_iterator(argv[1])) {
        if (!entry.is_regular_file() || Lower(entry.path().extension().string()) != ".frm")
            continue;
        ++forms;
        std::string bytes = ReadAll(entry.path());
        auto component = ide::Component::FromBytes(ide::ComponentKind::Form, bytes, entry.path().string(), "");
        if (!component) {
            std::cout << "does not open: " << entry.path() << ": " << component.error().message << "\n";
            continue;
        }
        ++opened;
        std::optional<stdfs::path> companion;
        // The companion is found case-insensitively in the form's own folder; if several names
        // match, the last one listed wins.
        std::string wanted = Lower(entry.path().stem().string() + ".frx");
        for (const auto& other : stdfs::directory_iterator(entry.path().parent_path()))
            if (Lower(other.path().filename().string()) == wanted)
                companion = other.path();
        std::string companionBytes = companion ? ReadAll(*companion) : std::string();
        auto found = References((*component)->File());
        references += static_cast<int>(found.size());
        if (companion)
            ++withCompanion;
        (*component)->ReadCompanion(companion ? std::optional<std::string_view>(companionBytes) : std::nullopt,
            entry.path().stem().string() + ".frx");
        const auto& counts = (*component)->Counts();
        records += counts.records;
        decoded += counts.decoded;
        keptAsBytes += counts.keptAsBytes;
        pictures += counts.pictures;
        notices += static_cast<int>((*component)->CompanionNotices().size());
        for (const std::string& notice : (*component)->CompanionNotices()) {
            std::cout << entry.path().parent_path().filename().string() << "/" << notice << "\n";
            // The kind is the text after the first ": " that follows " at "; if it starts "the ",
            // it is cut after the word following its own " at ": "the Y at 40 is short" becomes
            // "is short".
            std::string kind = notice.substr(notice.find(": ", notice.find(" at ")) + 2);
            if (kind.starts_with("the "))
                kind = kind.substr(kind.find(' ', kind.find(" at ") + 4) + 1);
            // Kinds are cut to 60 characters so notices that differ only in their tail are counted
            // together.
            noticeKinds[kind.substr(0, 60)]++;
        }
        std::vector<std::pair<std::string, int>> texts;
        CaptionCharsets(*(*component)->File().Root(), 0, texts);
        for (const auto& [text, charset] : texts) {
            // Only texts in the four charsets counted as CJK are checked.
            if (charset != 134 && charset != 136 && charset != 128 && charset != 129)
                continue;
            // Texts of plain ASCII bytes are skipped.
            if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
                continue;
            ++cjkTexts;
            int unshown = gfx::UnshownCharacters({"SimSun", 9}, text, charset);
            if (unshown)
                std::cout << "unshown characters (" << unshown << ") in " << entry.path().filename() << "\n";
            cjkUnshown += unshown;
        }
        // Only forms that have a companion file with at least one picture go on to the paste.
        if (!companion || counts.pictures == 0)
            continue;

        // Paste a picture onto the form, save in a scratch folder, compare every other record.
        stdfs::remove_all(scratch);
        stdfs::create_directories(scratch);
        stdfs::copy_file(entry.path(), scratch / entry.path().filename());
        stdfs::copy_file(*companion, scratch / (entry.path().stem().string() + ".frx"));
        // A minimal project listing just this form, so the host can load and save it.
        std::ofstream(scratch / "Corpus.vbp", std::ios::binary) << "Type=Exe\r\nForm=" << entry.path().filename().string() << "\r\n";
        ide::HostProjectFiles files;
        ide::ProjectHost host(files);
        auto project = host.LoadProject((scratch / "Corpus.vbp").string());
        if (!project || (*project)->Components().empty()) {
            std::cout << "cannot open for the paste: " << entry.path() << "\n";
            continue;
        }
        ide::Component& form = *(*project)->Components().front();
        gfx::Bitmap picture(7, 5, gfx::RGB(200, 100, 50));
        // The picture is set on the form's own name, that is, its Picture property.
        if (!form.SetPicture(form.Form()->Name(), picture) || !(*project)->Save()) {
            std::cout << "paste not saved: " << entry.path() << "\n";
            continue;
        }
        ++pasted;
        std::string written = ReadAll(scratch / (entry.path().stem().string() + ".frx"));
        auto reparsed = forms::FormFile::Parse(ReadAll(scratch / entry.path().filename()), "x.frm");
        auto after = References(*reparsed);
        // Every line but the form's own Picture, in file order, points where it did.
        std::string formPicture = (*component)->File().Root()->Name() + ".Picture";
        auto others = [&formPicture](std::vector<Reference> list) {
            std::erase_if(list, [&](const Reference& r) { return r.where == formPicture; });
            return list;
        };
        std::vector<Reference> wereThere = others(found), areThere = others(after);
        // Kept means the new companion begins with the old bytes unchanged, and every other
        // reference keeps its owner, its position in the list and its offset.
        bool kept = written.starts_with(companionBytes) && wereThere.size() == areThere.size();
        for (size_t i = 0; kept && i < wereThere.size(); ++i)
            kept = wereThere[i].where == areThere[i].where && wereThere[i].reference.offset == areThere[i].reference.offset;
        // Exactly one of the two counters goes up for each pasted form.
        ++(kept ? pasteKept : pasteBroken);
        if (!kept)
            std::cout << "records moved: " << entry.path() << "\n";
    }
    // The scratch folder is removed once the walk ends.
    stdfs::remove_all(scratch);
    std::cout << "forms " << forms << ", opened " << opened << ", with a companion file " << withCompanion << "\n"
              << "references " << references << ", records read " << records << ", decoded " << decoded
              << " (pictures " << pictures << "), kept as bytes " << keptAsBytes << ", notices " << notices << "\n";
    for (const auto& [kind, count] : noticeKinds)
        std::cout << "  notice: " << count << " x " << kind << "\n";
    std::cout << "pasted and saved " << pasted << ": every other record kept " << pasteKept << ", broken " << pasteBroken << "\n"
              << "CJK texts " << cjkTexts << ", characters not shown " << cjkUnshown << "\n";
    // Exit 1 if any paste moved a record or any form failed to open.
    return pasteBroken || opened != forms ? 1 : 0;
}
