/*
 * Turns a component class's static describe() into a ClassInfo that code can use through a plain
 * Component reference. build() fills in the class name, base link and factory, then hands the
 * builder to T::describe, whose chained field() and method() calls add to the same m_info. Each
 * entry is a lambda that captures a member pointer and casts the Component to T, so the member's
 * type is erased while its codec is still picked at compile time.
 */
#pragma once
#include <type_traits>

#include "platform/base/Log.h"
#include "platform/runtime/AnimatedField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/FieldCodec.h"

namespace plat {

// Collects what a component class declares in its static describe(ClassBuilder<T>&).
template <class T>
class ClassBuilder {
public:
    static ClassInfo build() {
        ClassBuilder<T> b;
        b.m_info.name = T::staticClassName();
        // A class that names itself as Super is a root and gets no base link; the check also
        // avoids asking for its own info while that is being built.
        if constexpr (!std::is_same_v<typename T::Super, T>) b.m_info.base = &T::Super::staticClassInfo();
        // An abstract class keeps an empty factory, since new T() would not compile for it.
        if constexpr (!std::is_abstract_v<T>) b.m_info.create = [] { return std::unique_ptr<Component>(new T()); };
        T::describe(b);
        // A member of a local is not moved implicitly, so without std::move the whole info would
        // be copied.
        return std::move(b.m_info);
    }

    template <class V>
    ClassBuilder& field(const std::string& name, V T::*member) {
        FieldInfo f;
        f.name = name;
        // The cast is unchecked: the component passed in must really be a T.
        f.save = [member](const Component& c) { return FieldCodec<V>::save(static_cast<const T&>(c).*member); };
        f.load = [member](Component& c, const Json& j, FieldContext& ctx) {
            FieldCodec<V>::load(static_cast<T&>(c).*member, j, ctx);
        };
        f.animate = [member](Component& c, int index, float v) {
            return AnimatedField<V>::write(static_cast<T&>(c).*member, index, v);
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    // A named method: void() or void(const Json&) (animation events may pass an argument).
    ClassBuilder& method(const std::string& name, void (T::*fn)()) {
        m_info.methods[name] = {name, [fn](Component& c, const Json&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    ClassBuilder& method(const std::string& name, void (T::*fn)(const Json&)) {
        m_info.methods[name] = {name, [fn](Component& c, const Json& a) { (static_cast<T&>(c).*fn)(a); }};
        return *this;
    }
    template <class A>
    ClassBuilder& method(const std::string& name, void (T::*fn)(A)) {
        // Decaying A gives a local value even for a const reference parameter. A null argument
        // leaves it value-initialised, so an int method called without an argument receives 0. The
        // method itself runs outside the try, so its own exceptions still reach the caller.
        m_info.methods[name] = {name, [fn, name](Component& c, const Json& a) {
                                    using Arg = std::decay_t<A>;
                                    Arg v{};
                                    // The argument comes from content (button, animation event): a
                                    // wrong kind is bad data, so the call is skipped, not thrown.
                                    if (!a.is_null()) {
                                        try {
                                            v = a.get<Arg>();
                                        } catch (const Json::exception&) {
                                            Log::error("method " + name + " cannot take the argument " + a.dump());
                                            return;
                                        }
                                    }
                                    (static_cast<T&>(c).*fn)(v);
                                }};
        return *this;
    }

private:
    ClassInfo m_info;
};

} // namespace plat
