// The proposed tab order of a form and the reviewer's findings on the current one.
#include "apps/forms/TabReview.h"

#include "platform/forms/FormFile.h"
#include "server/layout/TabOrderEngine.h"

#include <algorithm>
#include <cctype>

namespace apps::formfacts {

namespace {

using server::layout::FlowControl;

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string NameOf(const FormFacts& form, int control)
{
    return control >= 0 && static_cast<size_t>(control) < form.controls.size()
        ? form.controls[static_cast<size_t>(control)].DisplayName()
        : "nothing";
}

// The positions of `a` that are not in one longest common subsequence of `a` and `b`: the fewest
// stops that must move for the Tab key to walk as proposed.
std::vector<bool> Misplaced(const std::vector<int>& a, const std::vector<int>& b)
{
    size_t n = a.size();
    size_t m = b.size();
    std::vector<uint16_t> table((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint16_t& { return table[i * (m + 1) + j]; };
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;)
            at(i, j) = a[i] == b[j] ? static_cast<uint16_t>(at(i + 1, j + 1) + 1) : std::max(at(i + 1, j), at(i, j + 1));
    }
    std::vector<bool> misplaced(n, true);
    size_t i = 0;
    size_t j = 0;
    while (i < n && j < m) {
        if (a[i] == b[j]) {
            misplaced[i] = false;
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return misplaced;
}

bool IsOption(const FormControl& c)
{
    std::string_view name = c.className;
    size_t dot = name.rfind('.');
    std::string lower = Lower(dot == std::string_view::npos ? name : name.substr(dot + 1));
    return lower == "optionbutton" || lower.starts_with("ssoption");
}

// Whether the control lies wholly outside the form, as controls parked on the hidden pages of a
// tabbed dialog do: where those come in the order depends on the page, not on their place.
bool Parked(const FormFacts& form, const FormControl& c)
{
    const TwipRect& p = c.place;
    if (p.Right() <= 0 || p.Bottom() <= 0)
        return true;
    return (form.client.width > 0 && p.left >= form.client.width)
        || (form.client.height > 0 && p.top >= form.client.height);
}

// A control 4 pixels thin or thinner is a rule or a border drawn by a control, not a field.
bool Thin(const FormControl& c)
{
    return c.rect.width <= 60 || c.rect.height <= 60;
}

// The stops of a sequence a reviewer compares: no containers (a picture box holding controls is
// a backdrop, not a field), no parked or thin controls, and one stop for a group of option buttons (the
// Tab key visits only the chosen one; the arrow keys move among them). Each stop is given as a
// token: the control, or one number shared by the options of a container.
struct Stops {
    std::vector<int> controls;
    std::vector<int> tokens;
};

Stops ComparedStops(const FormFacts& form, const std::vector<int>& sequence)
{
    Stops stops;
    for (int control : sequence) {
        const FormControl& c = form.controls[static_cast<size_t>(control)];
        if (c.isContainer || Parked(form, c) || Thin(c))
            continue;
        int token = IsOption(c) ? -(c.container + 2) : control;
        if (token < 0 && std::find(stops.tokens.begin(), stops.tokens.end(), token) != stops.tokens.end())
            continue;
        stops.controls.push_back(control);
        stops.tokens.push_back(token);
    }
    return stops;
}

} // namespace

std::string QualifiedName(const FormFacts& form, int control)
{
    return form.name + "." + NameOf(form, control);
}

std::vector<FlowControl> FlowControlsOf(const FormFacts& form)
{
    std::vector<FlowControl> out;
    out.reserve(form.controls.size());
    for (const FormControl& c : form.controls) {
        FlowControl f;
        f.tabIndex = c.tabIndex;
        f.left = c.place.left;
        f.top = c.place.top;
        f.width = c.rect.width;
        f.height = c.rect.height;
        f.container = c.container;
        f.canFocus = c.canFocus;
        f.accessKey = !c.accessKey.empty();
        if (c.index >= 0)
            f.array = Lower(c.name);
        f.arrayIndex = c.index;
        out.push_back(std::move(f));
    }
    return out;
}

server::layout::FlowDirection DirectionOf(const FormFacts& form)
{
    return form.rightToLeft ? server::layout::FlowDirection::RightToLeft : server::layout::FlowDirection::LeftToRight;
}

bool PlausibleTarget(const FormFacts& form, int label, int target)
{
    std::vector<FlowControl> flow = FlowControlsOf(form);
    return server::layout::PlausibleCaptionTarget(flow, label, target, DirectionOf(form));
}

TabReview ReviewTabOrder(const FormFacts& form, OrderRule rule)
{
    TabReview review;
    review.rule = rule;
    std::vector<int32_t> current = form.TabIndexes();
    std::vector<FlowControl> flow = FlowControlsOf(form);
    server::layout::FlowDirection direction = DirectionOf(form);

    // Where an access key already reaches a plausible control, the proposal keeps it there.
    for (size_t i = 0; i < form.controls.size(); ++i) {
        const FormControl& c = form.controls[i];
        if (c.accessKey.empty() || c.canFocus || c.isMenu || c.tabIndex < 0)
            continue;
        KeyTarget key;
        key.control = static_cast<int>(i);
        key.key = c.accessKey;
        key.before = AccessKeyTarget(form, key.control, current);
        key.plausibleBefore = server::layout::PlausibleCaptionTarget(flow, key.control, key.before, direction);
        if (key.plausibleBefore)
            flow[i].captions = key.before;
        review.keys.push_back(std::move(key));
    }

    server::layout::Flow proposal;
    if (rule == OrderRule::Strict) {
        std::vector<server::layout::TabPlace> places;
        for (const FlowControl& f : flow)
            places.push_back({f.tabIndex, f.left, f.top});
        review.proposed = server::layout::ReadingOrderIndexes(places);
    } else {
        proposal = server::layout::FlowOrder(flow, direction);
        review.proposed.assign(form.controls.size(), -1);
        for (size_t k = 0; k < proposal.order.size(); ++k)
            review.proposed[static_cast<size_t>(proposal.order[k])] = static_cast<int32_t>(k);
    }
    review.currentSequence = TabSequence(form, current);
    review.proposedSequence = TabSequence(form, review.proposed);
    for (KeyTarget& key : review.keys) {
        key.after = AccessKeyTarget(form, key.control, review.proposed);
        key.plausibleAfter = server::layout::PlausibleCaptionTarget(flow, key.control, key.after, direction);
    }

    if (rule == OrderRule::Strict) {
        for (size_t i = 0; i < form.controls.size(); ++i) {
            if (current[i] == review.proposed[i])
                continue;
            const FormControl& c = form.controls[i];
            review.findings.push_back({OrderFinding::Kind::Index, static_cast<int>(i), c.Line(),
                QualifiedName(form, static_cast<int>(i)) + " tab index " + std::to_string(current[i])
                    + ", reading order " + std::to_string(review.proposed[i])});
        }
        return review;
    }

    for (const KeyTarget& key : review.keys) {
        if (key.before == key.after || key.plausibleBefore || !key.plausibleAfter)
            continue;
        const FormControl& c = form.controls[static_cast<size_t>(key.control)];
        review.findings.push_back({OrderFinding::Kind::AccessKey, key.control, c.Line(),
            QualifiedName(form, key.control) + ": Alt+" + key.key + " reaches " + NameOf(form, key.before) + ", not "
                + NameOf(form, key.after) + (c.isContainer ? " in the frame" : " it captions")});
    }

    Stops nowStops = ComparedStops(form, review.currentSequence);
    Stops proposedStops = ComparedStops(form, review.proposedSequence);
    const std::vector<int>& now = nowStops.controls;
    std::vector<bool> misplaced = Misplaced(nowStops.tokens, proposedStops.tokens);
    auto rowOf = [&](int control) { return proposal.row[static_cast<size_t>(control)]; };
    auto neighbour = [&](const Stops& stops, int token, int step) {
        auto at = std::find(stops.tokens.begin(), stops.tokens.end(), token);
        if (at == stops.tokens.end())
            return -1;
        auto k = at - stops.tokens.begin() + step;
        return k >= 0 && static_cast<size_t>(k) < stops.controls.size() ? stops.controls[static_cast<size_t>(k)] : -1;
    };
    // A container the Tab key leaves and comes back to is told once, at the stop that comes back.
    std::vector<int> toldInContainer;
    for (size_t i = 0; i < form.controls.size(); ++i) {
        if (!form.controls[i].isContainer)
            continue;
        int container = static_cast<int>(i);
        int lastInside = -1;
        int outside = -1;
        for (int stop : now) {
            bool in = form.Inside(stop, container);
            if (in && outside >= 0) {
                OrderFinding finding;
                finding.kind = OrderFinding::Kind::OutOfContainer;
                finding.control = stop;
                finding.line = form.controls[static_cast<size_t>(stop)].Line();
                finding.message = QualifiedName(form, stop) + ": out of its container " + NameOf(form, container)
                    + ": Tab leaves it after " + NameOf(form, lastInside) + " for " + NameOf(form, outside)
                    + " and comes back here";
                review.findings.push_back(std::move(finding));
                toldInContainer.push_back(stop);
                break;
            }
            if (in)
                lastInside = stop;
            else if (lastInside >= 0 && outside < 0)
                outside = stop;
        }
    }
    for (size_t k = 0; k < now.size(); ++k) {
        if (!misplaced[k])
            continue;
        int control = now[k];
        if (std::find(toldInContainer.begin(), toldInContainer.end(), control) != toldInContainer.end())
            continue;
        int token = nowStops.tokens[k];
        int previous = k > 0 ? now[k - 1] : -1;
        int next = k + 1 < now.size() ? now[k + 1] : -1;
        int proposedPrevious = neighbour(proposedStops, token, -1);
        std::string where = "Tab reaches it " + (previous >= 0 ? "after " + NameOf(form, previous) : "first")
            + ", reading order " + (proposedPrevious >= 0 ? "after " + NameOf(form, proposedPrevious) : "first");
        if (previous == proposedPrevious) {
            // With the same neighbours on both sides, what moved is around it, not it.
            int proposedNext = neighbour(proposedStops, token, 1);
            if (next == proposedNext)
                continue;
            where = "Tab goes on from it to " + NameOf(form, next) + ", reading order to " + NameOf(form, proposedNext);
        }
        OrderFinding finding;
        finding.control = control;
        finding.line = form.controls[static_cast<size_t>(control)].Line();
        bool rowBroken = (previous >= 0 && rowOf(previous) > rowOf(control)) || (next >= 0 && rowOf(next) < rowOf(control));
        finding.kind = rowBroken ? OrderFinding::Kind::OutOfRow : OrderFinding::Kind::InRow;
        finding.message = QualifiedName(form, control) + (rowBroken ? ": out of its row: " : ": out of order in its row: ") + where;
        review.findings.push_back(std::move(finding));
    }
    std::stable_sort(review.findings.begin(), review.findings.end(),
        [](const OrderFinding& a, const OrderFinding& b) { return a.line < b.line; });
    return review;
}

std::expected<std::string, FactsProblem> RenumberedBytes(
    std::string_view bytes, const FormFacts& form, const std::vector<int32_t>& proposed)
{
    ::forms::Result<::forms::FormFile> parsed = ::forms::FormFile::Parse(bytes, form.file);
    if (!parsed)
        return std::unexpected(FactsProblem {form.file, parsed.error().line, "expected " + parsed.error().expected});
    std::vector<::forms::Block*> blocks;
    auto walk = [&](auto& self, ::forms::Block& block) -> void {
        for (::forms::Block* child : block.Children()) {
            blocks.push_back(child);
            self(self, *child);
        }
    };
    if (::forms::Block* root = parsed->Root())
        walk(walk, *root);
    if (blocks.size() != form.controls.size() || proposed.size() != form.controls.size())
        return std::unexpected(FactsProblem {form.file, 0, "changed since it was read"});
    for (size_t i = 0; i < blocks.size(); ++i) {
        const FormControl& c = form.controls[i];
        if (blocks[i]->Name() != c.name)
            return std::unexpected(FactsProblem {form.file, c.beginLine, "changed since it was read"});
        // A control that lists no TabIndex has the index 0; where it needs another, its line is
        // added where the IDE writes it.
        if (proposed[i] >= 0 && proposed[i] != c.tabIndex)
            blocks[i]->SetProperty("TabIndex", std::to_string(proposed[i]));
    }
    return parsed->Write();
}

} // namespace apps::formfacts
