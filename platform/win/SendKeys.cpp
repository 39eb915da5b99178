// The send-keys parser, the characters keys make, and sending keystrokes to the focus window.
#include "platform/win/SendKeys.h"

#include "platform/win/Desktop.h"
#include "platform/win/Internal.h"

#include <cctype>
#include <optional>

namespace win {

namespace {

struct CharKey {
    UINT vk;
    bool shift;
};

// The US keyboard layout: which key, with or without Shift, types a character.
std::optional<CharKey> KeyForChar(char c)
{
    // Letters map to the virtual key of their uppercase form. Lowercase letters need no Shift, and
    // uppercase letters need it.
    if (c >= 'a' && c <= 'z')
        return CharKey {static_cast<UINT>('A' + (c - 'a')), false};
    if (c >= 'A' && c <= 'Z')
        return CharKey {static_cast<UINT>(c), true};
    if (c >= '0' && c <= '9')
        return CharKey {static_cast<UINT>(c), false};
    switch (c) {
    case ' ': return CharKey {VK_SPACE, false};
    case '\t': return CharKey {VK_TAB, false};
    case '\n':
    case '\r': return CharKey {VK_RETURN, false};
    // Shifted digit-row symbols reuse the digit's virtual key with Shift, following the US layout.
    case '!': return CharKey {'1', true};
    case '@': return CharKey {'2', true};
    case '#': return CharKey {'3', true};
    case '$': return CharKey {'4', true};
    case '%': return CharKey {'5', true};
    case '^': return CharKey {'6', true};
    case '&': return CharKey {'7', true};
    case '*': return CharKey {'8', true};
    case '(': return CharKey {'9', true};
    case ')': return CharKey {'0', true};
    case ';': return CharKey {VK_OEM_1, false};
    case ':': return CharKey {VK_OEM_1, true};
    case '=': return CharKey {VK_OEM_PLUS, false};
    case '+': return CharKey {VK_OEM_PLUS, true};
    case ',': return CharKey {VK_OEM_COMMA, false};
    case '<': return CharKey {VK_OEM_COMMA, true};
    case '-': return CharKey {VK_OEM_MINUS, false};
    case '_': return CharKey {VK_OEM_MINUS, true};
    case '.': return CharKey {VK_OEM_PERIOD, false};
    case '>': return CharKey {VK_OEM_PERIOD, true};
    case '/': return CharKey {VK_OEM_2, false};
    case '?': return CharKey {VK_OEM_2, true};
    case '`': return CharKey {VK_OEM_3, false};
    case '~': return CharKey {VK_OEM_3, true};
    case '[': return CharKey {VK_OEM_4, false};
    case '{': return CharKey {VK_OEM_4, true};
    case '\\': return CharKey {VK_OEM_5, false};
    case '|': return CharKey {VK_OEM_5, true};
    case ']': return CharKey {VK_OEM_6, false};
    case '}': return CharKey {VK_OEM_6, true};
    case '\'': return CharKey {VK_OEM_7, false};
    case '"': return CharKey {VK_OEM_7, true};
    default: return std::nullopt;
    }
}

std::optional<UINT> KeyForName(std::string name)
{
    // Upper-casing first makes key names case-insensitive, so "enter", "Enter" and "ENTER" all
    // match.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Named {
        const char* name;
        UINT vk;
    };
    static const Named names[] = {
        {"BACKSPACE", VK_BACK}, {"BS", VK_BACK}, {"BKSP", VK_BACK}, {"BREAK", VK_CANCEL}, {"CAPSLOCK", VK_CAPITAL},
        {"DELETE", VK_DELETE}, {"DEL", VK_DELETE}, {"DOWN", VK_DOWN}, {"END", VK_END}, {"ENTER", VK_RETURN},
        {"ESC", VK_ESCAPE}, {"ESCAPE", VK_ESCAPE}, {"HELP", VK_HELP}, {"HOME", VK_HOME}, {"INSERT", VK_INSERT},
        {"INS", VK_INSERT}, {"LEFT", VK_LEFT}, {"NUMLOCK", VK_NUMLOCK}, {"PGDN", VK_NEXT}, {"PGUP", VK_PRIOR},
        {"PRTSC", VK_SNAPSHOT}, {"RIGHT", VK_RIGHT}, {"SCROLLLOCK", VK_SCROLL}, {"TAB", VK_TAB}, {"UP", VK_UP},
    };
    for (const Named& n : names)
        if (name == n.name)
            return n.vk;
    // Function keys are parsed after the name table. "F12" gives n = 12, which is VK_F1 + 11,
    // while "F0", "F17" and "F1x" all fail.
    if (name.size() >= 2 && name[0] == 'F') {
        int n = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i])))
                return std::nullopt;
            n = n * 10 + (name[i] - '0');
            if (n > 16)
                return std::nullopt; // before the number can grow past an int
        }
        // A name such as "F0" reaches this line with n = 0 and falls through to the final nullopt.
        if (n >= 1 && n <= 16)
            return VK_F1 + static_cast<UINT>(n - 1);
    }
    return std::nullopt;
}

// Limits that keep a damaged or hostile text from exhausting the stack or the memory: groups
// nest a few levels in practice, and repeat counts ask for a few hundred keys.
constexpr int MaxGroupDepth = 64;
constexpr int MaxPresses = 100000;

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) { }

    std::expected<std::vector<KeyStroke>, std::string> Run()
    {
        if (auto error = Sequence(false))
            return std::unexpected(*error);
        return m_out;
    }

private:
    std::string Error(const std::string& what) const { return "send-keys text at position " + std::to_string(m_pos + 1) + ": " + what; }

    // Emits one key with the modifiers that apply to it; a character that needs Shift gets it.
    void Key(UINT vk, bool needsShift)
    {
        // Shift is added only if it is not already held by a written "+" modifier. "A" alone gives
        // Shift down, A down, A up, Shift up, and "+(AB)" gives a single Shift around both keys.
        bool addShift = needsShift && !m_shiftHeld;
        if (addShift)
            m_out.push_back({VK_SHIFT, false});
        m_out.push_back({vk, false});
        m_out.push_back({vk, true});
        if (addShift)
            m_out.push_back({VK_SHIFT, true});
    }

    // At a ")" the group's sequence stops without consuming it; Item steps past it afterwards. At
    // the top level a ")" is an error, and running out of text inside a group is an error too.
    std::optional<std::string> Sequence(bool inGroup)
    {
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos];
            if (c == ')') {
                if (!inGroup)
                    return Error("\")\" without \"(\"");
                return std::nullopt;
            }
            if (auto error = Item())
                return error;
        }
        if (inGroup)
            return Error("\"(\" without \")\"");
        return std::nullopt;
    }

    // One key or group with the modifiers written before it.
    std::optional<std::string> Item()
    {
        // Every modifier written before the item is pressed in order and later released in
        // reverse. "^+a" gives Ctrl down, Shift down, A down, A up, Shift up, Ctrl up.
        std::vector<UINT> modifiers;
        while (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '^' || m_text[m_pos] == '%')) {
            char m = m_text[m_pos++];
            modifiers.push_back(m == '+' ? VK_SHIFT : m == '^' ? VK_CONTROL : VK_MENU);
        }
        if (m_pos >= m_text.size())
            return modifiers.empty() ? std::nullopt : std::optional<std::string>(Error("a modifier with no key after it"));
        // Shift-held state is saved and restored around each item. A "+" therefore covers only its
        // own key or group, not the keys after it.
        bool savedShift = m_shiftHeld;
        for (UINT m : modifiers) {
            m_out.push_back({m, false});
            if (m == VK_SHIFT)
                m_shiftHeld = true;
        }
        std::optional<std::string> error;
        char c = m_text[m_pos];
        if (c == '(') {
            ++m_pos;
            // The depth count limits recursion through Sequence. An error here aborts the whole
            // parse, so the output up to this point is discarded by Run.
            if (++m_groupDepth > MaxGroupDepth)
                return Error("more than " + std::to_string(MaxGroupDepth) + " groups inside each other");
            error = Sequence(true);
            --m_groupDepth;
            if (!error)
                ++m_pos; // the closing parenthesis
        } else if (c == '{') {
            error = Braced();
        } else if (c == '~') {
            ++m_pos;
            Key(VK_RETURN, false);
        } else if (c == '}' ) {
            error = Error("\"}\" without \"{\"");
        } else {
            ++m_pos;
            auto key = KeyForChar(c);
            if (!key)
                error = Error(std::string("no key types \"") + c + "\"");
            else
                Key(key->vk, key->shift);
        }
        m_shiftHeld = savedShift;
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
            m_out.push_back({*it, true});
        return error;
    }

    std::optional<std::string> Braced()
    {
        size_t start = m_pos + 1;
        // "{}}" and "{{}" name the braces themselves.
        size_t close = m_text.find('}', start + 1);
        // "{}}" and "{{}" are recognised here. When the text after "{" starts with "}", the brace
        // itself is the key name if a second "}" follows straight away.
        if (start < m_text.size() && m_text[start] == '}' )
            close = start + 1 < m_text.size() && m_text[start + 1] == '}' ? start + 1 : m_text.find('}', start + 1);
        // A "{" at the very end of the text, or with no closing "}", is reported at the position
        // of the "{".
        if (close == std::string_view::npos || start >= m_text.size())
            return Error("\"{\" without \"}\"");
        std::string inside(m_text.substr(start, close - start));
        // The position moves past the closing brace before the count is checked, so a count error
        // is reported after the braced item.
        m_pos = close + 1;
        int repeat = 1;
        // The search starts at index 1 so that a space can itself be the key name. "{  3}" gives
        // inside " " and count "3", which is three spaces.
        size_t space = inside.find(' ', 1);
        if (space != std::string::npos) {
            std::string count = inside.substr(space + 1);
            inside = inside.substr(0, space);
            if (count.empty())
                return Error("a repeat count is missing");
            // Digits accumulate with a cap of 10000 per braced item, checked after each digit so
            // the value cannot overflow. A count of 0 is accepted and emits no keys.
            repeat = 0;
            for (char d : count) {
                if (!std::isdigit(static_cast<unsigned char>(d)))
                    return Error("the repeat count \"" + count + "\" is not a number");
                repeat = repeat * 10 + (d - '0');
                if (repeat > 10000)
                    return Error("the repeat count is too large");
            }
        }
        if (inside.empty())
            return Error("an empty key name");
        std::optional<CharKey> key;
        // A single character is tried as a typed character first, so "{+}" and "{^}" give the
        // literal symbols. Longer text, or a single character no key types, is looked up as a key
        // name.
        if (inside.size() == 1)
            key = KeyForChar(inside[0]);
        if (!key)
            if (auto vk = KeyForName(inside))
                key = CharKey {*vk, false};
        if (!key)
            return Error("unknown key name \"" + inside + "\"");
        // Only braced keys count toward this total, which is kept across the whole text.
        if (m_presses + repeat > MaxPresses)
            return Error("more than " + std::to_string(MaxPresses) + " key presses");
        m_presses += repeat;
        for (int i = 0; i < repeat; ++i)
            Key(key->vk, key->shift);
        return std::nullopt;
    }

    std::string_view m_text;
    size_t m_pos = 0;
    int m_groupDepth = 0;
    // This running sum of braced repeat counts is checked against MaxPresses.
    int m_presses = 0; // of repeated keys
    bool m_shiftHeld = false;
    std::vector<KeyStroke> m_out;
};

} // namespace

std::expected<std::vector<KeyStroke>, std::string> ParseSendKeys(std::string_view keys) { return Parser(keys).Run(); }

char CharFromKey(UINT vk, bool shift, bool ctrl)
{
    if (vk >= 'A' && vk <= 'Z') {
        // With Ctrl held, a letter yields its control code. For example, Ctrl+C gives 'C' - 'A' +
        // 1 = 3.
        if (ctrl)
            return static_cast<char>(vk - 'A' + 1);
        return static_cast<char>(shift ? vk : vk - 'A' + 'a');
    }
    // Ctrl with any key other than a letter produces no character.
    if (ctrl)
        return 0;
    switch (vk) {
    case VK_RETURN: return '\r';
    case VK_TAB: return '\t';
    case VK_BACK: return '\b';
    case VK_ESCAPE: return 27;
    case VK_SPACE: return ' ';
    default: break;
    }
    static const char* const shiftedDigits = ")!@#$%^&*(";
    // The shifted symbol is looked up by digit, so '1' gives '!' and '0' gives ')'.
    if (vk >= '0' && vk <= '9')
        return shift ? shiftedDigits[vk - '0'] : static_cast<char>(vk);
    // Numpad digits give their digit whatever the Shift state.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return static_cast<char>('0' + (vk - VK_NUMPAD0));
    switch (vk) {
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
    default: return 0;
    }
}

std::expected<void, std::string> Desktop::SendKeys(std::string_view keys, bool wait)
{
    auto strokes = ParseSendKeys(keys);
    if (!strokes)
        return std::unexpected(strokes.error());
    // Without waiting, every stroke is injected in one go and none is processed in between. The
    // pump depth stays raised for the duration.
    if (!wait) {
        ++m_pumpDepth;
        for (const KeyStroke& k : *strokes)
            InjectKey(k.vk, k.up);
        --m_pumpDepth;
        return {};
    }
    // The strokes wait in the type-ahead: each is taken when the one before is processed, by
    // this loop or by the loop of a menu or dialog an earlier one opened.
    std::deque<std::pair<UINT, bool>>& typeAhead = ExtrasOf(*this).typeAhead;
    // All strokes are queued in the shared type-ahead first. A nested menu or dialog loop started
    // by one stroke can then take the remaining strokes from the same deque.
    for (const KeyStroke& k : *strokes)
        typeAhead.emplace_back(k.vk, k.up);
    ++m_pumpDepth;
    // The loop also ends when a nested loop has already drained the type-ahead.
    while (!typeAhead.empty()) {
        auto [vk, up] = typeAhead.front();
        typeAhead.pop_front();
        InjectKey(vk, up);
        // The stroke is processed by the thread of the window that received it: the focus window
        // if it still exists, otherwise the active window. An open pop-up takes precedence over
        // both.
        HWND target = m_focus && Find(m_focus) ? m_focus : m_active;
        if (m_popupWindow && Find(m_popupWindow))
            target = m_popupWindow;
        Window* w = Find(target);
        // With no window to receive it, the stroke has been injected but not pumped, and the next
        // stroke follows at once.
        if (!w)
            continue;
        ThreadState* t = FindThread(w->m_thread);
        // A blocked thread is not pumped, so its strokes stay queued for it while later strokes
        // are injected.
        if (t && t->blocked == 0)
            PumpThreadUntilEmpty(t->id);
    }
    --m_pumpDepth;
    return {};
}

} // namespace win
