// The project file (.vbp): `Key=Value` lines kept exactly as read, with the component lines
// (`Form=`, `Module=Name; file`, `Class=Name; file`, `UserControl=`) picked out.
#pragma once

#include "platform/forms/FormFile.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ide {

class ProjectFile {
public:
    struct Entry {
        std::string key;   // "Form"; empty for a line without "=" (blank lines, section headers)
        std::string value; // everything after the first "="
        forms::Line line;

        // For `Module=Name; file.bas` the name and the path; for `Form=file` no name.
        std::string ListedName() const;
        std::string ListedPath() const;
        bool IsComponent() const;
    };

    static ProjectFile Parse(std::string_view bytes);
    std::string Write() const;

    const std::vector<std::unique_ptr<Entry>>& Entries() const { return m_entries; }
    // The value of the first line with this key (any letter case), quotes removed.
    std::optional<std::string> Value(std::string_view key) const;

    // Adds a component line after the last line of the same key (or after the last component).
    Entry& AddComponent(std::string key, std::string value);
    void Remove(const Entry& entry);
    void SetValue(Entry& entry, std::string value);

    const std::string& LineEnd() const { return m_lineEnd; }

private:
    std::string m_bom;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::string m_lineEnd = "\r\n";
};

} // namespace ide
