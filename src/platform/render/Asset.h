#pragma once
#include <memory>
#include <string>

#include "platform/content/Resources.h"
#include "platform/runtime/FieldCodec.h"

namespace plat {

// A resource field: the content path and the loaded resource. Content writes the path as a
// string; a resource made in code has an empty path.
template <class T> struct Asset {
    std::string path;
    std::shared_ptr<T> value;

    Asset() = default;
    Asset(std::shared_ptr<T> v, std::string p = {}) : path(std::move(p)), value(std::move(v)) {}
    T* get() const { return value.get(); }
    T* operator->() const { return value.get(); }
    explicit operator bool() const { return value != nullptr; }
};

template <class T> struct FieldCodec<Asset<T>> {
    static Json save(const Asset<T>& a) { return a.path.empty() ? Json(nullptr) : Json(a.path); }
    static void load(Asset<T>& a, const Json& j, FieldContext& ctx) {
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
};

// For resource types with path(): a field may also hold the resource as a plain shared_ptr
// (code that passes clips and controllers around as such); content writes its path just the
// same. Declared per type next to the type:
//   template <> struct FieldCodec<std::shared_ptr<AudioClip>> : SharedResourceCodec<AudioClip> {};
template <class T>
struct SharedResourceCodec {
    static Json save(const std::shared_ptr<T>& r) { return r ? Json(r->path()) : Json(nullptr); }
    static void load(std::shared_ptr<T>& r, const Json& j, FieldContext& ctx) {
        Asset<T> a;
        FieldCodec<Asset<T>>::load(a, j, ctx);
        r = a.value;
    }
};

} // namespace plat
