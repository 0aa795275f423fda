/*
 * Loads an image file into memory and turns it into a GL texture when gpuTexture is first asked
 * for it.
 */
#include "platform/render/Texture.h"

#include "platform/render/gl/GlContext.h"

namespace plat {

Texture::Texture(Image image, bool smooth, bool repeat)
    : m_image(std::move(image)), m_smooth(smooth), m_repeat(repeat) {}

std::shared_ptr<Texture> Texture::loadResource(Resources&, const std::string&, const std::string& file) {
    auto img = Image::readFile(file);
    if (!img) return nullptr;
    return std::make_shared<Texture>(std::move(*img));
}

GlTexture* Texture::gpuTexture() {
    // Without a live context or any pixels there is nothing to upload, and callers get null.
    if (!GlContext::alive() || m_image.empty()) return nullptr;
    if (!m_gl.valid())
        m_gl.create2D(m_image.width(), m_image.height(), GlTexture::Format::Rgba8, m_image.data(), m_smooth,
                      m_repeat, true);
    return &m_gl;
}

} // namespace plat
