// The text side of the comment tools: comment lines, lines over CR LF, the toggle of the
// comment marker, the placeholders of the templates and the text the revision comments paste.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server::utilities {

// The marker the comment toggle puts in front of a line and takes away again.
inline constexpr std::string_view CommentMarker = "':";

// Every line of the text with an apostrophe in front, the lines joined with CR LF. A line ends
// at CR LF, at a lone CR or at a lone LF; the last piece counts whole, so an empty text gives
// one line "'" and a text ending in a line break ends in an empty comment line.
std::string MakeCommentLines(std::string_view text);

// The number of lines between CR LF pairs; an empty piece after a final CR LF is not a line,
// and an empty text has none.
int CountLines(std::string_view text);
// Line n (from 1) without its line end; nullopt when the text has fewer lines.
std::optional<std::string> PickLine(std::string_view text, int n);

// Toggles the marker on each line of the text: a line that, after its leading blanks, does not
// begin with the marker gets it in front of the blanks; one that does loses the marker that
// follows its blanks. The lines keep their CR LF, the last one only when the text ended so.
std::string ToggleCommentLines(std::string_view text, std::string_view marker = CommentMarker);

// What the template placeholders stand for when a template is inserted.
struct PlaceholderValues {
    std::string date;    // "%DATE%": the short date
    std::string time;    // "%TIME%": the long time
    std::string project; // "%PROJECT%": the project's file name
};
// Replaces "%DATE%", then "%TIME%", then "%PROJECT%", found without regard to case. Each search
// goes on after the text just put in, so a value holding its own placeholder stays as it is.
std::string FillPlaceholders(std::string_view text, const PlaceholderValues& values);

// What the revision comments paste in place of the selection's line: the code in front of the
// selection on its first line (`head`), the before text on a line of its own, the selection, the
// after text on a line of its own, and the code behind the selection on its last line (`tail`).
// Head and tail that hold only blanks stay on the comment's line; any other goes on a line of its
// own, so that no code ends up inside a comment. An empty selection (an empty new line) gets the
// before text, CR LF and the after text.
std::string RevisionText(std::string_view before, std::string_view selection, std::string_view after,
    std::string_view head = {}, std::string_view tail = {});

} // namespace server::utilities
