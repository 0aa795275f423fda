#pragma once
#include <memory>
#include <string>

#include "platform/runtime/Reflection.h"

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

// The codec's members are defined in FieldCodec.h, where classes are described.
template <class T> struct FieldCodec<Asset<T>> {
    static Json save(const Asset<T>& a);
    static void load(Asset<T>& a, const Json& j, FieldContext& ctx);
};

// For resource types with path(): a field may also hold the resource as a plain shared_ptr
// (code that passes clips and controllers around as such); content writes its path just the
// same. Declared per type next to the type:
//   template <> struct FieldCodec<std::shared_ptr<AudioClip>> : SharedResourceCodec<AudioClip> {};
template <class T>
struct SharedResourceCodec {
    static Json save(const std::shared_ptr<T>& r);
    static void load(std::shared_ptr<T>& r, const Json& j, FieldContext& ctx);
};

} // namespace plat
