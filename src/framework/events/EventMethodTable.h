#pragma once
#include <any>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "framework/events/EventArgument.h"
#include "framework/events/EventMarkers.h"

namespace pipette {

namespace detail {
template <class F>
struct MethodShape;
template <class C, class R, class... A>
struct MethodShape<R (C::*)(A...)> {
    static constexpr int arity = sizeof...(A);
    using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct MethodShape<R (C::*)(A...) const> : MethodShape<R (C::*)(A...)> {};
} // namespace detail

// The listener methods of a class with their markers, declared once in the class:
//
//   static void describeEvents(pipette::EventMethodTable<Shop>& t) {
//       t.method("OnCoinChanged", &Shop::OnCoinChanged, {EventName::CoinChanged})
//        .method("OnSkin", &Shop::OnSkin, {EventName::OnSkinChanged, EventName::ItemSelectChanged});
//   }
//
// EventManager::Register(owner) files every method listed with at least one marker. A method
// with one parameter receives the send's argument converted as EventArgument<T> does; methods
// with two or more parameters are listed (so the table mirrors the class) but never filed.
template <class T>
class EventMethodTable {
public:
    struct Method {
        std::string name;
        std::vector<GEventMethodAttribute> markers;
        int paramCount = 0;
        std::function<void(T&)> call0;
        std::function<void(T&, const std::any&)> call1;
    };

    template <class F>
    EventMethodTable& method(const std::string& name, F fn, std::vector<GEventMethodAttribute> markers) {
        Method m;
        m.name = name;
        m.markers = std::move(markers);
        m.paramCount = detail::MethodShape<F>::arity;
        if constexpr (detail::MethodShape<F>::arity == 0) {
            m.call0 = [fn](T& owner) { (owner.*fn)(); };
        } else if constexpr (detail::MethodShape<F>::arity == 1) {
            using A = std::tuple_element_t<0, typename detail::MethodShape<F>::Args>;
            m.call1 = [fn](T& owner, const std::any& a) { (owner.*fn)(EventArgument<std::decay_t<A>>(a)); };
        }
        m_methods.push_back(std::move(m));
        return *this;
    }

    const std::vector<Method>& methods() const { return m_methods; }

private:
    std::vector<Method> m_methods;
};

} // namespace pipette
