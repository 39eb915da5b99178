// The runtime's Collection.
#include "platform/vb/Collection.h"

#include "platform/vb/Strings.h"

#include <algorithm>

namespace vb {

namespace {

bool NotGiven(const Variant& v)
{
    // Empty and Missing both mean the optional argument was left out, and Empty is what Invoke
    // supplies for arguments the caller did not pass.
    return v.IsEmpty() || v.IsMissing();
}

} // namespace

bool Collection::HasKey(std::string_view key) const
{
    // Keys are folded to upper case on both sides, so "Name" and "NAME" are the same key.
    return m_byKey.contains(UCase(key));
}

Expected<size_t> Collection::Find(const Variant& indexOrKey) const
{
    // A String is always a key, never an index: "2" looks for the key "2", not for the second
    // item.
    if (indexOrKey.Type() == VarType::String) {
        auto found = m_byKey.find(UCase(indexOrKey.RawString()));
        if (found == m_byKey.end())
            return std::unexpected(MakeError(5));
        // The map points at the entry, not at its position, so the position comes from a linear
        // scan; positions shift on every insert and removal, while the pointers stay valid because
        // entries live behind unique pointers.
        auto at = std::find_if(m_entries.begin(), m_entries.end(),
            [entry = found->second](const std::unique_ptr<Entry>& e) { return e.get() == entry; });
        return static_cast<size_t>(at - m_entries.begin());
    }
    // Any other type is converted to a Long, and a failed conversion's error is passed on as it
    // is; the 1-based index 1..Count becomes 0-based, so index 1 gives 0.
    auto index = indexOrKey.ToLong();
    if (!index)
        return std::unexpected(index.error());
    if (*index < 1 || *index > Count())
        return std::unexpected(MakeError(5));
    return static_cast<size_t>(*index - 1);
}

Expected<void> Collection::Add(Variant item, const Variant& key, const Variant& before, const Variant& after)
{
    std::string keyText;
    // A non-string key is converted to text, so a key of 5 is stored as "5"; text that comes out
    // empty means no key.
    if (!NotGiven(key)) {
        auto text = key.ToString();
        if (!text)
            return std::unexpected(text.error());
        keyText = std::move(*text);
    }
    std::string folded = UCase(keyText);
    // The duplicate check uses the folded key, so adding "a" after "A" is error 457.
    if (!keyText.empty() && m_byKey.contains(folded))
        return std::unexpected(MakeError(457));

    size_t position = m_entries.size();
    bool hasBefore = !NotGiven(before);
    bool hasAfter = !NotGiven(after);
    // Every check runs before anything changes, so a failed Add leaves the collection as it was.
    if (hasBefore && hasAfter)
        return std::unexpected(MakeError(5));
    if (hasBefore || hasAfter) {
        auto found = Find(hasBefore ? before : after);
        if (!found)
            return std::unexpected(found.error());
        // Before puts the item at the named item's position, after puts it one past: with three
        // items, an after of 3 gives position 3, the end.
        position = *found + (hasAfter ? 1 : 0);
    }

    auto entry = std::make_unique<Entry>(Entry {std::move(item), keyText});
    if (!keyText.empty())
        m_byKey.emplace(std::move(folded), entry.get());
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(position), std::move(entry));
    return {};
}

Expected<Variant> Collection::Item(const Variant& indexOrKey) const
{
    if (indexOrKey.Type() == VarType::String) {
        auto found = m_byKey.find(UCase(indexOrKey.RawString()));
        if (found == m_byKey.end())
            return std::unexpected(MakeError(5));
        return found->second->item;
    }
    auto position = Find(indexOrKey);
    if (!position)
        return std::unexpected(position.error());
    return m_entries[*position]->item;
}

Expected<void> Collection::Remove(const Variant& indexOrKey)
{
    auto position = Find(indexOrKey);
    if (!position)
        return std::unexpected(position.error());
    // The key is a reference into the entry, so its map entry must be erased before the entry
    // itself is destroyed.
    const std::string& key = m_entries[*position]->key;
    if (!key.empty())
        m_byKey.erase(UCase(key));
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(*position));
    return {};
}

CallResult Collection::Invoke(std::string_view member, CallKind kind, std::span<Arg> args)
{
    // Member names match without regard to case, so "add" and "ADD" both reach Add.
    auto is = [member](std::string_view name) { return StrComp(member, name, CompareMethod::Text) == 0; };
    // Arguments past the end come back Empty, which Add takes as not given.
    auto argument = [&args](size_t i) { return i < args.size() ? args[i].Value() : Variant(); };
    // No member can be assigned to; every property put is refused.
    if (kind == CallKind::PropertyPut)
        return CallResult::Status(CallStatus::MemberNotFound);
    if (is("Add")) {
        if (args.empty() || args.size() > 4)
            return CallResult::Status(CallStatus::BadArgCount);
        auto added = Add(argument(0), argument(1), argument(2), argument(3));
        // Failures are raised by their error number.
        return added ? CallResult::Success() : CallResult::Raise(added.error().number);
    }
    if (is("Item") || member.empty()) {
        if (args.size() != 1)
            return CallResult::Status(CallStatus::BadArgCount);
        auto item = Item(argument(0));
        return item ? CallResult::Success(std::move(*item)) : CallResult::Raise(item.error().number);
    }
    if (is("Remove")) {
        if (args.size() != 1)
            return CallResult::Status(CallStatus::BadArgCount);
        auto removed = Remove(argument(0));
        return removed ? CallResult::Success() : CallResult::Raise(removed.error().number);
    }
    if (is("Count")) {
        if (!args.empty())
            return CallResult::Status(CallStatus::BadArgCount);
        return CallResult::Success(Variant::Long(Count()));
    }
    return CallResult::Status(CallStatus::MemberNotFound);
}

} // namespace vb
