// The table of the scenario language's commands and its three readings: the index `help` shows,
// the explanation of one command, and the Markdown of docs/scenario.md.
#include "apps/CommandHelp.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace apps {

namespace {

// A text's lines after its first begin at the left margin: each is shown as it stands.
constexpr CommandHelp Table[] = {
    {"project", "project PATH", "opens a project",
        R"~(Opens the project file PATH (`.vbp`) in the IDE, in place of the one that is open. PATH is a
host path or a drive path such as `C:\PROJECTS\MY.VBP`; a host folder outside the root is
reached through a drive letter of its own (the first free from `D:` on), so the project's file
name is a drive path like any other and its files are saved where they are.

Fails when the IDE has been closed, when the folder of PATH does not exist, or when a file of
the project cannot be read or parsed (the reason names the file and the line).)~"},

    {"wait", "wait MS", "lets MS milliseconds pass (timers fire, queues are pumped)",
        R"~(Lets MS milliseconds pass before the next command, while the system goes on: timers fire,
message queues are pumped, a splash screen closes, a tooltip appears. A script runs on the
virtual clock, where a wait costs no real time; with `--realtime`, and in interactive use,
the wait is real.

MS is a whole number, 0 or more.)~"},

    {"designer", "designer FORM", "brings FORM's designer to the front and activates it",
        R"~(Opens the designer of the form FORM of the open project when it is not open, brings it to
the front and activates it.

Fails when the IDE has been closed, when no project is open, when the project has no
component FORM, or when FORM is not a form.)~"},

    {"code", "code COMPONENT", "brings the component's code window to the front and activates it",
        R"~(Opens the code window of COMPONENT (a form, a module or a class of the open project) when
it is not open, brings it to the front and activates it: the keys typed next go into its
text.

Fails when the IDE has been closed, when no project is open, or when the project has no
component COMPONENT.)~"},

    {"select", "select FORM CTRL...",
        "clicks the first control, then Shift-clicks the others, in FORM's designer",
        R"~(Brings FORM's designer to the front, clicks the first control named and Shift-clicks each
of the others, so that they are selected in the order given:

    select frmEntry txtLast cmdOK optKind(2)

A control is named `Name`, or `Name(Index)` for a member of a control array. Every name is
looked up before anything is clicked, so a misspelt name clicks nothing. A control partly
covered by another is clicked on a part of it that shows.

Fails when FORM's designer cannot be shown (see `designer`), when FORM has no such control,
or when a control has no size, is hidden behind other controls, or lies outside the designer
or under another window.)~"},

    {"click", "click FORM CTRL", "clicks one control in FORM's designer",
        R"~(Brings FORM's designer to the front and clicks the control CTRL (`Name` or `Name(Index)`),
which makes it the one selected control. It fails as `select` does.)~"},

    {"clickempty", "clickempty FORM", "clicks FORM's designer where no control is",
        R"~(Brings FORM's designer to the front and clicks a place of the form that no control covers,
which leaves no control selected.

Fails when FORM's designer cannot be shown, or when controls cover the whole form.)~"},

    {"rightclick", "rightclick", "presses and releases the right mouse button over the active window",
        R"~(Presses and releases the right mouse button over the active window: at the cursor when the
cursor is inside it, else at its centre. Over a designer or a code window this opens its
context menu, which `print popup` shows and `pick` chooses from.

Fails when no window is active.)~"},

    {"button", "button ID", "clicks the toolbar or alignment-palette button whose id is ID",
        R"~(Presses and releases the left mouse button at the centre of the image of the toolbar button
(or alignment-palette button) whose id is ID, such as `ID_CODEMAN`, as a person clicks it.
`print toolbar` and `print palette` list the ids.

A palette button can be clicked only while the palette shows (`button ID_ALIGNPAL` shows it);
when another window covers the button, a click on a part of the palette that shows and holds
no button brings the palette up first.

Fails when the add-in is not loaded (there is no toolbar), when no button has the id ID, or when
ID is a palette button and the palette is hidden or wholly covered.)~"},

    {"menu", "menu TEXT...", "picks an entry of the IDE's menus by its path of entry texts",
        R"~(Opens the menus of the IDE's main window one after the other along the path of entry texts
and chooses the last entry:

    menu "Tarn&wick" "&Options..."

Each menu is opened as a person opens it: the click on the menu bar first activates the main
window, and each menu's owner brings the states of its entries up to date before it shows. A text matches an entry that has exactly that text; when none has, it
matches without regard to `&` and case, and up to a tab or a character 8 (where an
accelerator key is shown). A menu of the menu bar named alone is clicked open and stays open,
for `pick`, `print popup` or `shot`, until the next command.

Fails, listing the entries there are, when no entry has the text; also when an entry on the
way opens no menu, or the last one opens a menu, is a separator or is greyed.)~"},

    {"pick", "pick [TEXT...]", "picks an entry of the pop-up menu that is open; alone, dismisses it",
        R"~(Chooses an entry of the pop-up menu that is open (a context menu, a window list, a menu of
the menu bar opened by `menu`) by its path of texts, submenus first; texts match entries as
they do for `menu`. `pick` alone dismisses the menu without choosing anything.

Fails when no pop-up menu is open, when no entry has the text (listing the entries there
are), when the last entry opens a menu or is greyed, or when an entry on the way opens no
menu.)~"},

    {"command", "command N", "the IDE main window receives WM_COMMAND N, as from a menu",
        R"~(Posts `WM_COMMAND` with the identifier N to the IDE's main window, as choosing a menu entry
does; `print menus` shows the identifiers (Lock Controls is 1114).

N is a whole number from 0 to 65535. Fails when the IDE has been closed.)~"},

    {"keys", "keys TEXT", "types keystrokes in send-keys notation into the focused window",
        R"~(Types TEXT into the window that has the keyboard focus, one keystroke after the other, in the
send-keys notation: `+` holds Shift, `^` Ctrl and `%` Alt down over the next key, or over a
group in parentheses (`+(abc)`); `~` is Enter; `{NAME}` is a named key and `{NAME n}` presses
it n times. The names are BACKSPACE (or BS, BKSP), BREAK, CAPSLOCK, DELETE (DEL), DOWN, END,
ENTER, ESC (ESCAPE), HELP, HOME, INSERT (INS), LEFT, NUMLOCK, PGDN, PGUP, PRTSC, RIGHT,
SCROLLLOCK, TAB, UP and F1 to F16; `{+}`, `{^}`, `{%}`, `{~}`, `{(}`, `{)}`, `{{}` and `{}}`
type those characters. Quote TEXT when it holds blanks:

    keys "^{HOME}' Typed by the script{ENTER}"

`keys` can be given while a message box is open: the keys go to the box.

Fails when the IDE has been closed, or for a mistake in the notation (its position is
given).)~"},

    {"answer", "answer BUTTON", "queues the answer to the next message box",
        R"~(Queues BUTTON as the answer to the next message box: `OK`, `Cancel`, `Abort`, `Retry`,
`Ignore`, `Yes` or `No`, in any case. A box that is open already takes it at once; answers
queued one after the other are taken by the boxes in that order. A box without that button
takes its default button, and the runner writes to standard error:

    answer BUTTON is not a button of the box caption|style|text; took DEFAULT

A message box with no queued answer takes its default button, and the runner writes
`unanswered: caption|style|text` to standard error.)~"},

    {"dialog-file", "dialog-file PATH", "answers the next open or save dialog with a file",
        R"~(Answers the next common dialog, which must be an Open or Save As dialog, through its window:
PATH is typed into its File name field and the Open or Save button pressed, as a person does.
The dialog checks the name as it does for anyone: a missing file, or a file that exists when
the dialog asks before replacing, raises its message box, which takes the next `answer`; a
dialog kept open that way takes the next dialog command. A dialog that is open already takes
the answer at once; answers queued one after another go to the dialogs in that order. PATH is
a host path or a drive path, read as for `project`; the folder of the file must exist.)~"},

    {"dialog-cancel", "dialog-cancel", "answers the next common dialog with Cancel",
        R"~(Answers the next common dialog of any kind (open, save, colour, font or print) by pressing
its Cancel button: nothing is chosen.)~"},

    {"dialog-color", "dialog-color R G B", "answers the next colour dialog with a colour",
        R"~(Answers the next common dialog, which must be a Color dialog, through its window: a colour
among the basic colours is clicked, any other has its red, green and blue values (each 0 to
255) typed into the Red, Green and Blue fields; then OK is pressed.

Fails when a value is not a whole number from 0 to 255.)~"},

    {"dialog-font", "dialog-font FACE SIZE [bold] [italic] [underline]", "answers the next font dialog",
        R"~(Answers the next common dialog, which must be a Font dialog, through its window: FACE is
typed into the Font field, the style (Regular, Bold, Italic or Bold Italic) is picked in its
list, SIZE in points is typed into the Size field, Underline is checked or cleared (where the
dialog shows effects), and OK is pressed:

    dialog-font "Times New Roman" 12 bold italic

Fails when the dialog does not list FACE (Arial, Courier New, MS Sans Serif, Small Fonts,
System, Times New Roman), when SIZE is not a whole number from 1 to 1638, or for a style word
that is not bold, italic or underline, or is given twice.)~"},

    {"dialog-print", "dialog-print [copies N] [from A to B]", "answers the next print dialog",
        R"~(Answers the next common dialog, which must be a Print dialog, through its window: N is
typed into Number of copies (1 without it), the range All is chosen, or with `from A to B`
the range Pages with A and B typed into its fields; then OK is pressed. The dialog checks the
pages against the document's range as it does for anyone.

Fails when a number is not a whole number from 1 to 9999, when B is below A, or for any other
word.)~"},

    {"set", "set WINDOW CONTROL TEXT", "puts TEXT into a control of the server's window titled WINDOW",
        R"~(Finds the server's window whose caption is WINDOW and its control CONTROL (`Name` or
`Name(Index)`), and puts TEXT into it as a person would. A text box or a combo box gets the
focus, its text is selected and TEXT is typed over it character by character (a line feed is
left out, so `\r\n` types one Enter; an empty TEXT deletes the text). A list box, or a combo
box that only lists, selects the entry whose text is TEXT; a list box whose entries hold a tab
(columns) also takes TEXT as an entry's text up to its first tab. A tab strip shows the tab
whose caption is TEXT, as a click on that tab does. A tree view selects and clicks the node
whose text is TEXT. A scroll bar takes the whole number TEXT as its value, as dragging the thumb
there would.

Fails when no window has the caption WINDOW or it is not one of the server's forms, when the
form has no control CONTROL, when the control is not loaded, hidden or disabled, when a list
has no such entry or a tab strip no such tab (or that tab is disabled), or when the control
takes no typing.)~"},

    {"press", "press WINDOW CONTROL",
        "clicks a button, check box or option button of the server's window titled WINDOW",
        R"~(Finds the server's window whose caption is WINDOW and clicks its control CONTROL (`Name` or
`Name(Index)`) as a person would: a command button is pushed, a check box changes its
value, an option button is chosen; a picture box or an image receives a left press and
release at its centre, with its mouse events; any other control receives its Click. A window
without a caption is named by its form name. When the click opens
a modal window of the server (a dialog such as Find), the next commands run while it shows,
as the person in front of it would go on; the commands after the one that closes it wait
until the click's handler is done.

Fails when no window has the caption WINDOW or it is not one of the server's forms, when the
form has no control CONTROL, or when the control is not loaded, hidden or disabled.)~"},

    {"expect-box", "expect-box TEXT", "fails unless the last message box shown had exactly this text",
        R"~(Compares TEXT (quoted, with `\r` and `\n` for its line breaks) with the text of the last
message box shown, and fails, giving the text the box had, unless they are the same; also
fails when no message box was shown. It can be given while the box is still open, before
`answer`.)~"},

    {"expect", "expect TOPIC [ARG...] LINE...", "fails unless what `print TOPIC` would write has these lines, in order",
        R"~(Prints TOPIC as `print` would (with the words `print TOPIC` takes, such as the form of
`controls`, the title of `window` or the path of `file`), without writing it, and fails
unless every LINE is one whole line of that output, in the order given; other lines may lie
between them. A LINE is written as print writes it: CR, LF and character 8 given as `\r`,
`\n` and `\b` inside quotes match their escaped forms. The error names the first line
missing and shows what the output held.

`expect file PATH LINE...` looks at the file's own lines (print writes the file as one line).
`expect box TEXT` is `expect-box TEXT`: the last message box shown had exactly this text.

    print window "Options"
    expect window "Options" "chkAutoSave|check|&AutoSave|True|True|1"
    expect menus "  &Options...|10030|0")~"},

    {"expect-not", "expect-not TOPIC [ARG...] LINE...", "fails if what `print TOPIC` would write has any of these lines",
        R"~(Prints TOPIC silently, as `expect` does, and fails when any LINE is one whole line of the
output, naming it.)~"},

    {"allow", "allow unanswered", "lets the script end with message boxes or dialogs nobody answered",
        R"~(A script fails at its end when a message box or a dialog it opened took its default answer
because the script never gave one (the lines `unanswered: ...` on standard error): a person
would have had to answer it. A script that means to leave them says `allow unanswered`,
anywhere in it.)~"},

    {"print", "print TOPIC [ARG]", "writes what the system shows to standard output, one line per item",
        R"~(Writes what the system shows about TOPIC to standard output, one line per item, in the
format given for the topic below. Within a line, a carriage return, a line feed and a
character 8 are written `\r`, `\n` and `\b`, so that each item stays on its line; truth values
are written as the topic says. Printing changes nothing, and it can be given while a message
box or a pop-up menu is open.

Fails for a topic that is not one of those below, or with the wrong number of words after
it.)~"},

    {"print controls", "print controls FORM",
        "one line per control of the form, in its control collection's order",
        R"~(One line per control of the form FORM of the open project, in the order of the form's
control collection:

    NAME INDEX CLASS CONTAINER LEFT TOP WIDTH HEIGHT TABINDEX

INDEX is -1 outside a control array; CLASS is the control's class (`VB.TextBox`); CONTAINER is
the container's name (the form's name for a control on the form); the four measures are the
control's own values in its container's scale, as the object model reports them, written as
the shortest decimal that reads back the same; `-` stands for a property the control does not
have. `twk-ide --dump-project` writes the same lines for every form.

Fails when no project is open, when the project has no component FORM, or when FORM is not a
form.)~"},

    {"print toolbar", "print toolbar",
        "one line per toolbar button, in position order: position id row enabled value",
        R"~(One line per button of the add-in's toolbar, in position order:

    POSITION ID ROW ENABLED VALUE

POSITION is the button's place on the toolbar, ID its id (as `button` takes it), ROW the
toolbar row it sits on; ENABLED and VALUE are its state, written as the truth values -1
(True) and 0 (False).

Fails when the add-in is not loaded.)~"},

    {"print palette", "print palette", "one line per alignment-palette button: id enabled value",
        R"~(One line per button of the alignment palette:

    ID ENABLED VALUE

ID is the button's id (as `button` takes it); ENABLED and VALUE are its state, written as the
truth values -1 (True) and 0 (False). The buttons come in the palette's own order, Left Align
first and Redo last. The palette is loaded (hidden) when the add-in starts, so its buttons can
be listed before it is shown.

Fails when the add-in is not loaded.)~"},

    {"print boxes", "print boxes", "one line per message box shown so far: caption|style|text",
        R"~(One line per message box shown since the IDE started, the first one first:

    CAPTION|STYLE|TEXT

STYLE is the box's style, the sum of its button, icon and default-button flags, in decimal
(`35` is Yes, No and Cancel with a question mark).)~"},

    {"print clipboard", "print clipboard", "the clipboard's text",
        R"~(The clipboard's text as one line; an empty line when the clipboard holds no text.)~"},

    {"print file", "print file PATH", "the file's text",
        R"~(The text of the file PATH as one line, its line breaks written `\r` and `\n`. A drive path
(`C:\WINDOWS\VB.INI`) is read through the drives of the session; any other path is a host
path.

Fails when the file cannot be read.)~"},

    {"print menus", "print menus", "the IDE main window's menu bar, one line per entry: text|id|state",
        R"~(The menu bar of the IDE's main window, one line per entry, its menus' entries after it,
indented two blanks per level:

    TEXT|ID|STATE

TEXT is the entry's text (`-` for a separator); ID is its command identifier, -1 for an
entry that opens a menu; STATE is the entry's menu-state flags in decimal: 1 greyed,
2 disabled, 8 checked, 16 opens a menu, 2048 separator (Lock Controls, 1114, shows 8 when
it is on).

Fails when the IDE has been closed.)~"},

    {"print popup", "print popup", "the entries of the pop-up menu open now, or else of the last one shown",
        R"~(The entries of the pop-up menu that is open, or else of the last one shown, in the format
of `print menus`.

Fails when no pop-up menu has been shown.)~"},

    {"print tooltip", "print tooltip", "shown|TEXT while a tooltip shows, else hidden",
        R"~(`shown|TEXT` while a tooltip shows, with its text; else `hidden`.

Fails when the add-in is not loaded.)~"},

    {"print window", "print window TITLE", "one line per control of the server's window titled TITLE",
        R"~(One line per control of the server's window whose caption is TITLE, in tab order (controls
without a tab index last, menus left out):

    NAME|KIND|TEXT|ENABLED|VISIBLE|VALUE

NAME is `Name` or `Name(Index)`; KIND the kind of control; TEXT its caption or its text;
ENABLED and VISIBLE are written `True` or `False`; VALUE is the check, option, list index or
scroll value, empty where the control has none.

Fails when no window has the caption TITLE or it is not one of the server's forms.)~"},

    {"print windows", "print windows", "one line per top-level window, topmost first",
        R"~(One line per top-level window, topmost first:

    CLASS|CAPTION|PROCESS|VISIBLE|LEFT,TOP,RIGHT,BOTTOM

PROCESS is the name of the process that owns the window; VISIBLE is `True` or `False`; the
four numbers are the window's rectangle in screen pixels.)~"},

    {"print registry", "print registry KEY", "the key's values and subkeys, recursively: path=value",
        R"~(The values and subkeys of the registry key KEY, recursively, one line each:

    PATH=VALUE

A key's default value is written with the key's own path, a named value as the key's path,
a backslash and the name; a key without a default value is written as its path alone.
Strings show their text up to the first NUL, numbers are written in decimal, other data as
hex bytes; subkeys follow their key's values. Nothing is printed for a key that does not
exist. KEY begins with its root: `HKEY_CURRENT_USER\Software\...`.

Fails when KEY does not begin with a root.)~"},

    {"print processes", "print processes", "one line per server process started in this session",
        R"~(One line per process of the server started in this session, in the order they started:

    NAME|running

or `NAME|ended` for one that has ended.)~"},

    {"shot", "shot FILE.png", "saves the screen as a PNG image",
        R"~(Saves the whole screen, as it shows now, as a PNG image in the host file FILE.png; missing
folders on the way are made. A custom cursor (a control's MouseIcon with MousePointer 99) that
shows at the pointer is drawn with its hot spot on the pointer; a stock pointer is not drawn.

Fails when the file cannot be written.)~"},

    {"quit", "quit", "closes the IDE through its Exit command",
        R"~(Closes the IDE through its Exit command, as a person does. When the project has unsaved
changes the IDE asks whether to save them (answer it with `answer Yes`, `No` or `Cancel`;
Cancel keeps the IDE running). The add-in and its server shut down before the next command
runs. In interactive use the session ends there; in a script the commands after it go on,
and those that need the IDE fail.)~"},

    {"hover", "hover ID",
        "rests the cursor on the centre of the toolbar or palette button ID, without clicking",
        R"~(Moves the cursor to the centre of the image of the toolbar or palette button whose id is ID,
and leaves it there without clicking, so that after a while its tooltip shows, as
`print tooltip` tells.

Fails when the add-in is not loaded, when no button ID is on the toolbar, or when its image
is not on the screen.)~"},

    {"mouse move", "mouse move X Y", "moves the cursor to screen pixel (X, Y)",
        R"~(Moves the cursor to the screen pixel (X, Y), counted from the top left corner of the screen,
with whatever mouse button is held down still down.

Fails when (X, Y) lies outside the screen of 1024 x 768 pixels.)~"},

    {"mouse down", "mouse down [WINDOW CONTROL] [right]", "presses the left (or right) mouse button",
        R"~(Presses the left mouse button, or the right one when `right` is given: over the centre of
the control CONTROL of the window WINDOW when they are named, else where the cursor is. A
window is named by its caption or, where it has none, by its form name.)~"},

    {"mouse up", "mouse up [right]", "releases the left (or right) mouse button where the cursor is",
        R"~(Releases the left mouse button, or the right one when `right` is given, where the cursor
is.)~"},

    {"drag", "drag WINDOW CONTROL TOWINDOW TOCONTROL [X Y]", "drags from one control to a place in another",
        R"~(Presses the left mouse button on the centre of CONTROL of WINDOW, moves in steps to the
point (X, Y) in pixels inside TOCONTROL of TOWINDOW (its centre when X and Y are not given)
and releases the button there. A window is named by its caption or, where it has none, by
its form name. X and Y must lie inside TOCONTROL.

Fails when a window or control is not found or not shown, or when (X, Y) lies outside
TOCONTROL.)~"},

    {"drop", "drop WINDOW PATH...", "drops files on the server's window titled WINDOW",
        R"~(Drops the files PATH... on the middle of the server's window whose caption is WINDOW, as a
file manager does when they are dragged onto it. Each PATH is a host path or a drive path, read
as for `project`. The window handles the drop once the server's messages run; a message box or
dialog it opens takes the next commands.

Fails when no window has the caption WINDOW or it is not one of the server's forms, when a
path's folder does not exist, when the middle of the window is hidden or covered by another
window, or when the window takes no dropped files.)~"},

    {"fault", "fault save FAULT [PATTERN]", "makes the saves of matching files fail from now on; fault clear ends it",
        R"~(From now on every save of a file whose name matches PATTERN (wildcards, without regard to
case; `*` when not given) fails as it would on the host: `disk-full` (error 61, no room for the
bytes), `read-only` (error 75, the folder refuses the file) or `locked` (error 70, another
program holds the file open). The old file stays as it was. `fault clear` lets every save
succeed again.

Fails when FAULT is none of these.)~"},

    {"minimize", "minimize TITLE", "minimises the top-level window titled TITLE",
        R"~(Minimises the top-level window whose caption is TITLE, as its Minimize button does (a code
window of the IDE is titled like `modAddress (Code)`). When several windows have the caption,
the topmost is minimised.

Fails when the IDE has been closed, or when no window has the caption TITLE or it is not on
the screen.)~"},

    {"print items", "print items WINDOW CONTROL", "one line per item of a list box, combo box or tree view",
        R"~(One line per item of the list box, combo box or tree view CONTROL of the server's window
whose caption is WINDOW, in the order shown: `* ` before the selected item, two blanks before the
others, and a tree's nodes indented by two more blanks per level.)~"},

    {"print code", "print code COMPONENT", "one line per line of a module's code, as the IDE holds it",
        R"~(One line per line of the code of the project's component COMPONENT (a form, a module or a
class) as the IDE holds it now, saved or not.)~"},

    {"print bitmap", "print bitmap PATH", "the size and colour depth of a bitmap file",
        R"~(`WIDTHxHEIGHT BITS` for the bitmap file PATH: its width and height in pixels and its bits per
pixel; or, for a file that is not a bitmap, why it is not one. For a form's companion file
(`.frx`) that starts with a picture record, the bitmap in that record.)~"},

    {"help", "help [COMMAND]", "lists the commands; help COMMAND explains one",
        R"~(`help` lists every command with its synopsis and what it does; `help COMMAND` explains one
(`help select`), `help print` every print topic and `help print TOPIC` one of them. In a
synopsis, words in capitals are filled in, what stands in `[ ]` may be left out and `...`
means one or more.

Fails for a name that is not a command.)~"},
};

// Returns a lower-cased copy of text, byte by byte. HelpFor relies on it, through Normalize, to
// match names typed in any case against the table's lower-case names.
std::string Lower(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower takes an int that must be
    // representable as unsigned char (or be EOF). A byte above 127 held in a signed char would
    // otherwise arrive as a negative value, which is undefined behaviour. Characters tolower
    // leaves alone, such as digits, blanks and '(', come through unchanged.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The words of a name with single blanks between them.
std::string Normalize(std::string_view text)
{
    // Stream extraction splits on any whitespace, so leading, trailing and repeated blanks, tabs
    // and line breaks all vanish: "  Print \t Toolbar " yields the words "Print" and "Toolbar". An
    // empty or all-blank text yields no words and so an empty result.
    std::istringstream words {std::string(text)};
    std::string out;
    for (std::string word; words >> word;)
        out += (out.empty() ? "" : " ") + word;
    // Lowering once, after joining, gives "print toolbar", which compares equal to the entry's
    // name whatever case the person typed.
    return Lower(out);
}

// Splits text at each '\n' into views without copying. The views point into text, so it must
// outlive them; Explain passes details, which views a string literal of static storage.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    // The loop runs while start is at most the size, not only below it. So a text ending in '\n'
    // yields a final empty line, and an empty text yields one empty line: "a\n\nb" gives "a", "",
    // "b", and "a\n" gives "a", "".
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        // The last line has no '\n' after it; taking the end of text as its end makes it a line
        // like the others.
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        // After the last line, end is text.size(), so start becomes size + 1 and the loop stops;
        // otherwise start moves just past the '\n' found.
        start = end + 1;
    }
    return lines;
}

// Builds the first line of an explanation: the synopsis, then, for an entry marked Coming, two
// blanks and ComingNote. An entry that leaves availability out takes Now and gets the synopsis
// alone.
std::string Heading(const CommandHelp& entry)
{
    std::string heading(entry.synopsis);
    if (entry.availability == Availability::Coming)
        heading += "  " + std::string(ComingNote);
    return heading;
}

// Renders one entry for HelpFor: the heading, then every line of details indented by two blanks,
// so the text stands under its command. A line indented four blanks in details, such as an example
// or an output format, comes out at six and keeps its place relative to the paragraph text.
std::string Explain(const CommandHelp& entry)
{
    // The heading comes first and unindented, so the command itself stands at the left margin
    // above its explanation.
    std::string text = Heading(entry) + "\n";
    for (std::string_view line : Lines(entry.details)) {
        // Blank lines, which separate paragraphs in details, stay empty rather than getting two
        // blanks, so no line of the output ends in trailing blanks.
        if (!line.empty())
            text += "  ";
        text += line;
        // Every line, the last included, ends in '\n'; HelpFor relies on this when it joins
        // explanations with one more '\n'.
        text += '\n';
    }
    return text;
}

} // namespace

// Exposes the table without copying: the span views the static array, so it stays valid for the
// whole program and lists the entries in the array's order.
std::span<const CommandHelp> CommandTable()
{
    // The array converts to a span implicitly, with the length taken from the array's type, so an
    // entry added to Table shows up here with no other change.
    return Table;
}

// Builds the list `help` prints alone: a section for the commands carried out now, then one for
// those marked Coming, each in table order.
std::string HelpIndex()
{
    // Synopses up to this width line up; a longer one is followed by its summary at once.
    constexpr size_t column = 30;
    // Each line is two blanks, the synopsis, padding, an em dash between blanks, the summary and a
    // line break.
    auto line = [&](const CommandHelp& entry) {
        std::string text = "  " + std::string(entry.synopsis);
        // resize pads with blanks up to column + 2 characters, the 2 covering the leading blanks,
        // and never shortens. "  wait MS" has 9 characters and grows to 32, so its summary starts
        // where every short synopsis's does. "  dialog-font FACE SIZE [bold] [italic] [underline]"
        // already has 51, keeps them, and its dash follows at once. The count is in bytes, which
        // equals columns for ASCII synopses.
        text.resize(std::max(text.size(), column + 2), ' ');
        // The dash is an em dash, several bytes in UTF-8, so the index holds non-ASCII text after
        // the padded column.
        return text + " — " + std::string(entry.summary) + "\n";
    };
    // The heading of the commands carried out now; it opens the output.
    std::string now
        = "The commands of the scenario language (help COMMAND explains one; docs/scenario.md has them "
          "all):\n";
    // The heading of the Coming section; it is part of the output whatever the table holds.
    std::string coming = "Coming with the tools that need them:\n";
    // A single conditional picks which string each entry's line is appended to, so both sections
    // keep table order. Joining them afterwards puts every Coming entry after every Now entry,
    // wherever it sits in the table.
    for (const CommandHelp& entry : Table)
        (entry.availability == Availability::Coming ? coming : now) += line(entry);
    // The Now section comes first; the Coming heading follows its last line directly, with no
    // blank line between.
    return now + coming;
}

// Reduces the text to lower-case words with single blanks, matches that against each entry's name
// either whole or as its leading words, and returns the explanations of all matches together.
std::optional<std::string> HelpFor(std::string_view command)
{
    std::string name = Normalize(command);
    // A text of blanks alone names no command; it is turned away here, before the table is
    // searched.
    if (name.empty())
        return std::nullopt;
    // Pointers into the static Table stay valid throughout, and they keep the matches in the order
    // found, which is table order.
    std::vector<const CommandHelp*> found;
    for (const CommandHelp& entry : Table)
        if (entry.name == name || (entry.name.starts_with(name) && entry.name[name.size()] == ' '))
            found.push_back(&entry);
    // No match means no such command; the caller gets nullopt rather than an empty text.
    if (found.empty())
        return std::nullopt;
    std::string text;
    for (const CommandHelp* entry : found) {
        // Several matches are separated by a blank line: each explanation already ends in '\n', so
        // one more leaves one empty line. For "print" the general entry comes first, then each
        // topic.
        if (!text.empty())
            text += "\n";
        text += Explain(*entry);
    }
    return text;
}

// Produces the command section of the documentation: a Markdown table of every entry's synopsis
// and summary, then one section per entry with its full details, both in table order.
std::string HelpMarkdown()
{
    // Escapes each '|' as a backslash and '|', so a summary holding one stays in its cell instead
    // of starting another: "caption|style|text" becomes "caption\|style\|text". Every other
    // character passes through unchanged.
    auto cell = [](std::string_view text) {
        std::string out;
        for (char c : text) {
            if (c == '|')
                out += '\\';
            out += c;
        }
        return out;
    };
    // The header row and the delimiter row a Markdown table needs before its body rows.
    std::string text = "| command | what it does |\n|---|---|\n";
    for (const CommandHelp& entry : Table) {
        // The synopsis goes into a code span, so its capitals, brackets and dots show literally;
        // only the summary goes through the escaping.
        text += "| `" + std::string(entry.synopsis) + "` | " + cell(entry.summary);
        // A Coming entry carries ComingNote after one blank, in its table row and in its heading
        // alike; the index and HelpFor use two blanks.
        if (entry.availability == Availability::Coming)
            text += " " + std::string(ComingNote);
        text += " |\n";
    }
    // A second pass over the table, begun once the whole table is written, so the detailed
    // sections follow it in the same order.
    for (const CommandHelp& entry : Table) {
        // Each section starts with '\n', which, after the previous text's final line break, leaves
        // a blank line before the level-three heading.
        text += "\n### `" + std::string(entry.synopsis) + "`";
        if (entry.availability == Availability::Coming)
            text += " " + std::string(ComingNote);
        // The details go in unchanged, not indented as Explain indents them. Their blank lines
        // become paragraph breaks, and their lines indented four blanks after a blank line read as
        // Markdown indented code blocks.
        text += "\n\n" + std::string(entry.details) + "\n";
    }
    return text;
}

} // namespace apps
