// Small form files for the twk-forms tests, written the way the IDE writes them.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace formfixture {

// A class name with no dot gets "VB." put in front of it when written. props are written in order,
// and inner holds the nested controls.
struct Ctl {
    std::string cls; // "TextBox" (the IDE's library is added) or "Threed.SSPanel"
    std::string name;
    std::vector<std::pair<std::string, std::string>> props;
    std::vector<Ctl> inner;
};

// Left, Top, Width, Height and TabIndex (left out when negative) as the IDE lists them.
inline std::vector<std::pair<std::string, std::string>> Place(
    int left, int top, int tab, int width = 1500, int height = 285)
{
    // The properties come in alphabetical order, Height, Left, TabIndex, Top, Width, with a
    // default size of 1500 by 285.
    std::vector<std::pair<std::string, std::string>> props {
        {"Height", std::to_string(height)}, {"Left", std::to_string(left)}};
    if (tab >= 0)
        props.push_back({"TabIndex", std::to_string(tab)});
    props.push_back({"Top", std::to_string(top)});
    props.push_back({"Width", std::to_string(width)});
    return props;
}

inline Ctl Make(std::string cls, std::string name, std::vector<std::pair<std::string, std::string>> props,
    std::vector<std::pair<std::string, std::string>> extra = {}, std::vector<Ctl> inner = {})
{
    // The extra properties come first, so a Caption passed there is written before Height.
    extra.insert(extra.end(), props.begin(), props.end());
    return Ctl {std::move(cls), std::move(name), std::move(extra), std::move(inner)};
}

inline void Write(std::string& out, const Ctl& c, int depth, const std::string& eol)
{
    // Three spaces of indent per level of depth. The Begin line keeps a space before the line
    // ending.
    std::string indent(static_cast<size_t>(3 * depth), ' ');
    std::string cls = c.cls.find('.') == std::string::npos ? "VB." + c.cls : c.cls;
    out += indent + "Begin " + cls + " " + c.name + " " + eol;
    for (const auto& [name, value] : c.props) {
        std::string padded = name;
        // Names shorter than 16 characters are padded to 16, and longer ones are written as they
        // are, so "=" lines up for the usual names.
        padded.resize(std::max<size_t>(16, name.size()), ' ');
        out += indent + "   " + padded + "=   " + value + eol;
    }
    for (const Ctl& inner : c.inner)
        Write(out, inner, depth + 1, eol);
    out += indent + "End" + eol;
}

inline std::string Form(const std::string& name, const std::vector<Ctl>& controls, const std::string& code = "",
    std::vector<std::pair<std::string, std::string>> formProps = {}, const std::string& eol = "\r\n")
{
    std::string out = "VERSION 5.00" + eol + "Begin VB.Form " + name + " " + eol;
    // The caption, the client size and the scale size (6000 by 4000) are put before the caller's
    // form properties, so a caller's property follows them.
    formProps.insert(formProps.begin(), {{"Caption", "\"" + name + "\""}, {"ClientHeight", "4000"},
                                            {"ClientWidth", "6000"}, {"ScaleHeight", "4000"}, {"ScaleWidth", "6000"}});
    for (const auto& [prop, value] : formProps) {
        std::string padded = prop;
        padded.resize(std::max<size_t>(16, prop.size()), ' ');
        out += "   " + padded + "=   " + value + eol;
    }
    for (const Ctl& c : controls)
        Write(out, c, 1, eol);
    // The code is appended as given, so the caller provides its own line endings.
    out += "End" + eol + "Attribute VB_Name = \"" + name + "\"" + eol + "Attribute VB_Exposed = False" + eol;
    out += code;
    return out;
}

inline std::string ReadText(const std::filesystem::path& path)
{
    // Binary mode returns the CR LF endings as they are in the file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace formfixture
