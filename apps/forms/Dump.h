// twk-forms dump: a form file read as data — its control tree with places in twips and pixels,
// captions in UTF-8 with the code page they came from, the tab sequence, the access keys and
// the controls they reach, the libraries the form uses, and every other property as written.
#pragma once

#include "platform/forms/FormFile.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace apps::forms {

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// A property the dump does not interpret, by its name as written ("Font.Name" inside a group)
// and its value as written, without the trailing comment.
struct RawProperty {
    std::string name;
    std::string value;
    // For a reference into the companion file, what the record there holds: its length and a
    // digest of its bytes ("1078 bytes fnv1a64 0123456789abcdef"); empty when the file was not at hand.
    std::string record = {};
};

// The companion files a form refers to, by their names in lower case, with their bytes.
using Companions = std::map<std::string, std::string>;

// The companion file a reference names ("Form1.frx" for "Form1.frx":0442), empty when the value is
// no reference.
std::string CompanionOf(std::string_view valueText);
// Every companion file the form refers to, as written, each once.
std::vector<std::string> CompanionNames(const ::forms::FormFile& file);

struct DumpControl {
    std::string className; // "VB.CommandButton"
    std::string name;
    int index = -1; // the control-array index, -1 outside an array
    int parent = -1; // the position of its container in FormDump::controls; -1 for the form
    int line = 0; // its Begin line (1-based)
    bool hasRect = false;
    Rect twips; // relative to the container's origin, as the file keeps it
    Rect formTwips; // relative to the form's client area: the containers' offsets added
    Rect formPixels; // the same on a screen of 15 twips per pixel
    bool hasCaption = false;
    std::string caption; // UTF-8
    std::string captionCodePage; // "1252", "932", "utf-8"; "frx" when the caption is in the companion file
    std::string captionRecord; // for a caption in the companion file, as RawProperty::record
    bool windowed = true; // false for the lightweight controls the form paints itself
    int32_t tabIndex = -1; // -1 when it takes no part in the tab sequence
    std::vector<RawProperty> properties;

    // "optKind(1)" for an element of a control array.
    std::string DisplayName() const;
};

struct AccessKey {
    std::string key; // the letter after "&", upper case ("N")
    int control = -1; // whose caption has it
    int target = -1; // the control it reaches; -1 when none can take the focus
};

struct ObjectReference {
    std::string text; // as written after "Object="
    std::string guid;
    std::string version;
    std::string library; // "COMCTL32.OCX"
};

struct FormDump {
    std::string file;
    std::string version; // "5.00"
    std::string codePage; // of the form's own font; "utf-8" for a file re-saved as UTF-8
    std::vector<ObjectReference> objects;
    std::vector<DumpControl> controls; // the form first, then each container before what it holds
    std::vector<int> tabSequence; // positions in controls, in the order Tab moves through them
    std::vector<AccessKey> accessKeys;
    std::vector<RawProperty> attributes; // "VB_Name" and the others after the form block
    std::string code; // what follows them, as read
};

// Reads a parsed form file. The bytes are the file's, used to number lines and to tell a file
// re-saved as UTF-8. Text under no font with a Charset is taken to be in fallbackCodePage: the
// system code page of the machine that saved it, which the file does not say.
// References into companion files are told by what their records hold when the companion is
// among `companions`, so that a record that only moved in its file is the same value.
FormDump DumpForm(const ::forms::FormFile& file, std::string_view bytes, const std::string& fallbackCodePage = "1252",
    const Companions& companions = {});

// The tab sequence as the tab-order check sees it today: the controls that take part (by their
// class and, for other libraries, by whether a TabIndex is listed), by TabIndex, ties in file
// order. One function so that the check's own computation can take its place. `controls` are the
// form's blocks in collection order, the form first; the answer gives positions in it with each
// one's tab index.
std::vector<std::pair<int, int32_t>> CurrentTabSequence(const std::vector<const ::forms::Block*>& controls);

// JSON of one or more dumps: an array of form objects (docs/forms-dump.schema.json).
std::string DumpJson(const std::vector<FormDump>& dumps);
// A text for people: one line per control, indented by depth, then the tab sequence and keys.
std::string DumpText(const FormDump& dump);

// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view text);

} // namespace apps::forms
