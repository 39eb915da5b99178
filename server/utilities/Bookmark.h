// One bookmark: a place in a procedure of a code window, or a form designer, with the texts that
// find the place again and the description the bookmark list shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace server::utilities {

// The kinds of bookmark.
constexpr int16_t CodeBookmark = 1;
constexpr int16_t DesignerBookmark = 2;

class clsBookMark {
public:
    const std::string& Project() const { return m_project; }
    void SetProject(std::string value) { m_project = std::move(value); }
    const std::string& Container() const { return m_container; }
    void SetContainer(std::string value) { m_container = std::move(value); }
    const std::string& ContainerFile() const { return m_containerFile; }
    void SetContainerFile(std::string value) { m_containerFile = std::move(value); }
    const std::string& Object() const { return m_object; }
    void SetObject(std::string value) { m_object = std::move(value); }
    const std::string& Event() const { return m_event; }
    void SetEvent(std::string value) { m_event = std::move(value); }
    int16_t Line() const { return m_line; }
    void SetLine(int16_t value) { m_line = value; }
    int16_t Col() const { return m_col; }
    void SetCol(int16_t value) { m_col = value; }
    const std::string& LineChar() const { return m_lineChar; }
    void SetLineChar(std::string value) { m_lineChar = std::move(value); }
    const std::string& LineAboveChar() const { return m_lineAboveChar; }
    void SetLineAboveChar(std::string value) { m_lineAboveChar = std::move(value); }
    const std::string& LineBelowChar() const { return m_lineBelowChar; }
    void SetLineBelowChar(std::string value) { m_lineBelowChar = std::move(value); }
    // "modAddress.FullName() Line 3, Col 4   \"FullName =...\"" for a code bookmark, the
    // container alone for any other.
    std::string Description() const;
    int16_t BMType() const { return m_type; }
    void SetBMType(int16_t value) { m_type = value; }

    friend bool operator==(const clsBookMark&, const clsBookMark&) = default;

private:
    std::string m_project;
    std::string m_container;
    std::string m_containerFile;
    std::string m_object;
    std::string m_event;
    int16_t m_line = 0;
    int16_t m_col = 0;
    std::string m_lineChar;
    std::string m_lineAboveChar;
    std::string m_lineBelowChar;
    int16_t m_type = 0;
};

// ---- Reading a place out of the code window's texts ----

// The component a code window shows: its caption (at most 79 characters) cut before the first
// "(" and trimmed. "modAddress (Code)" gives "modAddress".
std::string ContainerFromCaption(std::string_view caption);
// A copied line cut before its first line break.
std::string FirstLineOf(std::string_view text);
// What a bookmark keeps of a line to recognise it: its first 10 characters (all when shorter),
// without blanks or tabs at their end.
std::string LeadingChars(std::string_view line);
// The bookmarked line's number in the copied block (lines counted from 1, each trimmed): after a
// line equal to the line above, the first line equal to the line itself; 0 when there is none.
int16_t FindBookmarkLine(std::string_view block, std::string_view lineAbove, std::string_view line);

} // namespace server::utilities
