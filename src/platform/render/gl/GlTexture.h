#pragma once
#include <cstdint>

#include "platform/render/gl/GlName.h"

namespace plat {

// One GL texture: a 2D image (RGBA8 or single-channel R8) or a cube of six square RGBA8 faces.
class GlTexture {
public:
    enum class Format { Rgba8, R8 };
    GlTexture() = default;
    ~GlTexture();
    GlTexture(GlTexture&&) = default;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Rows bottom to top; null pixels leave the image undefined (render targets).
    void create2D(int width, int height, Format format, const uint8_t* pixels, bool smooth, bool repeat,
                  bool mipmaps = false);
    void update2D(int x, int y, int width, int height, const uint8_t* pixels); // same format
    // Every face filled from `facePixels` (size x size RGBA) when given.
    void createCube(int size, const uint8_t* facePixels = nullptr);
    void bind(int unit) const;
    unsigned id() const { return m_name.id(); }
    bool valid() const { return m_name.valid(); }
    bool isCube() const { return m_cube; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    void make();
    GlName m_name;
    Format m_format = Format::Rgba8;
    int m_width = 0;
    int m_height = 0;
    bool m_cube = false;
};

} // namespace plat
