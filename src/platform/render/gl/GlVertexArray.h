#pragma once
#include <cstddef>

#include "platform/render/gl/GlName.h"

namespace plat {

class GlBuffer;

// Attribute slots shared by every shader in content/Shaders (bound before linking).
enum VertexSlot : unsigned {
    SlotPosition = 0,  // a_position
    SlotNormal = 1,    // a_normal
    SlotUv = 2,        // a_uv
    SlotTangent = 3,   // a_tangent
    SlotColor = 4,     // a_color (UI vertices)
    SlotInstanceA = 5, // i_posSize (particles: centre xyz, size w)
    SlotInstanceB = 6, // i_color
    SlotExtra = 7,     // a_extra (UI: position in the element and its half size)
    SlotShape = 8,     // a_shape (UI: corner radius, kind, fill parameters)
    SlotCount = 9
};

// A vertex array object: which buffers feed which attribute slots, and the index buffer.
class GlVertexArray {
public:
    GlVertexArray() = default;
    ~GlVertexArray();
    GlVertexArray(GlVertexArray&&) = default;
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    // Creates the object when needed (or again after a context change) and binds it.
    void bind();
    static void unbind();
    bool valid() const { return m_name.valid(); }
    // With the array bound: float attribute `slot` with `components` floats at `offset` bytes
    // into every `stride`-byte record of `buffer`; per-instance when `instanced`.
    void attribute(GlBuffer& buffer, unsigned slot, int components, size_t stride, size_t offset,
                   bool instanced = false);
    // The same for `components` unsigned bytes each read as 0..1 (packed RGBA colours).
    void attributeBytes(GlBuffer& buffer, unsigned slot, int components, size_t stride, size_t offset);
    void indices(GlBuffer& buffer);
    // With the array bound: the triangles of its first `indexCount` indices, once or as
    // `instances` copies (none when zero).
    void drawTriangles(int indexCount) const;
    void drawTrianglesInstanced(int indexCount, int instances) const;
    // The triangles of `indexCount` 16-bit indices from index `firstIndex` on.
    void drawTriangles16(int indexCount, size_t firstIndex) const;

private:
    GlName m_name;
};

} // namespace plat
