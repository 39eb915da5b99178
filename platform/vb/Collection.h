// The runtime's Collection: 1-based, items optionally keyed, keys compared without regard to case.
#pragma once

#include "platform/vb/Dispatch.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vb {

class Collection : public Object {
    struct Entry {
        Variant item;
        std::string key; // as given; empty when the item has no key
    };

public:
    // Adds an item, optionally under a key (Empty, Missing or "" means none), before or after an
    // existing item named by its 1-based index or its key. A key already present is error 457;
    // an unknown before/after item, or both given, is error 5.
    Expected<void> Add(Variant item, const Variant& key = {}, const Variant& before = {}, const Variant& after = {});

    // The item at a 1-based index or under a key; a bad index or an unknown key is error 5.
    Expected<Variant> Item(const Variant& indexOrKey) const;
    Expected<void> Remove(const Variant& indexOrKey);
    int32_t Count() const { return static_cast<int32_t>(m_entries.size()); }
    bool HasKey(std::string_view key) const;

    // Automation access: Add, Item (also the default member ""), Remove, Count.
    CallResult Invoke(std::string_view member, CallKind kind, std::span<Arg> args) override;

    // Iteration in order, as For Each walks the collection.
    class Iterator {
    public:
        using value_type = Variant;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(std::vector<std::unique_ptr<Entry>>::const_iterator at) : m_at(at) { }
        const Variant& operator*() const { return (*m_at)->item; }
        const Variant* operator->() const { return &(*m_at)->item; }
        Iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_at == other.m_at; }

    private:
        std::vector<std::unique_ptr<Entry>>::const_iterator m_at;
    };
    Iterator begin() const { return Iterator(m_entries.begin()); }
    Iterator end() const { return Iterator(m_entries.end()); }

private:
    // The 0-based position of the item named by index or key, or error 5.
    Expected<size_t> Find(const Variant& indexOrKey) const;

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<std::string, Entry*> m_byKey; // keys in upper case
};

} // namespace vb
