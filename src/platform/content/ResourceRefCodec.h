#pragma once
// Fields that hold a loaded resource (an audio clip, an animation controller...) are written in
// content as the resource's path and loaded through the tree's resource loader:
//   template <> struct FieldCodec<std::shared_ptr<AudioClip>> : ResourceRefCodec<AudioClip> {};
// The resource type needs path() besides what Resources asks of it.
#include <memory>
#include <string>

#include "platform/content/Resources.h"
#include "platform/core/FieldContext.h"
#include "platform/core/Reflection.h"

namespace plat {

template <class T>
struct ResourceRefCodec {
    static Json save(const std::shared_ptr<T>& r) { return r ? Json(r->path()) : Json(nullptr); }
    static void load(std::shared_ptr<T>& r, const Json& j, FieldContext& ctx) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            r = nullptr;
            return;
        }
        if (!j.is_string()) {
            ctx.error("expected a resource path");
            return;
        }
        if (!ctx.resources()) {
            ctx.error("no resource loader for " + j.get<std::string>());
            return;
        }
        r = ctx.resources()->template load<T>(j.get<std::string>());
        if (!r) ctx.error("missing resource " + j.get<std::string>());
    }
};

} // namespace plat
