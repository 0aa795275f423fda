/*
 * Records in a vertex array object how buffers feed the shader's attribute slots, and issues
 * indexed triangle draws from it. bind() comes first, since the attribute, index and draw calls
 * act on whichever array is bound.
 */
#include "platform/render/gl/GlVertexArray.h"

#include <GLES3/gl3.h>

#include "platform/render/gl/GlBuffer.h"

namespace plat {

GlVertexArray::~GlVertexArray() {
    GLuint id = m_name.release();
    if (id) glDeleteVertexArrays(1, &id);
}

void GlVertexArray::bind() {
    // A new object starts empty, so attributes and indices must be set again after it is made.
    if (!m_name.valid()) {
        GLuint id = 0;
        glGenVertexArrays(1, &id);
        m_name = GlName(id);
    }
    glBindVertexArray(m_name.id());
}

void GlVertexArray::unbind() {
    glBindVertexArray(0);
}

void GlVertexArray::attribute(GlBuffer& buffer, unsigned slot, int components, size_t stride, size_t offset,
                              bool instanced) {
    // The pointer call records the vertex buffer bound at that moment, so the bind must precede
    // it.
    buffer.bind();
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    // Divisor 1 advances the attribute once per instance, 0 once per vertex.
    glVertexAttribDivisor(slot, instanced ? 1 : 0);
}

void GlVertexArray::attributeBytes(GlBuffer& buffer, unsigned slot, int components, size_t stride, size_t offset) {
    buffer.bind();
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, components, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(slot, 0);
}

// The index buffer binding belongs to the bound array, so later draws find it without binding it
// again.
void GlVertexArray::indices(GlBuffer& buffer) {
    buffer.bind();
}

void GlVertexArray::drawTriangles(int indexCount) const {
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlVertexArray::drawTrianglesInstanced(int indexCount, int instances) const {
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, instances);
}

void GlVertexArray::drawTriangles16(int indexCount, size_t firstIndex) const {
    // GL takes a byte offset: firstIndex 6 starts at byte 12.
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(GLushort)));
}

} // namespace plat
