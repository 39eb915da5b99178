// twk-forms lint: the keyboard and layout faults of forms, each rule with a stable id, a
// severity and a text that says why it matters to a person who works with the keyboard.
#pragma once

#include "apps/forms/FormFacts.h"

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace apps::formfacts {

enum class Severity { Info, Warning, Error };

std::string_view SeverityName(Severity severity); // "error", "warning", "info"

struct LintRule {
    std::string_view id; // "duplicate-access-key"
    Severity severity;
    std::string_view summary; // one line
    std::string_view explain; // what --explain prints
};

std::span<const LintRule> LintRules();
const LintRule* FindLintRule(std::string_view id);

struct LintFinding {
    const LintRule* rule = nullptr;
    std::string file;
    int line = 0; // the control's TabIndex line, else its Begin line
    std::string form;
    int control = -1; // its position in the form's controls, for the picture
    std::string subject; // "Form1.cmdSave"
    std::string message; // without the file and line, so a baseline survives moved lines
    bool isNew = true; // not in the baseline

    // "FILE:LINE: error duplicate-access-key: Form1.cmdSave: Alt+S is also the key of cmdSearch"
    std::string Text() const;
    // What identifies the finding in a baseline: rule, file, subject and message.
    std::string Key() const;
};

// The findings of the enabled rules on one form, by line.
std::vector<LintFinding> LintForm(const FormFacts& form, const std::set<std::string, std::less<>>& enabled);

// The ids of the rules on by default (every rule).
std::set<std::string, std::less<>> DefaultLintRules();

// A baseline file: one finding's key per line, "#" lines are comments.
std::string BaselineText(const std::vector<LintFinding>& findings);
// Marks the findings the baseline holds as not new (each line of the baseline matches once).
void ApplyBaseline(std::vector<LintFinding>& findings, std::string_view baseline);

std::string LintJson(const std::vector<LintFinding>& findings);
std::string LintSarif(const std::vector<LintFinding>& findings);

// The command line of twk-forms lint; returns the exit code.
int RunLint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace apps::formfacts
