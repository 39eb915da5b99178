// The terminal beside the live window: lines read on a thread of their own and handed over.
#include "apps/TerminalSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

namespace {

// TerminalSource reads its stream on a thread of its own and calls the wake callback once per line
// and once more at the end of the input; the loop polls for those three calls for at most about
// two seconds (1000 sleeps of 2 ms).
TEST(TerminalSource, HandsOverTheLinesAsTheyComeAndOutlivesTheEndOfTheInput)
{
    // The first line ends in CR LF, and its text must come out without the CR.
    std::istringstream in("print windows\r\nquit\n");
    std::ostringstream out;
    // Atomic because the callback runs on the reader thread while this thread polls the count.
    std::atomic<int> wakes = 0;
    apps::TerminalSource source(in, out, [&] { ++wakes; });
    for (int i = 0; i < 1000 && wakes < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(wakes, 3) << "a wake-up for each line and one for the end";
    ASSERT_TRUE(source.Ready());
    std::optional<apps::CommandSource::Line> first = source.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number, 1);
    EXPECT_EQ(first->text, "print windows");
    std::optional<apps::CommandSource::Line> second = source.Next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->number, 2);
    EXPECT_EQ(second->text, "quit");
    // Once the lines are used up, the end of the input leaves Ready false on every call instead of
    // ending the source, and the note about it is written to out only once.
    EXPECT_FALSE(source.Ready()) << "the end of the input ends nothing: the window goes on";
    EXPECT_FALSE(source.Ready());
    std::string said = out.str();
    size_t note = said.find("the terminal's input has ended");
    EXPECT_NE(note, std::string::npos) << said;
    // The second search starts after the first match, so finding the note again would mean it was
    // written twice.
    EXPECT_EQ(said.find("the terminal's input has ended", note + 1), std::string::npos) << "said once";
}

} // namespace
