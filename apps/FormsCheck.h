// twk-forms: the tab-order check, its fix and the picture of a form, on project files with no
// screen and no user. Each form is loaded into the stand-in IDE's model of a form, its tab table
// is read through the add-in's own members (the walk through containers and scales that the
// server's tools get), and it is ordered by the same engine as the server's AutoTab.
#pragma once

#include "platform/gfx/Bitmap.h"

#include <cstdint>
#include <expected>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace apps::forms_check {

// One control of a checked form.
struct ControlCheck {
    std::string name;
    int index = -1; // the control-array index, -1 outside an array
    int32_t current = -1; // its tab index now, -1 when it has none
    int32_t expected = -1; // the one reading order gives it
    int line = 0; // its TabIndex line, or its Begin line where it has none (1-based)
    bool tabIndexLine = false;
    int32_t left = 0; // twips from the form's client origin through its containers
    int32_t top = 0;

    // "optKind(1)" for an element of a control array.
    std::string DisplayName() const;
    bool InOrder() const { return current == expected; }
};

struct FormCheck {
    std::string file; // the form file's path
    std::string form; // the form's name
    std::vector<ControlCheck> controls; // every control, in collection order

    bool InOrder() const;
};

// A file that could not be read or written: the file, the line (0 when none applies) and what
// was expected there.
struct FileProblem {
    std::string file;
    int line = 0;
    std::string what;

    // "FILE:LINE: what", or "FILE: what" without a line.
    std::string Message() const;
};

// A finding drawn on a form's picture: where (twips from the form's client origin) and its text.
struct PictureMarker {
    int32_t left = 0;
    int32_t top = 0;
    std::string legend;
};

// Reads forms one after the other into one model and one add-in.
class FormReader {
public:
    FormReader();
    ~FormReader();
    FormReader(const FormReader&) = delete;
    FormReader& operator=(const FormReader&) = delete;

    // The forms a file names on the command line: a form file, or every form a project lists.
    // The forms that cannot be read are told in problems; the others come back.
    std::vector<FormCheck> Read(const std::string& path, std::vector<FileProblem>& problems);
    std::expected<FormCheck, FileProblem> ReadForm(const std::string& path);

    // Draws the form as the IDE's designer shows it, with its tab indexes painted on it as the
    // manual tab-order run paints them when tabOrder is set, and saves the picture as a PNG.
    // With markers, each is drawn as a numbered red tag at its place and listed by its number in
    // a legend below the form.
    std::expected<void, FileProblem> Render(const std::string& formPath, const std::string& pngPath, bool tabOrder,
        const std::vector<PictureMarker>& markers = {});

    // The same picture, with where the form's client area starts in it.
    struct Picture {
        gfx::Bitmap bitmap;
        int clientLeft = 0;
        int clientTop = 0;
    };
    std::expected<Picture, FileProblem> Draw(const std::string& formPath, bool tabOrder);

private:
    struct Model;
    std::unique_ptr<Model> m_model;
};

// "FILE:LINE: FORM.CONTROL tab index N, reading order M".
std::string ReportLine(const FormCheck& form, const ControlCheck& control);
// One object per form: file, form, and its controls that have a tab index with name, index,
// current and expected tab index and line.
std::string JsonReport(const std::vector<FormCheck>& forms);

// The form file's bytes with every TabIndex as reading order gives it: only TabIndex lines
// change, a line is added where a control had none and needs one, every other byte stays.
std::expected<std::string, FileProblem> RenumberedText(std::string_view bytes, const FormCheck& form);

// The command line: returns the exit code (0 in order, 1 out of order, 2 a file could not be
// read or written, or the command line was wrong).
int RunTwkForms(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace apps::forms_check
