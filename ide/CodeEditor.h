// The code editor behind a code window: the component's text as lines, its procedures, the caret
// and the selection, and what each key does to them in procedure view or full-module view.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ide {

// One procedure of a module. Its region runs from the comment lines right above its first line
// (or from the line after the previous procedure) to its "End" line and any blank lines after it.
struct Procedure {
    std::string object; // "(General)", "Form", "cmdOK"
    std::string name;   // "Load", "Click", "ParseAddress"
    int firstLine = 0;  // the Sub / Function / Property line
    int endLine = 0;    // its End line
    int regionStart = 0;
    int regionEnd = 0;
};

struct TextPos {
    int line = 0;
    int column = 0;
    friend bool operator==(const TextPos&, const TextPos&) = default;
    friend auto operator<=>(const TextPos&, const TextPos&) = default;
};

enum class CodeView { Procedure, FullModule };

enum class EditKey { Home, End, Left, Right, Up, Down, PageUp, PageDown, Enter, Back, Delete, Tab };

// Modifiers of a key, so that call sites read `Press(EditKey::End, Shift)`.
enum KeyModifiers : unsigned { NoModifier = 0, Shift = 1, Ctrl = 2 };

inline constexpr std::string_view GeneralObject = "(General)";
inline constexpr std::string_view DeclarationsEntry = "(declarations)";

class CodeEditor {
public:
    // `objects` names what event procedures may belong to: "Form" and the form's controls.
    CodeEditor(std::string_view code, std::vector<std::string> objects);

    // The text as it is saved: lines joined with CR LF, ending as the original ended.
    std::string Text() const;
    const std::vector<std::string>& Lines() const { return m_lines; }
    bool Changed() const { return m_changed; }
    void ClearChanged() { m_changed = false; }

    const std::vector<Procedure>& Procedures() const { return m_procedures; }
    // The lines before the first procedure's region.
    int DeclarationsEnd() const;

    void SetView(CodeView view);
    CodeView View() const { return m_view; }
    void SetPageLines(int lines) { m_pageLines = lines < 1 ? 1 : lines; }
    int PageLines() const { return m_pageLines; }
    // The lines the window shows: the current procedure's region in procedure view.
    std::pair<int, int> VisibleRange() const; // [first, last)

    TextPos Caret() const { return m_caret; }
    TextPos Anchor() const { return m_anchor; }
    bool HasSelection() const { return m_caret != m_anchor; }
    std::string SelectedText() const; // lines joined with CR LF
    void SetCaret(TextPos pos, bool extend = false);

    void Press(EditKey key, unsigned modifiers = NoModifier);
    void Type(char c);
    // Replaces the selection (or inserts at the caret); CR LF, CR or LF in text break lines.
    void ReplaceSelection(std::string_view text);
    void DeleteSelection();

    // Where the caret is: the object and procedure lists show these.
    std::string CurrentObject() const;
    std::string CurrentProcedure() const;
    // The object list's entries: "(General)" then the objects that have code, sorted.
    std::vector<std::string> ObjectEntries() const;
    // The procedure list's entries for an object: "(declarations)" and the general procedures
    // for "(General)", else the object's event procedures.
    std::vector<std::string> ProcedureEntries(std::string_view object) const;
    // Moves the caret to the procedure (or the declarations) and shows it; false when none.
    bool GoTo(std::string_view object, std::string_view procedure);

private:
    void Parse();
    int RegionIndexOf(int line) const; // -1 for the declarations
    std::pair<int, int> RegionOf(int line) const;
    TextPos Clamp(TextPos pos) const;
    void Move(TextPos to, bool extend, bool keepColumn = false);
    void Edited();

    std::vector<std::string> m_lines;
    std::vector<std::string> m_objects;
    std::vector<Procedure> m_procedures;
    bool m_endsWithLineBreak = true;
    bool m_changed = false;
    CodeView m_view = CodeView::Procedure;
    int m_pageLines = 20;
    TextPos m_caret;
    TextPos m_anchor;
    int m_wantedColumn = 0;
};

} // namespace ide
