#pragma once
#include <utility>

#include "platform/render/gl/GlContext.h"

namespace plat {

// The name of one GL object and the context it belongs to. Move-only; the owner supplies the
// delete call, which only runs while that context is still alive.
class GlName {
public:
    GlName() = default;
    explicit GlName(unsigned id) : m_id(id), m_generation(GlContext::generation()) {}
    GlName(GlName&& o) noexcept : m_id(o.m_id), m_generation(o.m_generation) { o.m_id = 0; }
    GlName& operator=(GlName&& o) noexcept {
        std::swap(m_id, o.m_id);
        std::swap(m_generation, o.m_generation);
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    unsigned id() const { return valid() ? m_id : 0; }
    // Made in the context that is current now.
    bool valid() const { return m_id != 0 && GlContext::alive() && m_generation == GlContext::generation(); }
    // The id to delete, or 0 when the object's context is gone; forgets the id either way.
    unsigned release() {
        unsigned id = valid() ? m_id : 0;
        m_id = 0;
        return id;
    }

private:
    unsigned m_id = 0;
    unsigned m_generation = 0;
};

} // namespace plat
