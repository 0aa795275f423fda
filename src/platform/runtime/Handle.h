#pragma once
#include <memory>

namespace plat {

// Every scene object and component owns a life token; handles keep a weak reference to it, so a
// handle reads empty as soon as its target is destroyed (marked, not only freed at frame end).
struct LifeToken {
    bool alive = true;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target, const std::shared_ptr<LifeToken>& token) : m_ptr(target), m_token(token) {}
    template <class U>
    Handle(const Handle<U>& other) : m_ptr(other.m_ptr), m_token(other.m_token) {}

    T* get() const {
        auto t = m_token.lock();
        return (t && t->alive) ? m_ptr : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        m_ptr = nullptr;
        m_token.reset();
    }

    template <class U>
    friend class Handle;
    template <class U, class V>
    friend Handle<U> handleCast(const Handle<V>& h);

private:
    T* m_ptr = nullptr;
    std::weak_ptr<LifeToken> m_token;
};

template <class U, class V>
Handle<U> handleCast(const Handle<V>& h) {
    U* p = dynamic_cast<U*>(h.get());
    Handle<U> out;
    if (p) {
        out.m_ptr = p;
        out.m_token = h.m_token;
    }
    return out;
}

} // namespace plat
