#pragma once
#include <cstddef>

#include "platform/render/gl/GlName.h"

namespace plat {

// One GL buffer object (vertices, indices or per-instance data).
class GlBuffer {
public:
    enum class Kind { Vertices, Indices };
    explicit GlBuffer(Kind kind) : m_kind(kind) {}
    ~GlBuffer();
    GlBuffer(GlBuffer&&) = default;
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;

    // Replaces the contents; dynamic buffers are rewritten often (morphs, particles, UI batches).
    void upload(const void* data, size_t bytes, bool dynamic = false);
    void bind() const;
    bool valid() const { return m_name.valid(); }
    size_t size() const { return m_bytes; }

private:
    Kind m_kind;
    GlName m_name;
    size_t m_bytes = 0;
    size_t m_capacity = 0;
};

} // namespace plat
