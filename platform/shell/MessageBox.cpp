// The message box window: layout after the system's own (icon left, text right, buttons centred
// below), the four icons, and the answers.
#include "platform/shell/MessageBox.h"

#include "platform/gfx/SystemColors.h"
#include "platform/shell/Dialog.h"
#include "platform/shell/Help.h"
#include "platform/shell/Shell.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace shell {

using namespace win;

namespace {

// Layout sizes in pixels of the box's client area: Margin surrounds the content on every side, and
// the icon, text and button row are placed from these values.
constexpr int Margin = 11;
constexpr int IconSize = 32;
constexpr int IconGap = 14;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int ButtonGap = 6;
constexpr int ButtonsTopGap = 16;
constexpr int MaxTextWidth = 480;
// The same flags are used to measure the text in MessageBox and to draw it, so the measured
// rectangle matches what the text control wraps and shows.
constexpr uint32_t TextFlags = gfx::DT_LEFT | gfx::DT_WORDBREAK | gfx::DT_NOPREFIX | gfx::DT_EXPANDTABS;
constexpr int TextId = 0xFFFF;

struct ButtonSpec {
    int id;
    const char* text;
};

// Buttons left to right for the type bits of a style; the default-button bits index this list, and
// any type not listed gets OK alone.
std::vector<ButtonSpec> ButtonsOf(uint32_t style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default:
        return {{IDOK, "OK"}};
    }
}

// The button Esc and the close box press: Cancel where the box has one, OK in a box of OK alone.
int CancelIdOf(uint32_t style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_ABORTRETRYIGNORE:
    case MB_YESNO:
        // 0 means Esc and the close box press no button; MessageBox then greys the close command
        // in the system menu.
        return 0;
    default:
        return IDOK;
    }
}

// Sets every pixel with x² + y² ≤ radius², using the outline colour for the outer ring where the
// distance exceeds radius − 1; for radius 15 that is d in 197..225.
void FillCircle(gfx::Painter& p, Point centre, int radius, gfx::Color fill, gfx::Color outline)
{
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x) {
            int d = x * x + y * y;
            if (d <= radius * radius)
                p.SetPixel({centre.x + x, centre.y + y}, d > (radius - 1) * (radius - 1) ? outline : fill);
        }
}

// Draws bold centred single-line text in `r`, then puts the default font back so later drawing
// with this painter is not left in the glyph's font.
void DrawGlyph(gfx::Painter& p, Rect r, const char* text, gfx::Color color, double size)
{
    p.SetFont(gfx::FontSpec {"MS Sans Serif", size, true});
    p.SetBkMode(gfx::BkMode::Transparent);
    p.SetTextColor(color);
    p.DrawText(r, text, gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
    p.SetFont(gfx::FontSpec {});
}

// The four icons, drawn at 32 x 32 with their top-left at `at`.
void DrawIcon(gfx::Painter& p, Point at, uint32_t icon)
{
    const gfx::Color black = gfx::RGB(0, 0, 0);
    const gfx::Color white = gfx::RGB(255, 255, 255);
    const gfx::Color blue = gfx::RGB(0, 0, 255);
    // A centre at +15 with radius 15 keeps the circles within columns and rows 0..30 of the
    // 32-pixel box.
    Point centre {at.x + 15, at.y + 15};
    Rect box = Rect::FromSize(at.x, at.y, IconSize, IconSize);
    switch (icon) {
    case MB_ICONHAND: {
        FillCircle(p, centre, 15, gfx::RGB(255, 0, 0), gfx::RGB(128, 0, 0));
        // Two white diagonals, each three pixels thick and running from −7 to +7 about the centre,
        // form the cross on the red disc.
        for (int t = -7; t <= 7; ++t)
            for (int w = -1; w <= 1; ++w) {
                p.SetPixel({centre.x + t + w, centre.y + t}, white);
                p.SetPixel({centre.x + t + w, centre.y - t}, white);
            }
        break;
    }
    case MB_ICONQUESTION:
        FillCircle(p, centre, 15, white, black);
        DrawGlyph(p, box, "?", blue, 18);
        break;
    case MB_ICONEXCLAMATION: {
        const gfx::Color yellow = gfx::RGB(255, 255, 0);
        for (int y = 1; y < IconSize - 1; ++y) {
            // The triangle widens row by row: half is 0 at y = 1 and 15 at y = 30, so its last row
            // is the black base spanning 31 pixels.
            int half = (y * 15) / (IconSize - 2);
            for (int x = -half; x <= half; ++x) {
                bool edge = x == -half || x == half || y == IconSize - 2;
                p.SetPixel({centre.x + x, at.y + y}, edge ? black : yellow);
            }
        }
        // The bar and the dot of the exclamation mark, each three pixels wide about the centre
        // column.
        p.FillRect(Rect::FromSize(centre.x - 1, at.y + 9, 3, 12), black);
        p.FillRect(Rect::FromSize(centre.x - 1, at.y + 23, 3, 3), black);
        break;
    }
    case MB_ICONASTERISK:
        FillCircle(p, centre, 15, white, black);
        // An "i": the dot, the stem, a two-pixel serif left of the stem's top, and an eight-pixel
        // foot.
        p.FillRect(Rect::FromSize(centre.x - 2, at.y + 6, 4, 4), blue);
        p.FillRect(Rect::FromSize(centre.x - 2, at.y + 12, 4, 12), blue);
        p.FillRect(Rect::FromSize(centre.x - 4, at.y + 12, 2, 2), blue);
        p.FillRect(Rect::FromSize(centre.x - 4, at.y + 22, 8, 2), blue);
        break;
    default:
        break;
    }
}

class MessageBoxWindow : public DialogWindow {
public:
    MessageBoxWindow(Desktop& desktop, uint32_t icon, Point iconAt, std::string helpFile, uint32_t helpContext)
        : m_desktop(desktop), m_icon(icon), m_iconAt(iconAt), m_helpFile(std::move(helpFile)), m_helpContext(helpContext)
    {
    }

protected:
    // Help opens the help file at the box's context number and leaves the box open; an id with no
    // button in the box is ignored, and any other button ends the dialog with its id.
    void OnButton(int id) override
    {
        if (id == IDHELP) {
            if (!m_helpFile.empty())
                WinHelp(m_desktop, Handle(), m_helpFile, HELP_CONTEXT, m_helpContext);
            return;
        }
        if (HasButton(id))
            EndDialog(id);
    }
    // With icon 0 DrawIcon draws nothing, so a box without an icon paints only its controls.
    void PaintDialog(gfx::Painter& p, Rect) override { DrawIcon(p, m_iconAt, m_icon); }

private:
    Desktop& m_desktop;
    uint32_t m_icon;
    Point m_iconAt;
    std::string m_helpFile;
    uint32_t m_helpContext;
};

} // namespace

std::string ButtonName(int id)
{
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "";
    }
}

int ButtonId(std::string_view name)
{
    // Compares the name, ignoring case, with the name of each id from IDOK to IDNO and returns the
    // first that matches.
    for (int id = IDOK; id <= IDNO; ++id) {
        std::string known = ButtonName(id);
        if (known.size() == name.size()
            && std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               }))
            return id;
    }
    return 0;
}

int MessageBox(Desktop& desktop, HWND owner, std::string_view text, std::string_view caption, uint32_t style)
{
    MessageBoxParams params;
    params.owner = owner;
    params.text = std::string(text);
    params.caption = std::string(caption);
    params.style = style;
    return MessageBox(desktop, params);
}

int MessageBox(Desktop& desktop, const MessageBoxParams& params)
{
    Shell& shell = Shell::Of(desktop);
    // An owner that is not a live window is dropped, so the box is shown unowned.
    HWND owner = desktop.IsWindow(params.owner) ? params.owner : 0;
    uint32_t style = params.style;
    uint32_t icon = style & MB_ICONMASK;
    // Any value in the icon bits other than the four icons shows no icon and moves the text to the
    // left margin.
    if (icon != MB_ICONHAND && icon != MB_ICONQUESTION && icon != MB_ICONEXCLAMATION && icon != MB_ICONASTERISK)
        icon = 0;

    std::vector<ButtonSpec> buttons = ButtonsOf(style);
    // The default-button bits index the button list, e.g. MB_DEFBUTTON2 gives index 1; an index
    // past the list, such as MB_DEFBUTTON3 on an OK box, falls back to the first button. It is
    // taken before Help is appended, so Help is never the default.
    size_t defaultIndex = (style & MB_DEFMASK) >> 8;
    if (defaultIndex >= buttons.size())
        defaultIndex = 0;
    int defaultId = buttons[defaultIndex].id;
    bool withHelp = (style & MB_HELP) || !params.helpFile.empty();
    if (withHelp)
        buttons.push_back({IDHELP, "Help"});

    // Measure the text as the box will draw it, wrapped at the widest line a box allows.
    gfx::Bitmap scratch(1, 1);
    gfx::Painter measure(scratch);
    Rect textRect {0, 0, MaxTextWidth, 0};
    measure.DrawText(textRect, params.text, TextFlags | gfx::DT_CALCRECT);
    // Empty text still gets a width of 1 and the height of one line of the default font.
    int textWidth = std::max(textRect.Width(), 1);
    int textHeight = std::max(textRect.Height(), gfx::GetTextMetrics(gfx::FontSpec {}).height);

    int textLeft = icon ? Margin + IconSize + IconGap : Margin;
    // With an icon the content is at least 32 high, and shorter text is centred vertically against
    // the icon.
    int contentHeight = icon ? std::max(IconSize, textHeight) : textHeight;
    int textTop = Margin + (contentHeight - textHeight) / 2;
    // For three buttons: 3 × 75 + 2 × 6 = 237.
    int buttonsWidth = static_cast<int>(buttons.size()) * ButtonWidth + (static_cast<int>(buttons.size()) - 1) * ButtonGap;
    gfx::FontSpec captionFont;
    captionFont.bold = true;
    int captionWidth = gfx::TextWidth(captionFont, params.caption) + 48;
    // The widest of the text row, the button row with margins, and the bold caption plus 48; e.g.
    // 200-wide text with no icon and two buttons gives max(222, 178, caption).
    int clientWidth = std::max({textLeft + textWidth + Margin, buttonsWidth + 2 * Margin, captionWidth});
    int buttonsTop = Margin + contentHeight + ButtonsTopGap;
    int clientHeight = buttonsTop + ButtonHeight + Margin;

    bool topmost = (style & (MB_SYSTEMMODAL | MB_TOPMOST)) != 0;
    auto object = std::make_unique<MessageBoxWindow>(desktop, icon, Point {Margin, Margin}, params.helpFile, params.helpContext);
    // The pointer is kept before ownership moves into CreateDialogWindow, so controls can be added
    // after the window exists.
    MessageBoxWindow* box = object.get();
    HWND hwnd = CreateDialogWindow(desktop, std::move(object), params.caption, {clientWidth, clientHeight}, owner,
        topmost ? WS_EX_TOPMOST : 0);
    // On failure nothing is recorded and no beep sounds.
    if (!hwnd)
        return 0;
    box->AddText(params.text, Rect::FromSize(textLeft, textTop, textWidth, textHeight), TextFlags, TextId);
    // Starts the row so the buttons are centred in the client width.
    int x = (clientWidth - buttonsWidth) / 2;
    for (const ButtonSpec& b : buttons) {
        box->AddButton(b.text, b.id, Rect::FromSize(x, buttonsTop, ButtonWidth, ButtonHeight), b.id == defaultId);
        x += ButtonWidth + ButtonGap;
    }
    box->SetCancelId(CancelIdOf(style));
    // This holds only when the cancel id is 0, the Abort/Retry/Ignore and Yes/No types.
    if (!box->HasButton(IDCANCEL) && box->CancelId() != IDOK) {
        // Abort/Retry/Ignore and Yes/No boxes cannot be closed from their caption.
        if (HMENU sys = desktop.GetSystemMenu(hwnd, false))
            desktop.EnableMenuItem(sys, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }

    // The record's result stays 0 until SetBoxResult stores the answer at the end.
    BoxRecord record {params.caption, style, params.text, hwnd, owner, 0};
    size_t index = shell.AddBox(record);
    desktop.MessageBeep(icon);

    ModalAnswering answering;
    // Returns false while no answer is queued; a queued id the box lacks, or Help, is reported and
    // replaced by the default, and the answer goes through PressButton like a click.
    answering.takeAnswer = [&](DialogWindow& dialog) {
        std::optional<int> answer = desktop.TakeMessageBoxAnswer();
        if (!answer)
            return false;
        int id = *answer;
        if (!dialog.HasButton(id) || id == IDHELP) {
            // An id with no button name is reported by its number.
            std::string name = ButtonName(id).empty() ? std::to_string(id) : ButtonName(id);
            shell.Report("answer " + name + " is not a button of the box " + FormatBoxLine(record) + "; took "
                + ButtonName(defaultId));
            id = defaultId;
        }
        dialog.PressButton(id);
        return true;
    };
    // When no answer comes, the default button's id is returned and the box is reported.
    answering.unanswered = [&](DialogWindow&) {
        shell.Report("unanswered: " + FormatBoxLine(record));
        return defaultId;
    };
    // MB_TASKMODAL changes which windows WindowsToDisable returns for the modal loop to disable.
    int result = RunModalDialog(desktop, hwnd, WindowsToDisable(desktop, owner, (style & MB_TASKMODAL) != 0), answering);
    shell.SetBoxResult(index, result);
    return result;
}

} // namespace shell
