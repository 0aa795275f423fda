#pragma once
#include <string>
#include <utility>

#include "framework/utils/Multicast.h"

namespace plat {
class KeyValueStore;
}

namespace pipette {

// The key-value store of the current engine, where every attribute value lives.
plat::KeyValueStore& AttrStore();

// What the four persisted attribute kinds share: the store key, the default used when the store
// has no entry, the value held in memory and the notification raised with each new value.
// Construction only remembers key and default; Init() of the concrete kind reads the store.
template <class T, class D = T>
class AttrValue {
public:
    std::string Name;
    D Default;
    Multicast<const T&> onChanged;

    AttrValue(const AttrValue&) = delete;
    AttrValue& operator=(const AttrValue&) = delete;

    const T& Value() const { return m_value; }
    // Tells the subscribers the current value again, without touching the store.
    void Refresh() { onChanged.Invoke(m_value); }

protected:
    AttrValue(std::string name, D defaultValue) : Name(std::move(name)), Default(std::move(defaultValue)) {}
    ~AttrValue() = default;

    T m_value{};
};

} // namespace pipette
