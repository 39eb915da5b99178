// The form checks' reader: a form file's facts, its tab order reviewed and fixed, and every lint
// rule run over it.
#include "apps/forms/Lint.h"
#include "apps/forms/TabReview.h"
#include "fuzz/Harness.h"

namespace {

void CheckFormFacts(std::string_view bytes)
{
    auto facts = apps::formfacts::ReadFormFacts(bytes, "Form1.frm");
    if (!facts) {
        TWK_FUZZ_REQUIRE(facts.error().line >= 0);
        return;
    }
    for (const apps::formfacts::FormControl& c : facts->controls) {
        TWK_FUZZ_REQUIRE(c.container < static_cast<int>(facts->controls.size()));
        TWK_FUZZ_REQUIRE(c.beginLine >= 1);
    }
    // The proposal numbers every control that has a tab index once, from 0 on; the fix rewrites
    // only TabIndex lines, so the file keeps its number of lines or gains TabIndex lines only.
    apps::formfacts::TabReview review = apps::formfacts::ReviewTabOrder(*facts, apps::formfacts::OrderRule::Flow);
    std::vector<bool> taken(facts->controls.size(), false);
    for (size_t i = 0; i < facts->controls.size(); ++i) {
        TWK_FUZZ_REQUIRE((review.proposed[i] >= 0) == (facts->controls[i].tabIndex >= 0));
        if (review.proposed[i] >= 0) {
            TWK_FUZZ_REQUIRE(static_cast<size_t>(review.proposed[i]) < taken.size() && !taken[static_cast<size_t>(review.proposed[i])]);
            taken[static_cast<size_t>(review.proposed[i])] = true;
        }
    }
    auto fixed = apps::formfacts::RenumberedBytes(bytes, *facts, review.proposed);
    if (fixed) {
        auto again = apps::formfacts::ReadFormFacts(*fixed, "Form1.frm");
        TWK_FUZZ_REQUIRE(again.has_value());
        TWK_FUZZ_REQUIRE(again->controls.size() == facts->controls.size());
    }
    (void)apps::formfacts::LintForm(*facts, apps::formfacts::DefaultLintRules());
}

} // namespace

TWK_FUZZ_HARNESS(form_facts, CheckFormFacts)
