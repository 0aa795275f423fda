#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/runtime/Handle.h"

namespace pipette {

// A multicast notification: callbacks run in subscription order. Add returns an id for Remove.
// A callback added with an owner's life token (a component's token()) is dropped once the owner
// is destroyed, so a screen that forgets to unsubscribe is never called after its death.
// Callbacks may add or remove subscribers while a notification runs: the walk goes over the list
// as it was when the notification started and skips entries removed in the meantime.
template <class... Args>
class Multicast {
public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback callback, std::weak_ptr<plat::LifeToken> owner = {}) {
        auto e = std::make_shared<Entry>();
        e->id = ++m_nextId;
        e->callback = std::move(callback);
        e->owner = std::move(owner);
        e->hasOwner = !e->owner.expired();
        m_entries.push_back(std::move(e));
        return m_nextId;
    }

    void Remove(int id) {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i]->id == id) {
                m_entries[i]->removed = true;
                m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    void Clear() {
        for (auto& e : m_entries) e->removed = true;
        m_entries.clear();
    }

    bool HasSubscribers() const {
        for (const auto& e : m_entries)
            if (e->live()) return true;
        return false;
    }
    int Count() const { return static_cast<int>(m_entries.size()); }

    void Invoke(Args... args) {
        if (m_entries.empty()) return;
        std::vector<std::shared_ptr<Entry>> snapshot = m_entries;
        bool sweep = false;
        for (const auto& e : snapshot) {
            if (e->removed) continue;
            if (!e->live()) {
                sweep = true;
                continue;
            }
            e->callback(args...);
        }
        if (sweep) Sweep();
    }

private:
    struct Entry {
        int id = 0;
        Callback callback;
        std::weak_ptr<plat::LifeToken> owner;
        bool hasOwner = false;
        bool removed = false;
        bool live() const {
            if (removed) return false;
            if (!hasOwner) return true;
            auto t = owner.lock();
            return t && t->alive;
        }
    };

    void Sweep() {
        std::vector<std::shared_ptr<Entry>> kept;
        for (auto& e : m_entries)
            if (e->live())
                kept.push_back(e);
            else
                e->removed = true;
        m_entries.swap(kept);
    }

    std::vector<std::shared_ptr<Entry>> m_entries;
    int m_nextId = 0;
};

} // namespace pipette
