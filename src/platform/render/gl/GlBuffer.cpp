/*
 * Creates its GL buffer on the first upload and refills it on later ones, reallocating for static
 * data or when dynamic data outgrows the storage.
 */
#include "platform/render/gl/GlBuffer.h"

#include <GLES3/gl3.h>

namespace plat {
namespace {
GLenum target(GlBuffer::Kind k) {
    return k == GlBuffer::Kind::Indices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
}
} // namespace

GlBuffer::~GlBuffer() {
    GLuint id = m_name.release();
    if (id) glDeleteBuffers(1, &id);
}

void GlBuffer::upload(const void* data, size_t bytes, bool dynamic) {
    if (!m_name.valid()) {
        GLuint id = 0;
        glGenBuffers(1, &id);
        m_name = GlName(id);
        m_capacity = 0;
    }
    glBindBuffer(target(m_kind), m_name.id());
    // Growing reallocates; shrinking or same size rewrites in place so per-frame uploads stay cheap.
    if (bytes > m_capacity || !dynamic) {
        glBufferData(target(m_kind), static_cast<GLsizeiptr>(bytes), data,
                     dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        m_capacity = bytes;
    } else if (bytes > 0) {
        glBufferSubData(target(m_kind), 0, static_cast<GLsizeiptr>(bytes), data);
    }
    // A smaller dynamic upload leaves m_capacity alone: after 1000 bytes, uploads of 600 and then
    // 900 are both written in place, while size() follows the bytes in use.
    m_bytes = bytes;
}

void GlBuffer::bind() const {
    glBindBuffer(target(m_kind), m_name.id());
}

} // namespace plat
