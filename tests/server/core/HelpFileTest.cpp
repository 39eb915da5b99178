// The help file the system ships: a help book the help program reads, with a topic of its own
// for every context number the server's windows and menu ask for.
#include "platform/shell/Help.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(HelpFile, HasATopicForEveryContextNumberTheWindowsAskFor)
{
    std::ifstream in(std::string(TWK_SOURCE_DIR) + "/data/Tarnwick.Hlp", std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto book = shell::ReadHelpBook(bytes.str());
    ASSERT_TRUE(book.has_value()) << "not a help book";
    ASSERT_TRUE(book->has_value()) << book->error();
    // 0: the Help menu's "Tarnwick Help"; then the windows' Help buttons and tabs: the tip, the
    // bookmarks, the two designers (and the designer's five tabs), the palette, Zoom, Picture
    // Capture, the Code Manager's five tabs, Find, the API Manager and its dialogs, the user
    // code dialogs, Run Programs' tabs and dialogs, and the three tabs of Options.
    for (uint32_t context = 0; context <= 170; context += 5) {
        auto topic = (*book)->topics.find(context);
        ASSERT_NE(topic, (*book)->topics.end()) << "no topic " << context;
        EXPECT_FALSE(topic->second.paragraphs.empty()) << context;
    }
    EXPECT_EQ((*book)->contents, 0u);
    EXPECT_EQ((*book)->topics.at(60).title, "Code Manager: Win API Calls");
}

} // namespace
