// The command line of twk-forms lint: options, the baseline files and the exit code.
#include "apps/forms/FormSources.h"
#include "apps/forms/Lint.h"
#include "platform/fs/FileSystem.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

namespace apps::formfacts {

namespace {

// Printed whole by --help and after every command-line error, so the options it lists must stay in
// step with the parsing in RunLint.
constexpr std::string_view LintUsage = R"(Usage:
  twk-forms lint [--format=text|json|sarif] [--fail-on=error|warning|info|none]
                 [--baseline FILE] [--write-baseline FILE] [--disable ID] [--enable ID]
                 [--quiet] FILE...
  twk-forms lint --explain ID
  twk-forms lint --rules

Checks every form (a .vbp stands for all the forms it lists) for keyboard and layout faults
and prints one line per finding:
  FILE:LINE: SEVERITY RULE: FORM.CONTROL: what
LINE is the control's TabIndex line, or its Begin line where it has none.
  --format=json    the findings and a count per rule
  --format=sarif   SARIF 2.1.0, which code hosts show on pull requests
  --baseline FILE  findings the file records are known: only new ones are reported and fail
  --write-baseline FILE  records today's findings in FILE (and exits 0)
  --disable ID / --enable ID  turns a rule off or on (all are on at first; "all" names them all)
  --fail-on=LEVEL  the least severity that fails the run (default error)
  --explain ID     why the rule matters to a person who works with the keyboard
  --rules          the rules with their ids and severities

Exit codes: 0 no new finding at or above --fail-on, 1 some, 2 a file could not be read (or a
wrong command line).
)";

// Every usage error ends the run with 2, the code the usage text gives for a wrong command line,
// after printing the reason and then the usage.
int LintUsageError(std::ostream& err, const std::string& why)
{
    err << "twk-forms lint: " << why << "\n" << LintUsage;
    return 2;
}

} // namespace

// Options are taken left to right; then the forms are read and linted, the baseline is applied, a
// new baseline is written, the new findings are printed and the exit code is worked out from
// problems, baseline writing and --fail-on, in that order.
int RunLint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    enum class Format { Text, Json, Sarif } format = Format::Text;
    std::set<std::string, std::less<>> enabled = DefaultLintRules();
    std::optional<Severity> failOn = Severity::Error;
    std::string baseline;
    std::string writeBaseline;
    bool quiet = false;
    std::vector<std::string> paths;
    // Takes "--opt=value" or "--opt value"; the second form also moves i past the value.
    // "--formatx" does not match "--format", since the next character must be '='. An option with
    // no value at the end yields nullopt and so is reported as an unknown option.
    auto value = [&](size_t& i, std::string_view option) -> std::optional<std::string> {
        const std::string& arg = args[i];
        if (arg.size() > option.size() && arg.starts_with(option) && arg[option.size()] == '=')
            return arg.substr(option.size() + 1);
        if (arg == option && i + 1 < args.size())
            return args[++i];
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // --help, --rules and --explain end the run at once, so options and files after them are
        // never looked at.
        if (arg == "--help" || arg == "-h") {
            out << LintUsage;
            return 0;
        }
        if (arg == "--rules") {
            for (const LintRule& rule : LintRules())
                out << rule.id << "\t" << SeverityName(rule.severity) << "\t" << rule.summary << "\n";
            return 0;
        }
        if (arg == "--quiet") {
            quiet = true;
        } else if (std::optional<std::string> id = value(i, "--explain")) {
            const LintRule* rule = FindLintRule(*id);
            if (!rule)
                return LintUsageError(err, "no rule " + *id);
            out << rule->id << " (" << SeverityName(rule->severity) << "): " << rule->summary << "\n\n" << rule->explain;
            return 0;
        } else if (std::optional<std::string> text = value(i, "--format")) {
            if (*text == "text")
                format = Format::Text;
            else if (*text == "json")
                format = Format::Json;
            else if (*text == "sarif")
                format = Format::Sarif;
            else
                return LintUsageError(err, "unknown format " + *text);
        } else if (std::optional<std::string> level = value(i, "--fail-on")) {
            if (*level == "error")
                failOn = Severity::Error;
            else if (*level == "warning")
                failOn = Severity::Warning;
            else if (*level == "info")
                failOn = Severity::Info;
            else if (*level == "none")
                failOn = std::nullopt;
            else
                return LintUsageError(err, "unknown level " + *level);
        } else if (std::optional<std::string> file = value(i, "--baseline")) {
            baseline = *file;
        } else if (std::optional<std::string> file = value(i, "--write-baseline")) {
            writeBaseline = *file;
        } else if (std::optional<std::string> id = value(i, "--disable")) {
            if (*id == "all")
                enabled.clear();
            else if (!FindLintRule(*id))
                return LintUsageError(err, "no rule " + *id);
            else
                enabled.erase(*id);
        } else if (std::optional<std::string> id = value(i, "--enable")) {
            if (*id == "all")
                enabled = DefaultLintRules();
            else if (!FindLintRule(*id))
                return LintUsageError(err, "no rule " + *id);
            else
                enabled.insert(*id);
        } else if (arg.starts_with("-")) {
            return LintUsageError(err, "unknown option " + arg);
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty())
        return LintUsageError(err, "lint needs at least one .vbp or .frm file");

    std::vector<FactsProblem> problems;
    std::vector<LintFinding> findings;
    // A path that cannot be read, or a form that does not parse, is recorded as a problem. The
    // other forms are still linted, and the problems decide the exit code at the end.
    for (const FormSource& source : ReadFormSources(paths, problems)) {
        std::expected<FormFacts, FactsProblem> facts = ReadFormFacts(source.bytes, source.file);
        if (!facts) {
            problems.push_back(facts.error());
            continue;
        }
        std::vector<LintFinding> found = LintForm(*facts, enabled);
        findings.insert(findings.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    // The baseline is read only after every form is linted. A baseline that cannot be read ends
    // the run with 2 before anything is printed.
    if (!baseline.empty()) {
        std::ifstream in(baseline, std::ios::binary);
        if (!in) {
            err << baseline << ": cannot be read\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        ApplyBaseline(findings, text.str());
    }
    // BaselineText gets every finding, those the old baseline already marked as known included, so
    // rewriting the baseline keeps them.
    if (!writeBaseline.empty()) {
        if (vb::Expected<void> written = fs::WriteFileAtomically(writeBaseline, BaselineText(findings)); !written) {
            err << writeBaseline << ": cannot be written: " << written.error().description << "\n";
            return 2;
        }
    }
    // Only findings the baseline does not hold are printed and can fail the run.
    std::vector<LintFinding> shown;
    for (const LintFinding& finding : findings) {
        if (finding.isNew)
            shown.push_back(finding);
    }
    // --quiet drops only the findings; problems still go to err and the exit code is unchanged.
    if (!quiet) {
        if (format == Format::Json)
            out << LintJson(shown);
        else if (format == Format::Sarif)
            out << LintSarif(shown);
        else
            for (const LintFinding& finding : shown)
                out << finding.Text() << "\n";
    }
    for (const FactsProblem& problem : problems)
        err << problem.Message() << "\n";
    // A problem outranks every finding: the run ends with 2 even when findings alone would give 1.
    if (!problems.empty())
        return 2;
    // Writing a baseline always succeeds with 0 once the forms were read, whatever the findings.
    if (!writeBaseline.empty())
        return 0;
    // The comparison follows the declared order Info < Warning < Error. With --fail-on=warning,
    // one new warning or error gives 1, and info findings alone give 0. "none" leaves failOn
    // empty, so no finding fails the run.
    bool fails = failOn && std::any_of(shown.begin(), shown.end(),
        [&](const LintFinding& f) { return f.rule->severity >= *failOn; });
    return fails ? 1 : 0;
}

} // namespace apps::formfacts
