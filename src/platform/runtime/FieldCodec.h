#pragma once
// How each kind of declared field is read from content JSON and written into state dumps.
// Colours and vectors are arrays of numbers; references are {"ref": "Child/Leaf"} (relative to
// the tree's root, "" for the root itself) with an optional "component": "TypeName"; resources
// are their path as a string.
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/content/Resources.h"
#include "platform/render/Asset.h"
#include "platform/runtime/FieldContext.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/SceneObject.h"

namespace plat {

class SceneObject;
class Component;

// Whether a JSON number can become a T without wrapping around (or, for a fraction, without
// undefined behaviour: it is cut towards zero and must fit then).
template <class T>
bool numberFits(const Json& j) {
    if constexpr (std::is_floating_point_v<T>) {
        return true;
    } else {
        using Limits = std::numeric_limits<T>;
        if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
        if (j.is_number_integer()) {
            auto i = j.get<int64_t>();
            if constexpr (std::is_signed_v<T>)
                return i >= static_cast<int64_t>(Limits::min()) && i <= static_cast<int64_t>(Limits::max());
            else
                return i >= 0 && static_cast<uint64_t>(i) <= static_cast<uint64_t>(Limits::max());
        }
        double t = std::trunc(j.get<double>());
        double top = std::ldexp(1.0, Limits::digits); // one past max, exact in a double
        return t < top && (std::is_signed_v<T> ? t >= -top : t >= 0.0);
    }
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static Json save(const T& v) { return v; }
    static void load(T& v, const Json& j, FieldContext& ctx) {
        if (!j.is_number())
            ctx.error("expected a number");
        else if (!numberFits<T>(j))
            ctx.error("the number " + j.dump() + " is out of range");
        else
            v = j.get<T>();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static Json save(const T& v) { return static_cast<int>(v); }
    static void load(T& v, const Json& j, FieldContext& ctx) {
        if (j.is_number_integer())
            v = static_cast<T>(j.get<int>());
        else
            ctx.error("expected an integer");
    }
};

template <>
struct FieldCodec<bool> {
    static Json save(const bool& v) { return v; }
    static void load(bool& v, const Json& j, FieldContext& ctx) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number())
            v = j.get<double>() != 0.0;
        else
            ctx.error("expected a bool");
    }
};

template <>
struct FieldCodec<std::string> {
    static Json save(const std::string& v) { return v; }
    static void load(std::string& v, const Json& j, FieldContext& ctx) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            ctx.error("expected a string");
    }
};

template <int N>
struct VecCodec {
    template <class V>
    static Json save(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    template <class V>
    static void load(V& v, const Json& j, FieldContext& ctx) {
        if (!j.is_array() || j.size() < static_cast<size_t>(N == 4 ? 3 : N)) {
            ctx.error("expected an array of " + std::to_string(N) + " numbers");
            return;
        }
        for (int i = 0; i < N && i < static_cast<int>(j.size()); ++i)
            if (j[i].is_number()) v[i] = j[i].get<float>();
        if (N == 4 && j.size() == 3) v[3] = 1.0f; // colours may omit alpha
    }
};
template <>
struct FieldCodec<glm::vec2> : VecCodec<2> {};
template <>
struct FieldCodec<glm::vec3> : VecCodec<3> {};
template <>
struct FieldCodec<glm::vec4> : VecCodec<4> {};

template <class T>
struct FieldCodec<std::vector<T>> {
    static Json save(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(FieldCodec<T>::save(e));
        return a;
    }
    static void load(std::vector<T>& v, const Json& j, FieldContext& ctx) {
        if (!j.is_array()) {
            ctx.error("expected an array");
            return;
        }
        // The vector is sized first so deferred element references point at stable storage.
        v.assign(j.size(), T{});
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::load(v[i], j[i], ctx);
    }
};

// References to objects and components of the same tree.
Json saveObjectRef(const SceneObject* target);
void loadObjectRef(const Json& j, FieldContext& ctx, std::function<void(SceneObject*)> assign);
Component* componentOn(SceneObject* object, const ClassInfo& type);
// Out of line: one copy of the message code, not one per component type.
void missingComponentError(FieldContext& ctx, const char* typeName, const Json& reference);

template <>
struct FieldCodec<Handle<SceneObject>> {
    static Json save(const Handle<SceneObject>& h) { return saveObjectRef(h.get()); }
    static void load(Handle<SceneObject>& h, const Json& j, FieldContext& ctx);
};

template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static Json save(const Handle<T>& h) {
        T* c = h.get();
        if (!c) return nullptr;
        Json j = saveObjectRef(&c->object());
        j["component"] = c->typeName();
        return j;
    }
    static void load(Handle<T>& h, const Json& j, FieldContext& ctx) {
        loadObjectRef(j, ctx, [&h, &ctx, j](SceneObject* o) {
            if (!o) return;
            Component* c = componentOn(o, T::staticClassInfo());
            if (!c) {
                missingComponentError(ctx, T::staticClassName(), j);
                return;
            }
            h = c->template handle<T>();
        });
    }
};

// Resource fields (see Asset.h): the content path as a string, loaded through the context.
template <class T>
Json FieldCodec<Asset<T>>::save(const Asset<T>& a) {
    return a.path.empty() ? Json(nullptr) : Json(a.path);
}

template <class T>
void FieldCodec<Asset<T>>::load(Asset<T>& a, const Json& j, FieldContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        a = Asset<T>();
        return;
    }
    if (!j.is_string()) {
        ctx.error("expected a resource path");
        return;
    }
    if (!ctx.resources()) {
        ctx.error("no resources to load " + j.get<std::string>());
        return;
    }
    a.path = j.get<std::string>();
    a.value = ctx.resources()->load<T>(a.path);
}

template <class T>
Json SharedResourceCodec<T>::save(const std::shared_ptr<T>& r) {
    return r ? Json(r->path()) : Json(nullptr);
}

template <class T>
void SharedResourceCodec<T>::load(std::shared_ptr<T>& r, const Json& j, FieldContext& ctx) {
    Asset<T> a;
    FieldCodec<Asset<T>>::load(a, j, ctx);
    r = a.value;
}

} // namespace plat
