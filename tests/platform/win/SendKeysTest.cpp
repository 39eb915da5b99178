// The send-keys notation and keystrokes delivered to the focus window.
#include "platform/win/SendKeys.h"

#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"
#include "tests/platform/win/Recorder.h"

#include <gtest/gtest.h>

namespace win {
namespace {

// Renders each stroke as "v" for down or "^" for up, followed by a key name; unnamed keys fall
// back to their code as a character, which for letters is the capital.
std::string Describe(const std::vector<KeyStroke>& strokes)
{
    std::string out;
    for (const KeyStroke& k : strokes) {
        if (!out.empty())
            out += ' ';
        out += k.up ? '^' : 'v';
        switch (k.vk) {
        case VK_SHIFT: out += "Shift"; break;
        case VK_CONTROL: out += "Ctrl"; break;
        case VK_MENU: out += "Alt"; break;
        case VK_RETURN: out += "Enter"; break;
        case VK_HOME: out += "Home"; break;
        case VK_END: out += "End"; break;
        case VK_PRIOR: out += "PgUp"; break;
        case VK_NEXT: out += "PgDn"; break;
        case VK_F7: out += "F7"; break;
        case VK_DOWN: out += "Down"; break;
        case VK_OEM_PLUS: out += "="; break;
        case VK_OEM_4: out += "["; break;
        case VK_OEM_6: out += "]"; break;
        default: out += static_cast<char>(k.vk); break;
        }
    }
    return out;
}

TEST(SendKeys, ParsesModifiersNamesRepeatsGroupsAndEscapes)
{
    struct Case {
        const char* keys;
        const char* strokes;
    } cases[] = {
        {"ab", "vA ^A vB ^B"},
        {"A", "vShift vA ^A ^Shift"},
        {"+{HOME}", "vShift vHome ^Home ^Shift"},
        {"^+{PGDN}", "vCtrl vShift vPgDn ^PgDn ^Shift ^Ctrl"},
        {"%TO", "vAlt vShift vT ^T ^Shift ^Alt vShift vO ^O ^Shift"},
        {"~", "vEnter ^Enter"},
        {"{DOWN 3}", "vDown ^Down vDown ^Down vDown ^Down"},
        {"+(ab)", "vShift vA ^A vB ^B ^Shift"},
        {"+(aB)", "vShift vA ^A vB ^B ^Shift"},
        {"{+}", "vShift v= ^= ^Shift"},
        {"{{}", "vShift v[ ^[ ^Shift"},
        {"{}}", "vShift v] ^] ^Shift"},
        {"{F7}", "vF7 ^F7"},
        {"{x 2}", "vX ^X vX ^X"},
    };
    // The expectations show the rules: a capital or shifted symbol gets its own Shift, as in "A"
    // and "{+}"; a modifier before a group holds over all of it, so "+(aB)" adds no second Shift;
    // "%TO" holds Alt across both letters, each with its own Shift.
    for (const Case& c : cases) {
        auto parsed = ParseSendKeys(c.keys);
        ASSERT_TRUE(parsed) << c.keys << ": " << parsed.error();
        EXPECT_EQ(Describe(*parsed), c.strokes) << c.keys;
    }
}

TEST(SendKeys, RejectsMalformedTextWithThePosition)
{
    // Groups nested past any real use would exhaust the stack, and repeats past any real use the
    // memory: both are refused.
    const std::string tooDeep = std::string(65, '(') + "a" + std::string(65, ')');
    // Eleven repeats of 10000 make 110000 keystrokes in all.
    std::string tooMany;
    for (int i = 0; i < 11; ++i)
        tooMany += "{a 10000}";
    // 64 nested groups are still accepted, so the limit falls between 64 and 65.
    EXPECT_TRUE(ParseSendKeys(std::string(64, '(') + "a" + std::string(64, ')')));
    // Each bad string hits one error: unclosed brace, unknown key, unclosed or unopened group,
    // non-numeric count, a modifier with nothing after it, an out-of-range function key, and the
    // two limits.
    for (std::string bad : {"{HOME", "{NOSUCHKEY}", "+(ab", "ab)", "{DOWN x}", "^", "{F99999999999}", tooDeep.c_str(), tooMany.c_str()}) {
        auto parsed = ParseSendKeys(bad);
        ASSERT_FALSE(parsed) << bad;
        EXPECT_NE(parsed.error().find("position"), std::string::npos) << parsed.error();
    }
}

TEST(SendKeys, EachKeystrokeReachesTheFocusWindowAndIsProcessedBeforeTheNext)
{
    Desktop d;
    std::vector<test::Seen> log;
    std::string typed;
    HWND editor = 0;
    HWND other = 0;
    d.RegisterClass("Editor", [&](Window& self, Message& msg) -> LRESULT {
        if (msg.message == WM_CHAR) {
            typed += static_cast<char>(msg.wParam);
            // Enter moves the focus: the keys after it go to the other window.
            if (msg.wParam == '\r')
                d.SetFocus(other);
        }
        return self.DefWindowProc(msg);
    });
    test::RegisterRecorder(d, log);
    HWND main = d.CreateWindowEx(0, "Static", "Code", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    editor = d.CreateWindowEx(0, "Editor", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, main);
    other = d.CreateWindowEx(0, "Recorder", "", WS_CHILD | WS_VISIBLE, 100, 0, 100, 100, main);
    d.SetFocus(editor);
    // With waiting on, each keystroke is handled before the next, so the focus moved by Enter
    // sends "y" to the other window.
    ASSERT_TRUE(d.SendKeys("Dim x{+}1~y", true));
    EXPECT_EQ(typed, "Dim x+1\r");
    EXPECT_EQ(test::Count(log, other, WM_CHAR), 1);
    // Malformed text makes SendKeys return false.
    EXPECT_FALSE(d.SendKeys("{HOME", true));

    typed.clear();
    d.SetFocus(editor);
    ASSERT_TRUE(d.User().TypeKeys("^a+b"));
    // Ctrl+A gives character 1 and Shift+b gives "B"; the string is joined in two parts because
    // "\x01B" would read as one hex escape.
    EXPECT_EQ(typed, std::string("\x01") + "B");
}

} // namespace
} // namespace win
