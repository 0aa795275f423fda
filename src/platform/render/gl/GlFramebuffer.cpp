#include "platform/render/gl/GlFramebuffer.h"

#include <GLES3/gl3.h>

#include "platform/base/Log.h"
#include "platform/render/gl/GlTexture.h"

namespace plat {

GlFramebuffer::~GlFramebuffer() {
    GLuint fb = m_name.release();
    if (fb) glDeleteFramebuffers(1, &fb);
    GLuint rb = m_depth.release();
    if (rb) glDeleteRenderbuffers(1, &rb);
}

bool GlFramebuffer::attach(const GlTexture& color, int face) {
    if (!m_name.valid()) {
        GLuint id = 0;
        glGenFramebuffers(1, &id);
        m_name = GlName(id);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_name.id());
    if (!m_depth.valid() || m_width != color.width() || m_height != color.height()) {
        GLuint old = m_depth.release();
        if (old) glDeleteRenderbuffers(1, &old);
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        m_depth = GlName(rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, color.width(), color.height());
        m_width = color.width();
        m_height = color.height();
    }
    GLenum target = face < 0 ? GL_TEXTURE_2D : static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, color.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth.id());
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::error("render target " + std::to_string(color.width()) + "x" + std::to_string(color.height()) +
                   " is incomplete (status " + std::to_string(status) + ")");
        return false;
    }
    return true;
}

void GlFramebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_name.id());
}

void GlFramebuffer::bindRead() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_name.id());
}
void GlFramebuffer::bindDraw() const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_name.id());
}

void GlFramebuffer::bindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> GlFramebuffer::readPixels(int x, int y, int width, int height) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (out.empty()) return out;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

} // namespace plat
