// The help program's reader of help books: a book read has its contents topic and every link
// leads to a topic of the book; a fault names a line of the file; a paragraph's runs hold no more
// text than the paragraph.
#include "fuzz/Harness.h"
#include "platform/shell/Help.h"

#include <algorithm>

namespace {

void Check(std::string_view bytes)
{
    auto book = shell::ReadHelpBook(bytes);
    if (!book)
        return;
    if (!*book) {
        const std::string& fault = book->error();
        TWK_FUZZ_REQUIRE(fault.starts_with("line "));
        size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n') + std::count(bytes.begin(), bytes.end(), '\r')) + 1;
        TWK_FUZZ_REQUIRE(std::stoul(fault.substr(5)) <= lines);
        return;
    }
    TWK_FUZZ_REQUIRE((*book)->topics.count((*book)->contents) == 1);
    for (const auto& [context, topic] : (*book)->topics) {
        TWK_FUZZ_REQUIRE(topic.context == context);
        for (const std::string& paragraph : topic.paragraphs) {
            size_t length = 0;
            for (const shell::HelpRun& run : shell::HelpRuns(paragraph)) {
                length += run.text.size();
                if (run.link)
                    TWK_FUZZ_REQUIRE((*book)->topics.count(*run.link) == 1);
            }
            TWK_FUZZ_REQUIRE(length <= paragraph.size());
        }
    }
}

} // namespace

TWK_FUZZ_HARNESS(helpbook, Check)
