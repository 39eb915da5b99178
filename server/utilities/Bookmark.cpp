// A bookmark's description and the text work that reads a place out of the code window.
#include "server/utilities/Bookmark.h"

#include "platform/vb/Strings.h"

namespace server::utilities {

std::string clsBookMark::Description() const
{
    if (m_type != CodeBookmark)
        return m_container;
    bool objectHasParen = m_object.find('(') != std::string::npos;
    bool eventHasParen = m_event.find('(') != std::string::npos;
    std::string procedure;
    if (objectHasParen && eventHasParen)
        procedure = "Declarations";
    else if (objectHasParen)
        procedure = m_event;
    else
        procedure = m_object + "_" + m_event;
    std::string text = m_container + "." + procedure + "() Line " + std::to_string(m_line) + ", Col " + std::to_string(m_col);
    if (!m_lineChar.empty())
        text += "   \"" + m_lineChar + "...\"";
    return text;
}

std::string ContainerFromCaption(std::string_view caption)
{
    caption = caption.substr(0, 79);
    if (size_t paren = caption.find('('); paren != std::string_view::npos)
        return vb::Trim(caption.substr(0, paren));
    return std::string(caption);
}

std::string FirstLineOf(std::string_view text)
{
    size_t end = text.find("\r\n");
    return std::string(text.substr(0, end));
}

std::string LeadingChars(std::string_view line)
{
    // The bookmark file keeps no blank or tab at a value's end, so none is kept here either: the
    // bookmark reads the same after it was set as after the file was read again.
    std::string_view kept = line.substr(0, 10);
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t'))
        kept.remove_suffix(1);
    return std::string(kept);
}

int16_t FindBookmarkLine(std::string_view block, std::string_view lineAbove, std::string_view line)
{
    bool aboveSeen = false;
    int16_t count = 0;
    for (size_t start = 0; start <= block.size();) {
        size_t end = block.find("\r\n", start);
        std::string_view piece = block.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++count;
        std::string trimmed = vb::Trim(piece);
        if (aboveSeen && trimmed == line)
            return count;
        if (!aboveSeen && trimmed == lineAbove)
            aboveSeen = true;
        if (end == std::string_view::npos || count == INT16_MAX)
            break;
        start = end + 2;
    }
    return 0;
}

} // namespace server::utilities
