// The lint rules, the baseline, the text, JSON and SARIF reports and the lint command line.
#include "apps/forms/Lint.h"

#include "apps/forms/JsonText.h"
#include "apps/forms/TabReview.h"
#include "platform/forms/FormFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <ostream>
#include <sstream>

namespace apps::formfacts {

namespace {

// The order of this table is part of the reports: LintSarif lists the rules in it and gives each
// result's ruleIndex by position, and LintJson writes the counts in it. FindLintRule hands out
// pointers into it, so each finding's rule points here.
constexpr std::array<LintRule, 9> Rules {{
    {"duplicate-access-key", Severity::Error, "two controls of a form share an access key",
        "Two controls of one form have the same access key (the underlined letter of their\n"
        "captions). Alt and that letter can reach only one of them at a time: pressed again it\n"
        "moves between them, and a button or check box that shares its key is no longer pressed\n"
        "by it, only given the focus. A keyboard user cannot tell which control the key will\n"
        "reach. The elements of one control array count once.\n"},
    {"duplicate-menu-key", Severity::Warning, "two entries of one menu level share an access key",
        "Two visible entries of one menu (or of the menu bar) have the same access key. The system\n"
        "then lets the key step between the entries instead of choosing one, so a keyboard user\n"
        "needs a second key press and must read the menu to know where the first one went.\n"},
    {"label-key-target", Severity::Error, "a label's access key reaches the wrong control, or none",
        "A label's access key gives the focus to the control after the label in the tab order.\n"
        "When that is not the control the label captions (the one to its right on its row or\n"
        "just below it), Alt and the letter puts the keyboard user into another field than the\n"
        "one the text promises; when no control after it can take the focus, the key does\n"
        "nothing. Give the label the tab index just before its control's.\n"},
    {"container-reentry", Severity::Warning, "the tab order leaves a container and comes back to it",
        "The Tab key leaves a frame or picture box for controls outside it and later comes back\n"
        "into it. A keyboard user fills in a group of fields together; one that is reached only\n"
        "after a detour through other groups is easily missed. Number each container's controls\n"
        "one after the other.\n"},
    {"tab-step-back", Severity::Warning, "a tab step goes wholly up and left of the previous stop",
        "From one stop the Tab key moves to a control that lies entirely above and to the left of\n"
        "it. A keyboard user expects the focus to move on the way the form reads; a jump back\n"
        "up the form looks like a fault and sends the user searching for the focus.\n"},
    {"hidden-tab-stop", Severity::Error, "a tab stop on an invisible, disabled or thin control",
        "A control that is a tab stop is invisible, disabled, or 4 pixels thin or thinner. When\n"
        "it is shown or enabled at run time the focus lands where the user cannot see it; a thin\n"
        "control (a rule drawn by a picture box or user control) takes the focus without showing\n"
        "it. Set TabStop to False where the control is not meant to be reached.\n"},
    {"first-stop-unfocusable", Severity::Warning, "tab index 0 on a control that cannot take the focus at start",
        "The control with tab index 0 is the one a form gives the focus to when it opens. When it\n"
        "is disabled, invisible or not a tab stop, the focus goes elsewhere and the form opens\n"
        "on a field nobody chose. Give index 0 to the field the user starts in.\n"},
    {"click-only-label", Severity::Warning, "a label or image does something on a click that no key can do",
        "A label or image has a Click handler in the form's code, and no button, menu entry or\n"
        "key handler reaches the same action. Labels and images cannot take the focus, so a user\n"
        "without a mouse cannot do what the click does. Offer the action on a button or a menu.\n"},
    {"outside-container", Severity::Info, "a control lies wholly outside its container",
        "The control's place is entirely outside its frame, picture box or form, so nobody sees\n"
        "it, yet it may still take part in the tab order and the access keys. Controls parked\n"
        "far to the left by tabbed dialogs are not reported.\n"},
}};

// Lower-cases byte by byte through std::tolower on an unsigned char. Bytes above 0x7F are left to
// the current locale.
std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Returns the text after the last dot, so "VB.Label" gives "Label" and a name without a dot comes
// back whole.
std::string_view BaseClass(std::string_view className)
{
    size_t dot = className.rfind('.');
    return dot == std::string_view::npos ? className : className.substr(dot + 1);
}

// Holds references to the form and to the set of enabled rule ids, so it must not outlive either.
// Run moves the findings out, so each Linter is meant for one Run.
class Linter {
public:
    Linter(const FormFacts& form, const std::set<std::string, std::less<>>& enabled)
        : m_form(form)
        , m_enabled(enabled)
    {
    }

    std::vector<LintFinding> Run()
    {
        std::vector<int32_t> indexes = m_form.TabIndexes();
        // Thin stops are told by hidden-tab-stop; the rules on the walk look at the fields.
        for (int stop : TabSequence(m_form, indexes)) {
            const FormControl& c = At(stop);
            if (!(c.hasPosition && (c.rect.width <= 60 || c.rect.height <= 60)))
                m_sequence.push_back(stop);
        }
        DuplicateKeys();
        DuplicateMenuKeys();
        LabelTargets();
        ContainerReentry();
        StepsBack();
        HiddenStops();
        FirstStop();
        ClickOnlyLabels();
        OutsideContainers();
        // The rules run in table order and each adds in its own order. The stable sort by line
        // keeps that order among findings on one line, so the output is the same on every run.
        std::stable_sort(m_findings.begin(), m_findings.end(),
            [](const LintFinding& a, const LintFinding& b) { return a.line < b.line; });
        return std::move(m_findings);
    }

private:
    const FormControl& At(int i) const { return m_form.controls[static_cast<size_t>(i)]; }
    std::string Name(int i) const { return i >= 0 ? At(i).DisplayName() : std::string("nothing"); }

    // Every rule runs whether or not it is enabled, and a finding of a disabled rule is dropped
    // here. A control of -1 stands for the form, whose Begin line and name are used.
    void Add(std::string_view id, int control, std::string message)
    {
        if (!m_enabled.contains(id))
            return;
        LintFinding finding;
        finding.rule = FindLintRule(id);
        finding.file = m_form.file;
        finding.form = m_form.name;
        finding.control = control;
        finding.line = control >= 0 ? At(control).Line() : m_form.beginLine;
        finding.subject = control >= 0 ? QualifiedName(m_form, control) : m_form.name;
        finding.message = std::move(message);
        m_findings.push_back(std::move(finding));
    }

    // Menus are left to DuplicateMenuKeys. The map is ordered by key, and within a key the
    // controls are in file order. The first control holding a key is the reference, and each later
    // one gets a finding. For example, cmdSave at position 2 and lblSearch at position 5 both with
    // "S" give one finding on lblSearch naming cmdSave.
    void DuplicateKeys()
    {
        std::map<std::string, std::vector<int>> byKey;
        std::set<std::string> arrays;
        for (size_t i = 0; i < m_form.controls.size(); ++i) {
            const FormControl& c = m_form.controls[i];
            if (c.isMenu || c.accessKey.empty())
                continue;
            // An array's elements count once: the first element with the key stands for it.
            if (c.index >= 0 && !arrays.insert(Lower(c.name) + "\n" + c.accessKey).second)
                continue;
            byKey[c.accessKey].push_back(static_cast<int>(i));
        }
        for (const auto& [key, controls] : byKey) {
            for (size_t k = 1; k < controls.size(); ++k)
                Add("duplicate-access-key", controls[k], "Alt+" + key + " is also the key of " + Name(controls[0]));
        }
    }

    // Only visible entries count. A container of -1 groups the top entries of the menu bar, and
    // each submenu's entries are grouped by the position of their parent entry.
    void DuplicateMenuKeys()
    {
        // Entries of one level share their parent menu (the form for the menu bar).
        std::map<std::pair<int, std::string>, std::vector<int>> byLevel;
        for (size_t i = 0; i < m_form.controls.size(); ++i) {
            const FormControl& c = m_form.controls[i];
            if (!c.isMenu || c.accessKey.empty() || !c.visible)
                continue;
            byLevel[{c.container, c.accessKey}].push_back(static_cast<int>(i));
        }
        for (const auto& [level, entries] : byLevel) {
            for (size_t k = 1; k < entries.size(); ++k)
                Add("duplicate-menu-key", entries[k],
                    "Alt+" + level.second + " is also the key of " + Name(entries[0])
                        + (level.first >= 0 ? " in the menu " + Name(level.first) : " on the menu bar"));
        }
    }

    void LabelTargets()
    {
        for (size_t i = 0; i < m_form.controls.size(); ++i) {
            const FormControl& c = m_form.controls[i];
            int label = static_cast<int>(i);
            // Only controls that cannot take the focus, are not containers, have an access key and
            // a tab index are checked. In practice these are labels, since the rule speaks of
            // them.
            if (c.isMenu || c.canFocus || c.isContainer || c.accessKey.empty() || c.tabIndex < 0)
                continue;
            int target = AccessKeyTarget(m_form, label);
            if (target < 0) {
                Add("label-key-target", label, "Alt+" + c.accessKey + " reaches no control that can take the focus");
                continue;
            }
            if (PlausibleTarget(m_form, label, target))
                continue;
            // The flow of controls and the captioned control are worked out only when a finding is
            // made, so that the message can name the control the label seems to caption.
            std::vector<server::layout::FlowControl> flow = FlowControlsOf(m_form);
            int captioned = server::layout::CaptionedControl(flow, label, DirectionOf(m_form));
            Add("label-key-target", label,
                "Alt+" + c.accessKey + " reaches " + Name(target)
                    + (captioned >= 0 ? ", not " + Name(captioned) + " it captions" : ", which is not beside or below it"));
        }
    }

    // For each container, the walk over m_sequence notes when a stop inside it has been seen. The
    // first later stop outside it is kept as the detour. A stop back inside after that gives one
    // finding and ends the walk for that container. For example, txtA in fraAddr, then cmdFind
    // outside, then txtZip in fraAddr reports txtZip. Inside counts any depth, so stops in a
    // nested frame count as inside the outer one.
    void ContainerReentry()
    {
        for (size_t i = 0; i < m_form.controls.size(); ++i) {
            if (!m_form.controls[i].isContainer)
                continue;
            int container = static_cast<int>(i);
            bool inside = false;
            bool left = false;
            int outside = -1;
            for (size_t k = 0; k < m_sequence.size(); ++k) {
                int stop = m_sequence[k];
                bool in = m_form.Inside(stop, container);
                if (in && left) {
                    Add("container-reentry", stop,
                        "the Tab key leaves " + Name(container) + " for " + Name(outside) + " and comes back to "
                            + Name(stop));
                    break;
                }
                if (in)
                    inside = true;
                else if (inside && !left && stop != container) {
                    left = true;
                    outside = stop;
                }
            }
        }
    }

    // The check uses place, which is measured from the form, so a control counts as parked when
    // any container has moved it 15000 twips or more to the left or up.
    static bool Parked(const FormControl& c) { return c.place.left <= -15000 || c.place.top <= -15000; }

    void StepsBack()
    {
        for (size_t k = 1; k < m_sequence.size(); ++k) {
            const FormControl& from = At(m_sequence[k - 1]);
            const FormControl& to = At(m_sequence[k]);
            if (Parked(from) || Parked(to))
                continue;
            // Both conditions must hold: the step must go wholly above and wholly to the left. For
            // example, from a control at left 3000 and top 2000 to one at left 120, top 300, width
            // 1200 and height 315 gives right 1320 ≤ 3000 and bottom 615 ≤ 2000, so it is
            // reported. A step up to the top of the next column on the right is not reported.
            if (to.place.Bottom() <= from.place.top && to.place.Right() <= from.place.left)
                Add("tab-step-back", m_sequence[k],
                    "the Tab key goes up and left to it from " + Name(m_sequence[k - 1]));
        }
    }

    void HiddenStops()
    {
        for (size_t i = 0; i < m_form.controls.size(); ++i) {
            const FormControl& c = m_form.controls[i];
            // The reasons are tried in order: invisible, then disabled, then thin, and only the
            // first that applies is told. Thin is judged only on visible controls with a position.
            // The pixels are the shorter side over 15, so 2400 by 45 twips gives "3 pixels thin".
            if (!c.canFocus || c.tabIndex < 0 || !c.tabStop)
                continue;
            // A control hidden or disabled in the designer and shown or enabled by the form's code
            // (an Update button of an edit mode) is meant to be reached then.
            std::string why = !c.visible && !CodeSets(c, "visible") ? "invisible, and the form's code never shows it"
                : !c.enabled && !CodeSets(c, "enabled")             ? "disabled, and the form's code never enables it"
                : c.visible && c.hasPosition && (c.rect.width <= 60 || c.rect.height <= 60)
                ? std::to_string(std::min(c.rect.width, c.rect.height) / 15) + " pixels thin"
                : "";
            if (!why.empty())
                Add("hidden-tab-stop", static_cast<int>(i), "a tab stop on a control that is " + why);
        }
    }

    // Whether a line of the form's code names the control and sets the property.
    bool CodeSets(const FormControl& c, std::string_view property)
    {
        // The lower-cased code is split into lines on the first call and kept for later calls. A
        // line counts when it holds ".visible" or ".enabled" and the control's name as a whole
        // word, whatever value it assigns. Elements of one array share a name, so a line naming it
        // counts for each of them.
        if (m_codeLines.empty() && !m_form.code.empty()) {
            std::istringstream code(Lower(m_form.code));
            for (std::string line; std::getline(code, line);)
                m_codeLines.push_back(std::move(line));
        }
        std::string name = Lower(c.name);
        std::string member = "." + std::string(property);
        for (const std::string& line : m_codeLines) {
            if (line.find(member) != std::string::npos && HasWord(line, name))
                return true;
        }
        return false;
    }

    void FirstStop()
    {
        // Nothing is reported when no stop remains in m_sequence, since the message names the stop
        // the form opens on.
        bool anyStop = !m_sequence.empty();
        for (size_t i = 0; i < m_form.controls.size() && anyStop; ++i) {
            const FormControl& c = m_form.controls[i];
            if (c.tabIndex != 0 || !c.canFocus)
                continue;
            // When the control cannot be reached, the reason is its own state if it is hidden or
            // disabled, and otherwise the state of one of its containers.
            std::string why = !m_form.Reachable(static_cast<int>(i)) ? (c.visible && c.enabled ? "in a hidden or disabled container" : !c.visible ? "invisible" : "disabled")
                : !c.tabStop ? "not a tab stop"
                : "";
            if (!why.empty())
                Add("first-stop-unfocusable", static_cast<int>(i),
                    "tab index 0 on a control that is " + why + "; the form opens on " + Name(m_sequence.front()));
        }
    }

    struct Procedure {
        std::string name; // lower case
        std::string body; // lower case
    };

    // Splits the code into Sub and Function blocks line by line. Leading blanks are removed, and
    // then each of the listed modifiers is stripped once in the listed order. The name runs to the
    // first space or parenthesis, so "Private Sub lblHelp_Click()" gives "lblhelp_click". Bodies
    // hold the lower-cased, left-trimmed lines between the header and its End. They keep any
    // trailing "\r" of a CRLF file. Lines outside any procedure are dropped.
    std::vector<Procedure> Procedures() const
    {
        std::vector<Procedure> out;
        std::istringstream code(m_form.code);
        Procedure* open = nullptr;
        for (std::string line; std::getline(code, line);) {
            std::string lower = Lower(line);
            size_t first = lower.find_first_not_of(" \t");
            std::string_view text = first == std::string::npos ? std::string_view() : std::string_view(lower).substr(first);
            for (std::string_view prefix : {"private ", "public ", "friend ", "static "}) {
                if (text.starts_with(prefix))
                    text.remove_prefix(prefix.size());
            }
            if (text.starts_with("sub ") || text.starts_with("function ")) {
                text.remove_prefix(text.find(' ') + 1);
                size_t end = text.find_first_of(" (");
                out.push_back({std::string(text.substr(0, end)), {}});
                open = &out.back();
                continue;
            }
            if (text.starts_with("end sub") || text.starts_with("end function")) {
                open = nullptr;
                continue;
            }
            if (open)
                open->body += std::string(text) + "\n";
        }
        return out;
    }

    // Tries every place the word occurs and accepts the first one with no letter, digit or
    // underscore on either side. So "lblhelp" is not found in "call lblhelp_click", while
    // "lblhelp_click" is.
    static bool HasWord(std::string_view text, std::string_view word)
    {
        for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
            auto isName = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
            bool before = at == 0 || !isName(text[at - 1]);
            bool after = at + word.size() >= text.size() || !isName(text[at + word.size()]);
            if (before && after)
                return true;
        }
        return false;
    }

    // Whether a procedure is run by a keyboard: an event of a control that takes the focus, of a
    // menu entry, or of the form's keys.
    bool KeyboardProcedure(std::string_view name) const
    {
        // The owner is the text before the last underscore, so "cmdok_click" gives "cmdok" and
        // "txt_name_change" gives "txt_name". For the form, only its key events count. For a
        // control, any event counts when the control can take the focus or is a menu entry.
        size_t underscore = name.rfind('_');
        if (underscore == std::string_view::npos)
            return false;
        std::string_view owner = name.substr(0, underscore);
        if (owner == "form")
            return name.ends_with("_keydown") || name.ends_with("_keypress") || name.ends_with("_keyup");
        for (const FormControl& c : m_form.controls) {
            if (Lower(c.name) == owner && (c.canFocus || c.isMenu))
                return true;
        }
        return false;
    }

    void ClickOnlyLabels()
    {
        // Returns early when the rule is off, so the code is not split into procedures for
        // nothing.
        if (!m_enabled.contains("click-only-label") || m_form.code.empty())
            return;
        std::vector<Procedure> procedures = Procedures();
        std::set<std::string> reported;
        for (size_t i = 0; i < m_form.controls.size(); ++i) {
            const FormControl& c = m_form.controls[i];
            std::string base = Lower(BaseClass(c.className));
            if (base != "label" && base != "image")
                continue;
            std::string handler = Lower(c.name) + "_click";
            // Elements of one array share a name and so one handler. The set makes the first
            // element the only one reported.
            if (reported.contains(handler))
                continue;
            auto own = std::find_if(procedures.begin(), procedures.end(), [&](const Procedure& p) { return p.name == handler; });
            if (own == procedures.end())
                continue;
            // The words the handler calls: a keyboard procedure that uses the handler itself, or
            // the one routine the handler consists of, offers the same action.
            std::string single;
            {
                std::istringstream body(own->body);
                std::vector<std::string> statements;
                for (std::string line; std::getline(body, line);) {
                    // Each line is cut at its first apostrophe, wherever it stands, and lines left
                    // blank do not count as statements.
                    size_t quote = line.find('\'');
                    line = line.substr(0, quote);
                    if (line.find_first_not_of(" \t\r") != std::string::npos)
                        statements.push_back(line);
                }
                // A handler of one statement stands for the routine it calls. "Call ShowHelp(1)"
                // gives "showhelp", and "showhelp 1" gives the same name.
                if (statements.size() == 1) {
                    std::string_view s = statements[0];
                    s.remove_prefix(std::min(s.size(), s.find_first_not_of(" \t")));
                    if (s.starts_with("call "))
                        s.remove_prefix(5);
                    size_t end = s.find_first_of(" (\r");
                    single = std::string(s.substr(0, end));
                }
            }
            bool keyboard = false;
            for (const Procedure& p : procedures) {
                if (p.name == handler || !KeyboardProcedure(p.name))
                    continue;
                // The action counts as reachable when some other keyboard procedure names the
                // handler, or the single routine, as a whole word.
                if (HasWord(p.body, handler) || (!single.empty() && HasWord(p.body, single)))
                    keyboard = true;
            }
            if (keyboard)
                continue;
            reported.insert(handler);
            Add("click-only-label", static_cast<int>(i),
                "a click on it runs " + c.name + "_Click, which no button, menu entry or key reaches");
        }
    }

    // These classes have no place a user sees, and a control with both sides zero is treated the
    // same way. OutsideContainers skips both.
    static bool Invisible(const FormControl& c)
    {
        std::string base = Lower(BaseClass(c.className));
        return base == "timer" || base == "line" || base == "commondialog" || base == "imagelist"
            || (c.rect.width == 0 && c.rect.height == 0);
    }

    void OutsideContainers()
    {
        for (size_t i = 0; i < m_form.controls.size(); ++i) {
            const FormControl& c = m_form.controls[i];
            if (c.isMenu || !c.hasPosition || Invisible(c))
                continue;
            // Tabbed dialogs park the controls of hidden pages far to the left.
            if (c.rect.left <= -15000 || c.rect.top <= -15000)
                continue;
            // The rect is measured from its container's origin, so only the container's width and
            // height matter. With a frame 3000 wide, a control at left 3200 is outside, and so is
            // one at left -500 with width 400, whose right edge is -100. A container with no size
            // is skipped.
            TwipRect area = c.container >= 0 ? At(c.container).rect : m_form.client;
            if (area.width <= 0 || area.height <= 0)
                continue;
            if (c.rect.left >= area.width || c.rect.top >= area.height || c.rect.Right() <= 0 || c.rect.Bottom() <= 0)
                Add("outside-container", static_cast<int>(i),
                    "lies wholly outside " + (c.container >= 0 ? Name(c.container) : "the form"));
        }
    }

    const FormFacts& m_form;
    const std::set<std::string, std::less<>>& m_enabled;
    // Filled by Run from TabSequence, without thin stops.
    std::vector<int> m_sequence;
    // Empty until CodeSets first needs it.
    std::vector<std::string> m_codeLines; // lower case
    std::vector<LintFinding> m_findings;
};

// Turns backslashes into slashes, keeps letters, digits, "-", ".", "_", "~" and "/", and
// percent-encodes every other byte in upper-case hex. For example, "My Forms\a.frm" becomes
// "My%20Forms/a.frm".
std::string Uri(std::string_view path)
{
    std::string out;
    for (char ch : path) {
        auto c = static_cast<unsigned char>(ch);
        if (ch == '\\')
            out += '/';
        else if (std::isalnum(c) || ch == '-' || ch == '.' || ch == '_' || ch == '~' || ch == '/')
            out += ch;
        else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            out += escape;
        }
    }
    return out;
}

// SARIF has no "info" level, so Info maps to "note". The return after the switch covers values
// outside the enum.
std::string_view SarifLevel(Severity severity)
{
    switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Info: return "note";
    }
    return "note";
}

} // namespace

std::string_view SeverityName(Severity severity)
{
    switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Info: return "info";
    }
    return "info";
}

std::span<const LintRule> LintRules() { return Rules; }

// Returns a pointer into Rules, which lets LintSarif find a rule's index by subtraction. It
// returns nullptr for an id not in the table, but every id Add receives comes from the table.
const LintRule* FindLintRule(std::string_view id)
{
    for (const LintRule& rule : Rules) {
        if (rule.id == id)
            return &rule;
    }
    return nullptr;
}

// Gives "file:line: severity rule-id: subject: message", one finding per line of the text report.
std::string LintFinding::Text() const
{
    return file + ":" + std::to_string(line) + ": " + std::string(SeverityName(rule->severity)) + " "
        + std::string(rule->id) + ": " + subject + ": " + message;
}

// The key leaves out the line and the severity, so a finding still matches its baseline entry
// after lines move. A changed message or subject no longer matches.
std::string LintFinding::Key() const
{
    return std::string(rule->id) + "\t" + file + "\t" + subject + "\t" + message;
}

std::set<std::string, std::less<>> DefaultLintRules()
{
    std::set<std::string, std::less<>> ids;
    for (const LintRule& rule : Rules)
        ids.emplace(rule.id);
    return ids;
}

std::vector<LintFinding> LintForm(const FormFacts& form, const std::set<std::string, std::less<>>& enabled)
{
    return Linter(form, enabled).Run();
}

// The header starts with "#", which ApplyBaseline skips.
std::string BaselineText(const std::vector<LintFinding>& findings)
{
    std::string out = "# twk-forms lint baseline: rule, file, control and message of each finding, tab-separated\n";
    for (const LintFinding& finding : findings)
        out += finding.Key() + "\n";
    return out;
}

void ApplyBaseline(std::vector<LintFinding>& findings, std::string_view baseline)
{
    // This is a multiset, so each baseline line excuses one finding. If the key appears once in
    // the baseline and twice among the findings, the first finding is not new and the second is.
    // Lines ending in "\r" and blank lines are accepted.
    std::multiset<std::string, std::less<>> known;
    size_t start = 0;
    while (start < baseline.size()) {
        size_t end = baseline.find('\n', start);
        std::string_view line = baseline.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!line.empty() && !line.starts_with('#'))
            known.emplace(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    for (LintFinding& finding : findings) {
        auto at = known.find(finding.Key());
        finding.isNew = at == known.end();
        if (at != known.end())
            known.erase(at);
    }
}

std::string LintJson(const std::vector<LintFinding>& findings)
{
    std::string out = "{\"findings\": [";
    std::map<std::string_view, int> counts;
    for (size_t k = 0; k < findings.size(); ++k) {
        const LintFinding& f = findings[k];
        ++counts[f.rule->id];
        out += std::string(k ? "," : "") + "\n {\"file\": " + JsonString(f.file) + ", \"line\": " + std::to_string(f.line)
            + ", \"rule\": \"" + std::string(f.rule->id) + "\", \"severity\": \"" + std::string(SeverityName(f.rule->severity))
            + "\", \"form\": " + JsonString(f.form) + ", \"subject\": " + JsonString(f.subject)
            + ", \"message\": " + JsonString(f.message) + ", \"new\": " + (f.isNew ? "true" : "false") + "}";
    }
    out += "],\n \"counts\": {";
    bool first = true;
    for (const LintRule& rule : Rules) {
        // Every rule gets a count, in table order. A rule with no finding gets 0, because
        // operator[] inserts it.
        out += std::string(first ? "" : ", ") + "\"" + std::string(rule.id) + "\": " + std::to_string(counts[rule.id]);
        first = false;
    }
    return out + "}}\n";
}

std::string LintSarif(const std::vector<LintFinding>& findings)
{
    std::string out = "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n  \"version\": \"2.1.0\",\n"
                      "  \"runs\": [{\n    \"tool\": {\"driver\": {\"name\": \"twk-forms lint\", \"version\": \"1.0.0\", \"rules\": [";
    // The rules are written in table order, which keeps each result's ruleIndex pointing at its
    // own rule.
    for (size_t k = 0; k < Rules.size(); ++k) {
        const LintRule& rule = Rules[k];
        out += std::string(k ? "," : "") + "\n      {\"id\": \"" + std::string(rule.id) + "\", \"shortDescription\": {\"text\": "
            + JsonString(rule.summary) + "}, \"fullDescription\": {\"text\": " + JsonString(rule.explain)
            + "}, \"defaultConfiguration\": {\"level\": \"" + std::string(SarifLevel(rule.severity)) + "\"}}";
    }
    out += "]}},\n    \"results\": [";
    for (size_t k = 0; k < findings.size(); ++k) {
        const LintFinding& f = findings[k];
        size_t ruleIndex = static_cast<size_t>(f.rule - Rules.data());
        out += std::string(k ? "," : "") + "\n      {\"ruleId\": \"" + std::string(f.rule->id) + "\", \"ruleIndex\": "
            + std::to_string(ruleIndex) + ", \"level\": \"" + std::string(SarifLevel(f.rule->severity))
            + "\", \"message\": {\"text\": " + JsonString(f.subject + ": " + f.message) + "}"
            + ", \"locations\": [{\"physicalLocation\": {\"artifactLocation\": {\"uri\": " + JsonString(Uri(f.file))
            + "}, \"region\": {\"startLine\": " + std::to_string(std::max(1, f.line)) + "}}}]"
            + ", \"baselineState\": \"" + (f.isNew ? "new" : "unchanged") + "\"}";
    }
    return out + "]\n  }]\n}\n";
}

} // namespace apps::formfacts
