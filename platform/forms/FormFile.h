// Reader and writer of the IDE's form-file text format (.frm forms, the headers of .cls and
// .ctl files, .bas modules), keeping every byte so that an unchanged file is written back as it
// was read and a changed property rewrites only its own line.
#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// Why a file could not be read: which file, which line (1-based) and what was expected there.
struct ParseError {
    std::string file;
    int line = 0;
    std::string expected;

    // "Form1.frm(12): expected 'End' before end of file"
    std::string Message() const;
};

template<typename T>
using Result = std::expected<T, ParseError>;

// One physical line: its text without the line end, and the line end itself ("\r\n", "\n" or
// "" for a last line without one).
struct Line {
    std::string text;
    std::string eol;
};

// The value of a property line split into its parts. `text` is the value as written, without
// the trailing comment ("3", "\"Form1\"", "&H8000000F&", "\"Form1.frx\":0442"); `comment` is
// what follows it, with its leading blanks ("  'Pixel").
class Property {
public:
    const std::string& Name() const { return m_name; }
    const std::string& ValueText() const { return m_valueText; }
    const std::string& Comment() const { return m_comment; }

    // The value as a number: decimals, negative numbers, &H hex with or without the trailing &.
    std::optional<double> Number() const;
    // The value as a string when it is quoted, with "" turned into ".
    std::optional<std::string> String() const;
    // A reference into the binary companion file ("Form1.frx":0442 or $"Form1.frx":13E92).
    bool IsBinaryReference() const;
    // A truth value as the IDE writes it: -1 'True or 0 'False.
    bool IsTruthValue() const;

    // Rewrites the value (and comment) keeping the line's indent and the layout before the value.
    void SetValue(std::string valueText, std::string comment = {});

    const Line& RawLine() const { return m_line; }

private:
    friend class Block;
    friend struct BlockBuilder;
    Line m_line;
    std::string m_name;
    std::string m_valueText;
    std::string m_comment;
    size_t m_valueColumn = 0; // where the value starts in the line
};

class Block;

// One entry of a block in file order: a property, a nested block, or a line kept as it is
// (blank lines).
struct Entry {
    std::unique_ptr<Property> property;
    std::unique_ptr<Block> block;
    Line other;
};

// A `Begin Class Name` ... `End` object block, or a `BeginProperty Name {GUID}` ...
// `EndProperty` group of properties (a font, a column...).
class Block {
public:
    enum class Kind { Object, PropertyGroup };

    Kind GetKind() const { return m_kind; }
    // "VB.CommandButton"; empty for a property group and for an anonymous `BEGIN` block.
    const std::string& ClassName() const { return m_className; }
    // The control's name, or the group's name ("Font").
    const std::string& Name() const { return m_name; }
    const std::string& Guid() const { return m_guid; }
    // The `Index` property of a control-array element, -1 outside an array.
    int Index() const;
    Block* Parent() const { return m_parent; }
    // How deep the block nests: 0 for the form block.
    int Depth() const;

    // Direct properties by name, without regard to letter case.
    Property* FindProperty(std::string_view name);
    const Property* FindProperty(std::string_view name) const;
    // A direct property group by name, without regard to letter case.
    Block* FindGroup(std::string_view name);
    const Block* FindGroup(std::string_view name) const;

    std::vector<Property*> Properties() const;
    std::vector<Block*> Groups() const;
    // The object blocks directly inside this one, in file order.
    std::vector<Block*> Children() const;
    std::vector<Entry>& Entries() { return m_entries; }
    const std::vector<Entry>& Entries() const { return m_entries; }

    // Sets a property's value: rewrites its line, or inserts one where the IDE would write it
    // (among the other properties in alphabetical order, before the nested blocks).
    Property& SetProperty(std::string_view name, std::string valueText, std::string comment = {});
    // Adds a property line after the block's other properties, for groups whose members have an
    // order of their own (a font's Name, Size, Charset...).
    Property& AppendProperty(std::string_view name, std::string valueText, std::string comment = {});
    // Removes a property's line; false when there was none.
    bool RemoveProperty(std::string_view name);
    // Adds an empty property group where the IDE would write it ("BeginProperty Font {GUID}").
    Block& AddGroup(std::string_view name, std::string_view guid);
    // Adds an empty object block after every other entry ("Begin VB.CommandButton Command1").
    Block& AddObject(std::string_view className, std::string_view name);
    // Renames an object block, rewriting its Begin line.
    void SetName(std::string name);

    const Line& BeginLine() const { return m_begin; }
    const Line& EndLine() const { return m_end; }

private:
    friend struct BlockBuilder;
    std::string ChildIndent() const;
    std::string LineEnd() const;
    size_t InsertPosition(std::string_view name) const;
    Property& InsertProperty(size_t position, std::string_view name, std::string valueText, std::string comment);

    Kind m_kind = Kind::Object;
    std::string m_className;
    std::string m_name;
    std::string m_guid;
    Line m_begin;
    Line m_end;
    std::vector<Entry> m_entries;
    Block* m_parent = nullptr;
};

// An `Attribute VB_Name = "Form1"` line after the form block.
struct Attribute {
    std::string name;
    std::string valueText;
    Line line;
};

// A whole file: the header (VERSION, Object= lines), the top block, the attributes and the code.
class FormFile {
public:
    // A form, class or user-control file: a VERSION line, then one block, attributes and code.
    static Result<FormFile> Parse(std::string_view bytes, std::string fileName);
    // A code module: attributes, then code; no header or block.
    static Result<FormFile> ParseModule(std::string_view bytes, std::string fileName);

    // The file's bytes: exactly what was read when nothing was changed.
    std::string Write() const;

    const std::string& FileName() const { return m_fileName; }
    // "4.00", "5.00", "1.0 CLASS"; empty for a module.
    std::string Version() const;
    // The `Object=` lines of the header, their text after the "=".
    std::vector<std::string> ObjectReferences() const;

    // The top block (the form); null for a module.
    Block* Root() { return m_root.get(); }
    const Block* Root() const { return m_root.get(); }

    const std::vector<Attribute>& Attributes() const { return m_attributes; }
    // An attribute's value, with quotes removed from a string ("Form1" for VB_Name).
    std::optional<std::string> AttributeValue(std::string_view name) const;
    void SetAttribute(std::string_view name, std::string valueText);

    // The code after the attributes, with its line ends as read.
    const std::string& Code() const { return m_code; }
    void SetCode(std::string code);

    // The line end most of the file uses; new lines are written with it.
    const std::string& LineEnd() const { return m_lineEnd; }

private:
    // Gives the line before the attributes' end and the code its line end, when it is the file's
    // last line without one, so that what is added after it starts a line of its own.
    void EndLastLine();

    std::string m_fileName;
    std::string m_bom;
    std::vector<Line> m_header;
    std::unique_ptr<Block> m_root;
    std::vector<Attribute> m_attributes;
    std::string m_code;
    std::string m_lineEnd = "\r\n";
};

// Texts for values as the IDE writes them.
std::string QuoteString(std::string_view text);
// The shortest decimal that reads back as the same single-precision number ("8.25", "-75000").
std::string FormatNumber(double value);

// Letter-case-insensitive comparison of ASCII names.
bool NamesEqual(std::string_view a, std::string_view b);
bool NameLess(std::string_view a, std::string_view b);

} // namespace forms
