// The text box and its editor: typing, deleting, caret movement and selection by keys and mouse,
// the edit messages, and painting with the selection and caret.
#include "platform/forms/TextBox.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/Look.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <cctype>

namespace forms {

using namespace win;

// ---- TextEditing ----

void TextEditing::SetText(std::string text)
{
    // Caret and anchor go back to 0, so no old selection can point past the new text.
    m_text = std::move(text);
    m_caret = m_anchor = 0;
}

// The selected bytes; an empty selection gives an empty string.
std::string TextEditing::SelText() const { return m_text.substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelLength())); }

// Both values are clamped into the text: on "hello", Select(3, 10) gives anchor 3 and caret 5. The
// caret always ends on the selection's right side.
void TextEditing::Select(int start, int length)
{
    int size = static_cast<int>(m_text.size());
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    m_anchor = start;
    m_caret = start + length;
}

// A maxLength of 0 or less means no limit. room is what the limit allows once the selection is
// removed. With a limit of 10, 8 characters of text and 2 selected, room is 4, so inserting
// "abcdef" keeps "abcd". With no room, a non-empty insert is refused and nothing changes. An empty
// insert, which is a delete, always succeeds. The caret ends after the inserted text with nothing
// selected.
bool TextEditing::ReplaceSelection(std::string_view text, int maxLength)
{
    int start = SelStart();
    int length = SelLength();
    std::string insert(text);
    if (maxLength > 0) {
        int room = maxLength - (static_cast<int>(m_text.size()) - length);
        if (room <= 0 && !insert.empty())
            return false;
        if (static_cast<int>(insert.size()) > room)
            insert.resize(static_cast<size_t>(std::max(0, room)));
    }
    m_text.replace(static_cast<size_t>(start), static_cast<size_t>(length), insert);
    m_caret = m_anchor = start + static_cast<int>(insert.size());
    return true;
}

bool TextEditing::DeleteBack()
{
    if (SelLength() > 0)
        return ReplaceSelection("", 0);
    if (m_caret == 0)
        return false;
    int from = m_caret - 1;
    // A CR LF pair before the caret is erased as one step.
    if (from > 0 && m_text[static_cast<size_t>(from)] == '\n' && m_text[static_cast<size_t>(from - 1)] == '\r')
        --from;
    m_text.erase(static_cast<size_t>(from), static_cast<size_t>(m_caret - from));
    m_caret = m_anchor = from;
    return true;
}

bool TextEditing::DeleteForward()
{
    if (SelLength() > 0)
        return ReplaceSelection("", 0);
    int size = static_cast<int>(m_text.size());
    if (m_caret >= size)
        return false;
    int count = 1;
    // A CR LF pair at the caret is erased as one step.
    if (m_text[static_cast<size_t>(m_caret)] == '\r' && m_caret + 1 < size && m_text[static_cast<size_t>(m_caret + 1)] == '\n')
        count = 2;
    m_text.erase(static_cast<size_t>(m_caret), static_cast<size_t>(count));
    // The caret stays where it is. Only the anchor is reset, since the text after it has moved up.
    m_anchor = m_caret;
    return true;
}

// With extend set, the anchor stays put, so the selection grows or shrinks from it.
void TextEditing::MoveTo(int position, bool extend)
{
    m_caret = std::clamp(position, 0, static_cast<int>(m_text.size()));
    if (!extend)
        m_anchor = m_caret;
}

// Only '\n' is counted. "a\r\nb" has 2 lines, and empty text has 1.
int TextEditing::LineCount() const
{
    int lines = 1;
    for (char c : m_text)
        if (c == '\n')
            ++lines;
    return lines;
}

// The number of '\n' before position. Positions past the end count every line break.
int TextEditing::LineOf(int position) const
{
    int line = 0;
    for (int i = 0; i < position && i < static_cast<int>(m_text.size()); ++i)
        if (m_text[static_cast<size_t>(i)] == '\n')
            ++line;
    return line;
}

// The position just after the line-th '\n'. A line past the last one returns the text length.
int TextEditing::LineStart(int line) const
{
    if (line <= 0)
        return 0;
    int seen = 0;
    for (int i = 0; i < static_cast<int>(m_text.size()); ++i)
        if (m_text[static_cast<size_t>(i)] == '\n' && ++seen == line)
            return i + 1;
    return static_cast<int>(m_text.size());
}

// Stops at the first CR or LF, so the end excludes the line break.
int TextEditing::LineEnd(int line) const
{
    int i = LineStart(line);
    int size = static_cast<int>(m_text.size());
    while (i < size && m_text[static_cast<size_t>(i)] != '\r' && m_text[static_cast<size_t>(i)] != '\n')
        ++i;
    return i;
}

// Skips spaces to the left, then the word before them. In "ab  cd", position 6 gives 4, and 4
// gives 0.
int TextEditing::WordLeft(int position) const
{
    int i = position;
    while (i > 0 && std::isspace(static_cast<unsigned char>(m_text[static_cast<size_t>(i - 1)])))
        --i;
    while (i > 0 && !std::isspace(static_cast<unsigned char>(m_text[static_cast<size_t>(i - 1)])))
        --i;
    return i;
}

// Skips the rest of the current word, then the spaces after it, landing on the next word's start.
// In "ab  cd", position 0 gives 4.
int TextEditing::WordRight(int position) const
{
    int size = static_cast<int>(m_text.size());
    int i = position;
    while (i < size && !std::isspace(static_cast<unsigned char>(m_text[static_cast<size_t>(i)])))
        ++i;
    while (i < size && std::isspace(static_cast<unsigned char>(m_text[static_cast<size_t>(i)])))
        ++i;
    return i;
}

// ---- TextBox ----

TextBox::TextBox()
    : ControlOf("VB.TextBox")
{
    m_backColor = 0x80000005;
    m_foreColor = 0x80000008;
}

void TextBox::SetText(std::string text) { SetCaption(std::move(text)); }

// Commit sets m_committing while pushing the editor's own text out, so that write does not reset
// the caret and scroll position here. The changed flag is taken before the editor is overwritten.
void TextBox::OnCaptionChanged()
{
    if (m_committing)
        return;
    // Text set from outside the editor: the caret goes to the start, as the runtime leaves it.
    bool changed = m_edit.Text() != m_caption;
    m_edit.SetText(m_caption);
    m_firstLine = 0;
    // Change is raised only when the text actually differs and a handler is set.
    if (changed && Change)
        Change();
}

// With a window, the text goes out through SetWindowText; otherwise it goes straight into
// m_caption. The flag makes any OnCaptionChanged reached during this write return at once, so the
// caret and selection survive. Change is then raised once per edit, without comparing.
void TextBox::Commit()
{
    m_committing = true;
    if (HasWindow())
        Desk().SetWindowText(hWnd(), m_edit.Text());
    else
        m_caption = m_edit.Text();
    m_committing = false;
    ScrollToCaret();
    Invalidate();
    if (Change)
        Change();
}

void TextBox::SetScrollBars(int bars)
{
    // Bit 1 is the horizontal bar and bit 2 the vertical bar, as TextArea reads them; 3 means
    // both.
    m_scrollBars = std::clamp(bars, 0, 3);
    Invalidate();
}

void TextBox::SetSelStart(int start)
{
    // Collapses the selection at start. SetSelLength keeps that start, so set the start first.
    m_edit.Select(start, 0);
    ScrollToCaret();
    Invalidate();
}

void TextBox::SetSelLength(int length)
{
    m_edit.Select(m_edit.SelStart(), length);
    Invalidate();
}

void TextBox::SetSelText(std::string_view text)
{
    // With maxLength 0, ReplaceSelection always succeeds, so this always commits and raises
    // Change, and MaxLength does not apply here.
    if (m_edit.ReplaceSelection(text, 0))
        Commit();
}

void TextBox::SetPasswordChar(std::string ch)
{
    // Only the first character is kept. An empty string turns masking off.
    m_passwordChar = ch.substr(0, 1);
    Invalidate();
}

bool TextBox::ApplyProperty(const Property& p)
{
    auto number = [&] { return static_cast<int>(p.Number().value_or(0)); };
    if (NamesEqual(p.Name(), "Text")) {
        // A binary-reference Text keeps the current caption, but the editor is still resynced from
        // it.
        if (!p.IsBinaryReference())
            m_caption = p.String().value_or(p.ValueText());
        m_edit.SetText(m_caption);
    } else if (NamesEqual(p.Name(), "MultiLine")) {
        m_multiLine = number() != 0;
    } else if (NamesEqual(p.Name(), "ScrollBars")) {
        // Stored as given; SetScrollBars is the path that clamps to 0..3.
        m_scrollBars = number();
    } else if (NamesEqual(p.Name(), "MaxLength")) {
        m_maxLength = number();
    } else if (NamesEqual(p.Name(), "Locked")) {
        m_locked = number() != 0;
    } else if (NamesEqual(p.Name(), "PasswordChar")) {
        m_passwordChar = p.String().value_or("").substr(0, 1);
    } else if (NamesEqual(p.Name(), "Alignment")) {
        m_alignment = number();
    } else if (NamesEqual(p.Name(), "BorderStyle")) {
        m_borderStyle = number();
    } else if (NamesEqual(p.Name(), "HideSelection")) {
        m_hideSelection = number() != 0;
    } else {
        return Control::ApplyProperty(p);
    }
    return true;
}

std::string TextBox::Shown(std::string_view text) const
{
    // Masking applies only in single-line mode. Each byte becomes the mask character, so "abc"
    // with '*' gives "***". Keeping the same length keeps positions aligned with the real text.
    if (m_passwordChar.empty() || m_multiLine)
        return std::string(text);
    return std::string(text.size(), m_passwordChar[0]);
}

int TextBox::LineHeight() const { return std::max(1, gfx::GetTextMetrics(m_font).height); }

// Removes 2 pixels for the border and 16 for each bar, then a 1-pixel inset. A 200x100 box with
// border and both bars gives (2,2,198,98), then right 182 and bottom 82, then (3,3,181,81).
gfx::Rect TextBox::TextArea() const
{
    gfx::Size s = ClientSize();
    gfx::Rect r = gfx::Rect::FromSize(0, 0, s.width, s.height);
    if (m_borderStyle)
        r = r.Inflate(-2, -2);
    if (m_scrollBars & 2)
        r.right -= 16;
    if (m_scrollBars & 1)
        r.bottom -= 16;
    return r.Inflate(-1, -1);
}

void TextBox::ScrollToCaret()
{
    if (!m_multiLine)
        return;
    int visible = std::max(1, TextArea().Height() / LineHeight());
    int line = m_edit.LineOf(m_edit.Caret());
    if (line < m_firstLine)
        m_firstLine = line;
    else if (line >= m_firstLine + visible)
        m_firstLine = line - visible + 1;
}

int TextBox::PositionAt(gfx::Point client) const
{
    gfx::Rect area = TextArea();
    int line = m_multiLine ? m_firstLine + (client.y - area.top) / LineHeight() : 0;
    line = std::clamp(line, 0, m_edit.LineCount() - 1);
    int start = m_edit.LineStart(line);
    int end = m_edit.LineEnd(line);
    std::string shown = Shown(m_edit.Text());
    int x = client.x - area.left;
    // Returns the first character whose midpoint lies right of x. A click in a character's left
    // half puts the caret before it; a click past every midpoint gives the line end.
    for (int i = start; i < end; ++i) {
        int before = gfx::TextWidth(m_font, std::string_view(shown).substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
        int after = gfx::TextWidth(m_font, std::string_view(shown).substr(static_cast<size_t>(start), static_cast<size_t>(i + 1 - start)));
        if (x < (before + after) / 2)
            return i;
    }
    return end;
}

void TextBox::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    bool enabled = IsEffectivelyEnabled();
    p.FillRect(r, enabled ? ResolvedBackColor() : look::Face());
    if (m_borderStyle)
        p.DrawEdge(r, gfx::Edge::Sunken);
    gfx::Size s = ClientSize();
    if (m_scrollBars & 2) {
        int bottom = (m_scrollBars & 1) ? s.height - 2 - 16 : s.height - 2;
        // The vertical bar spans 0..LineCount-1 with its thumb at the first visible line. The
        // horizontal bar is drawn with a fixed range of 0..1 at position 0.
        look::ScrollBar(p, gfx::Rect {s.width - 2 - 16, 2, s.width - 2, bottom}, true, 0, std::max(0, m_edit.LineCount() - 1),
            m_firstLine, enabled);
    }
    if (m_scrollBars & 1) {
        int right = (m_scrollBars & 2) ? s.width - 2 - 16 : s.width - 2;
        look::ScrollBar(p, gfx::Rect {2, s.height - 2 - 16, right, s.height - 2}, false, 0, 1, 0, enabled);
    }
    // With both bars, the corner square between them is filled with the face color.
    if (m_scrollBars == 3)
        p.FillRect(gfx::Rect {s.width - 18, s.height - 18, s.width - 2, s.height - 2}, look::Face());

    gfx::Rect area = TextArea();
    // Clipping keeps text off the border and the bars.
    p.IntersectClip(area);
    std::string shown = Shown(m_edit.Text());
    int lineHeight = LineHeight();
    bool focused = HasFocus();
    bool showSelection = focused || !m_hideSelection;
    int selStart = m_edit.SelStart();
    int selEnd = selStart + m_edit.SelLength();
    p.SetBkMode(gfx::BkMode::Transparent);
    // Single-line mode draws the whole text on one row from position 0, line breaks included.
    int lines = m_multiLine ? m_edit.LineCount() : 1;
    for (int line = m_multiLine ? m_firstLine : 0; line < lines; ++line) {
        int y = area.top + (line - (m_multiLine ? m_firstLine : 0)) * lineHeight;
        if (y >= area.bottom)
            break;
        int start = m_edit.LineStart(line);
        int end = m_multiLine ? m_edit.LineEnd(line) : static_cast<int>(shown.size());
        std::string_view text = std::string_view(shown).substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        int width = gfx::TextWidth(m_font, text);
        int x = area.left;
        // Alignment 1 is right and 2 is centered, and both apply only to single-line boxes.
        if (!m_multiLine && m_alignment == 1)
            x = area.right - width;
        else if (!m_multiLine && m_alignment == 2)
            x = area.left + (area.Width() - width) / 2;
        p.SetTextColor(enabled ? ResolvedForeColor() : look::Shadow());
        p.TextOut({x, y}, text);
        // The selection is drawn over the normal text: a highlight fill, then the selected part
        // redrawn in highlight text color. A selection spanning lines is clamped to each line's
        // span.
        if (showSelection && selEnd > selStart) {
            int a = std::clamp(selStart, start, end);
            int b = std::clamp(selEnd, start, end);
            if (b > a) {
                int ax = x + gfx::TextWidth(m_font, text.substr(0, static_cast<size_t>(a - start)));
                int bx = x + gfx::TextWidth(m_font, text.substr(0, static_cast<size_t>(b - start)));
                p.FillRect({ax, y, bx, y + lineHeight}, gfx::SystemColor(gfx::COLOR_HIGHLIGHT));
                p.SetTextColor(gfx::SystemColor(gfx::COLOR_HIGHLIGHTTEXT));
                p.TextOut({ax, y}, text.substr(static_cast<size_t>(a - start), static_cast<size_t>(b - a)));
            }
        }
        // The caret is a 1-pixel bar, drawn only with focus and no selection. A caret at a line's
        // end, before its CR, is drawn on that line.
        if (focused && m_edit.SelLength() == 0 && m_edit.Caret() >= start && m_edit.Caret() <= end) {
            int cx = x + gfx::TextWidth(m_font, text.substr(0, static_cast<size_t>(m_edit.Caret() - start)));
            p.FillRect({cx, y, cx + 1, y + lineHeight}, ResolvedForeColor());
        }
    }
}

// Focus from a click is excluded by m_pressed and by the left-button key-state test, so a click
// places the caret instead of selecting all.
void TextBox::OnFocusChanged(bool focused)
{
    // Tabbing into a single-line box selects its text, as the system does.
    if (focused && !m_multiLine && !m_pressed && Desk().GetKeyState(VK_LBUTTON) >= 0)
        m_edit.Select(0, static_cast<int>(m_edit.Text().size()));
}

void TextBox::OnMouseDown(int button, int shift, gfx::Point client)
{
    if (button != vbLeftButton)
        return;
    // Shift+click extends from the anchor; a plain click moves caret and anchor together.
    m_edit.MoveTo(PositionAt(client), shift & vbShiftMask);
    Invalidate();
}

void TextBox::OnMouseMove(int button, int, gfx::Point client)
{
    // Drag-selection happens only while the button is held. The anchor stays at the press point.
    if (!(button & vbLeftButton) || !m_pressed)
        return;
    m_edit.MoveTo(PositionAt(client), true);
    Invalidate();
}

bool TextBox::OnKeyDown(int keyCode, int shift)
{
    bool extend = shift & vbShiftMask;
    bool ctrl = shift & vbCtrlMask;
    int caret = m_edit.Caret();
    int line = m_edit.LineOf(caret);
    // Up and Down reuse this column, clamped to the target line's end. Column 8 moving up onto a
    // 3-character line lands at that line's end.
    int column = caret - m_edit.LineStart(line);
    switch (static_cast<UINT>(keyCode)) {
    case VK_LEFT:
        // Without Shift, Left collapses a selection to its start instead of moving.
        if (!extend && m_edit.SelLength() > 0)
            m_edit.MoveTo(m_edit.SelStart(), false);
        else {
            int to = ctrl ? m_edit.WordLeft(caret) : caret - 1;
            // Steps back over CR LF as a unit, from after the '\n' to before the '\r'. At caret 0,
            // to is -1 and MoveTo clamps it.
            if (!ctrl && to > 0 && m_edit.Text()[static_cast<size_t>(to)] == '\n' && m_edit.Text()[static_cast<size_t>(to - 1)] == '\r')
                --to;
            m_edit.MoveTo(to, extend);
        }
        break;
    case VK_RIGHT:
        if (!extend && m_edit.SelLength() > 0)
            m_edit.MoveTo(m_edit.SelStart() + m_edit.SelLength(), false);
        else {
            int to = ctrl ? m_edit.WordRight(caret) : caret + 1;
            // From just before a '\r', the caret skips both CR and LF.
            if (!ctrl && caret < static_cast<int>(m_edit.Text().size()) && m_edit.Text()[static_cast<size_t>(caret)] == '\r')
                ++to;
            m_edit.MoveTo(to, extend);
        }
        break;
    case VK_HOME:
        m_edit.MoveTo(ctrl ? 0 : m_edit.LineStart(line), extend);
        break;
    case VK_END:
        m_edit.MoveTo(ctrl ? static_cast<int>(m_edit.Text().size()) : m_edit.LineEnd(line), extend);
        break;
    case VK_UP:
        // A single-line box leaves Up unhandled by returning false.
        if (!m_multiLine)
            return false;
        if (line > 0)
            m_edit.MoveTo(std::min(m_edit.LineStart(line - 1) + column, m_edit.LineEnd(line - 1)), extend);
        break;
    case VK_DOWN:
        if (!m_multiLine)
            return false;
        if (line + 1 < m_edit.LineCount())
            m_edit.MoveTo(std::min(m_edit.LineStart(line + 1) + column, m_edit.LineEnd(line + 1)), extend);
        break;
    case VK_DELETE:
        // Locked swallows Delete but still reports the key handled.
        if (m_locked)
            return true;
        if (m_edit.DeleteForward())
            Commit();
        // Returns before the shared tail; Commit already scrolls and repaints.
        return true;
    default:
        return false;
    }
    ScrollToCaret();
    Invalidate();
    return true;
}

void TextBox::OnChar(int keyAscii)
{
    // Copying is allowed even when the box is Locked.
    if (keyAscii == 3 && m_edit.SelLength() > 0) { // Ctrl+C
        Desk().SetClipboardText(m_edit.SelText());
        return;
    }
    if (m_locked)
        return;
    if (keyAscii == 8) {
        if (m_edit.DeleteBack())
            Commit();
        return;
    }
    if (keyAscii == 22) { // Ctrl+V
        // A paste is cut to fit MaxLength. Nothing happens if the clipboard has no text or there
        // is no room.
        if (auto text = Desk().GetClipboardText(); text && m_edit.ReplaceSelection(*text, m_maxLength))
            Commit();
        return;
    }
    if (keyAscii == 24) { // Ctrl+X
        if (m_edit.SelLength() > 0) {
            Desk().SetClipboardText(m_edit.SelText());
            // Deleting always succeeds, so the cut is committed unconditionally.
            m_edit.ReplaceSelection("", 0);
            Commit();
        }
        return;
    }
    if (keyAscii == 13) {
        // Enter inserts CR LF only in multiline mode; a single-line box ignores it here.
        if (m_multiLine && m_edit.ReplaceSelection("\r\n", m_maxLength))
            Commit();
        return;
    }
    // Other control characters are dropped. Tab is typed only in multiline mode.
    if (keyAscii < 32 && keyAscii != 9)
        return;
    if (keyAscii == 9 && !m_multiLine)
        return;
    std::string ch(1, static_cast<char>(keyAscii));
    // Refused only when MaxLength leaves no room, and then the box beeps.
    if (m_edit.ReplaceSelection(ch, m_maxLength))
        Commit();
    else
        Desk().MessageBeep(MB_OK);
}

LRESULT TextBox::OnMessage(Message& msg)
{
    switch (msg.message) {
    case EM_GETSEL: {
        int start = m_edit.SelStart();
        int end = start + m_edit.SelLength();
        // Writes start and end through the optional pointers, and also packs both into the result,
        // where MAKELPARAM keeps only 16 bits of each.
        if (msg.wParam)
            *reinterpret_cast<uint32_t*>(msg.wParam) = static_cast<uint32_t>(start);
        if (msg.lParam)
            *reinterpret_cast<uint32_t*>(msg.lParam) = static_cast<uint32_t>(end);
        return MAKELPARAM(start, end);
    }
    case EM_SETSEL: {
        int start = static_cast<int>(static_cast<intptr_t>(msg.wParam));
        int end = static_cast<int>(msg.lParam);
        int size = static_cast<int>(m_edit.Text().size());
        // A negative start drops the selection and keeps the caret. An end of -1 or past the text
        // means the end. A reversed pair is ordered, so (5,2) selects 2..5 with the caret at 5.
        if (start < 0) {
            m_edit.Select(m_edit.Caret(), 0);
        } else {
            if (end < 0 || end > size)
                end = size;
            m_edit.Select(std::min(start, end), std::abs(end - start));
        }
        ScrollToCaret();
        Invalidate();
        return 1;
    }
    case EM_REPLACESEL:
        // lParam is read as a C string, and MaxLength applies; a null pointer does nothing.
        if (msg.lParam && m_edit.ReplaceSelection(reinterpret_cast<const char*>(msg.lParam), m_maxLength))
            Commit();
        return 0;
    case EM_GETLINECOUNT:
        return m_edit.LineCount();
    case EM_LINEINDEX: {
        int line = static_cast<int>(static_cast<intptr_t>(msg.wParam));
        // A negative line means the caret's line; a line past the last gives -1.
        if (line < 0)
            line = m_edit.LineOf(m_edit.Caret());
        return line < m_edit.LineCount() ? m_edit.LineStart(line) : -1;
    }
    case EM_LINEFROMCHAR: {
        int at = static_cast<int>(static_cast<intptr_t>(msg.wParam));
        // A negative position means the caret's position.
        return m_edit.LineOf(at < 0 ? m_edit.Caret() : at);
    }
    case EM_GETFIRSTVISIBLELINE:
        return m_firstLine;
    case EM_LINESCROLL:
        // Scrolls by lParam lines, clamped so the first visible line stays between 0 and the last
        // line.
        m_firstLine = std::clamp(m_firstLine + static_cast<int>(msg.lParam), 0, std::max(0, m_edit.LineCount() - 1));
        Invalidate();
        return 1;
    case WM_COPY:
        // Copying is allowed even when Locked, unlike cut, paste and clear.
        if (m_edit.SelLength() > 0)
            Desk().SetClipboardText(m_edit.SelText());
        return 0;
    case WM_CUT:
        if (m_edit.SelLength() > 0 && !m_locked) {
            Desk().SetClipboardText(m_edit.SelText());
            m_edit.ReplaceSelection("", 0);
            Commit();
        }
        return 0;
    case WM_PASTE:
        if (!m_locked)
            if (auto text = Desk().GetClipboardText(); text && m_edit.ReplaceSelection(*text, m_maxLength))
                Commit();
        return 0;
    case WM_CLEAR:
        if (m_edit.SelLength() > 0 && !m_locked) {
            m_edit.ReplaceSelection("", 0);
            Commit();
        }
        return 0;
    default:
        // Any other message goes to the base control.
        return Control::OnMessage(msg);
    }
}

} // namespace forms
