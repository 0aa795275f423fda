/*
 * Creates, refills and binds 2D and cube textures. Both create calls go through make(), which
 * replaces any earlier object, then upload the pixels and set filters and wrapping. Creating and
 * updating bind the texture on whichever unit is active, displacing what was bound there for the
 * same target.
 */
#include "platform/render/gl/GlTexture.h"

#include <GLES3/gl3.h>

namespace plat {

GlTexture::~GlTexture() {
    GLuint id = m_name.release();
    if (id) glDeleteTextures(1, &id);
}

// Starts from a fresh name, so no size or parameter of the earlier image carries over; ids taken
// from id() before are stale.
void GlTexture::make() {
    GLuint old = m_name.release();
    if (old) glDeleteTextures(1, &old);
    GLuint id = 0;
    glGenTextures(1, &id);
    m_name = GlName(id);
}

void GlTexture::create2D(int width, int height, Format format, const uint8_t* pixels, bool smooth,
                         bool repeat, bool mipmaps) {
    make();
    m_cube = false;
    m_format = format;
    m_width = width;
    m_height = height;
    glBindTexture(GL_TEXTURE_2D, m_name.id());
    // Rows are tightly packed. Under GL's default alignment of 4, an R8 image 5 pixels wide would
    // be read as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum internal = format == Format::R8 ? GL_R8 : GL_RGBA8;
    GLenum fmt = format == Format::R8 ? GL_RED : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, fmt, GL_UNSIGNED_BYTE,
                 pixels);
    GLint mag = smooth ? GL_LINEAR : GL_NEAREST;
    // Without mipmaps the filter must not be a mipmap one, or GL treats the texture as incomplete.
    GLint min = mipmaps ? (smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlTexture::update2D(int x, int y, int width, int height, const uint8_t* pixels) {
    // Does nothing before creation, after the context is lost, or for a cube.
    if (!m_name.valid() || m_cube) return;
    glBindTexture(GL_TEXTURE_2D, m_name.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, m_format == Format::R8 ? GL_RED : GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels);
}

void GlTexture::createCube(int size, const uint8_t* facePixels) {
    make();
    m_cube = true;
    m_format = Format::Rgba8;
    m_width = m_height = size;
    glBindTexture(GL_TEXTURE_CUBE_MAP, m_name.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The six face targets are consecutive, so face 3 is negative Y.
    for (int face = 0; face < 6; ++face)
        glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGBA8, size, size, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, facePixels);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
}

// Leaves `unit` active. An invalid texture binds 0, clearing the unit for that target.
void GlTexture::bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(m_cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, m_name.id());
}

} // namespace plat
