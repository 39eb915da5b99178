// The Options dialog: the three general switches, the automatic save interval and the three
// comment templates, saved together on OK.
#pragma once

#include "platform/forms/Form.h"

#include <optional>
#include <string>
#include <string_view>

namespace forms {
class CheckBox;
class TabStrip;
class TextBox;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::utilities {

// The automatic save interval the dialog takes, in minutes.
inline constexpr int MinAutoSaveMinutes = 1;
inline constexpr int MaxAutoSaveMinutes = 99;

// The first line of a template (lines end at CR LF, CR or LF) that equals, in any case, one of
// the markers that separate the templates in TWKCOMM.TDF; such a line would move the rest of the
// text into another template on reading.
std::optional<std::string> MarkerLine(std::string_view text);
// The interval typed into the box: a whole number of minutes within the limits, else nullopt.
std::optional<int> ParseAutoSaveMinutes(std::string_view text);

class Options : public forms::Form {
public:
    explicit Options(ServerState& state);

    forms::TabStrip* TabMain() const;
    forms::CheckBox* Check(std::string_view name) const;
    forms::TextBox* Box(std::string_view name) const;

    // OK: checks the interval and the templates, writes TWKCOMM.TDF, then takes the settings and
    // templates and saves the settings. A refused value or a failed write keeps the dialog open
    // and changes nothing.
    void Accept();

private:
    void LoadWindow();
    void TabChanged();
    void Spin(int delta);
    // Shows the tab and puts the focus into the box.
    void FocusOn(int tab, std::string_view box);

    ServerState& m_state;
};

// Opens the dialog modeless, or brings it forward when it shows.
void ShowOptions(ServerState& state);
// The menu's Options and About entries.
void InstallOptions(ServerState& state);

} // namespace server::utilities
