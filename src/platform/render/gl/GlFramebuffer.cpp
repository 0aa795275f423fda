/*
 * Draws into textures through framebuffers that own a matching depth buffer, and wraps the
 * viewport, scissor, clear and readback calls for whatever framebuffer is bound. The shared
 * s_limit can confine drawing on the screen to one rectangle: clip() is then cut down to it, and
 * unclip() falls back to it instead of turning the scissor off. This works only while
 * s_limit.screenBound follows the real binding, so framebuffers have to be bound through these
 * methods.
 */
#include "platform/render/gl/GlFramebuffer.h"

#include <GLES3/gl3.h>
#include <algorithm>

#include "platform/base/Log.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlTexture.h"

namespace plat {
namespace {
// A limit set while a texture target is bound is only stored and takes effect at the next
// bindScreen(). screenBound starts true because a new context has framebuffer 0 bound.
struct ScreenLimit {
    bool on = false;
    bool screenBound = true;
    int x = 0, y = 0, width = 0, height = 0;
};
ScreenLimit s_limit;

bool limited() {
    return s_limit.on && s_limit.screenBound;
}
} // namespace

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
    s_limit.screenBound = false;
    // The depth buffer is kept while the size stays the same, for example across the six faces of
    // a cube map. Its old depths stay too until they are cleared.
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
    // GL numbers the cube faces in a row from positive X, so face 2 is positive Y; a negative face
    // means a plain 2D texture.
    GLenum target = face < 0 ? GL_TEXTURE_2D : static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, color.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth.id());
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::error("render target " + std::to_string(color.width()) + "x" + std::to_string(color.height()) +
                   " is incomplete (status " + std::to_string(status) + ")");
        return false;
    }
    glViewport(0, 0, m_width, m_height);
    return true;
}

void GlFramebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_name.id());
    s_limit.screenBound = false;
    glViewport(0, 0, m_width, m_height);
}

// Leaves this framebuffer bound for reading, the target for drawing, and the scissor off. bind()
// or bindScreen() makes both bindings the same again.
bool GlFramebuffer::copyTo(const GlFramebuffer& target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_name.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.m_name.id());
    s_limit.screenBound = false;
    glDisable(GL_SCISSOR_TEST); // copies are clipped too
    bool same = m_width == target.m_width && m_height == target.m_height;
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, target.m_width, target.m_height, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    return !GlContext::checkError("render texture copy");
}

void GlFramebuffer::bindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Set before unclip(), which reads it through limited().
    s_limit.screenBound = true;
    if (s_limit.on) unclip();
}

void GlFramebuffer::viewport(int x, int y, int width, int height) {
    glViewport(x, y, width, height);
}

void GlFramebuffer::clip(int x, int y, int width, int height) {
    if (limited()) {
        // The far edges are taken before x and y move. With a limit from x 100 to 300, a clip at
        // 50 of width 100 ends at 150, so x becomes 100 and width 50. A clip that misses the limit
        // ends up with size 0 and shows nothing.
        int x1 = std::min(x + width, s_limit.x + s_limit.width), y1 = std::min(y + height, s_limit.y + s_limit.height);
        x = std::max(x, s_limit.x);
        y = std::max(y, s_limit.y);
        width = std::max(0, x1 - x);
        height = std::max(0, y1 - y);
    }
    glScissor(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
}

void GlFramebuffer::unclip() {
    if (limited()) {
        glScissor(s_limit.x, s_limit.y, s_limit.width, s_limit.height);
        glEnable(GL_SCISSOR_TEST);
        return;
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlFramebuffer::limitScreen(int x, int y, int width, int height) {
    s_limit.on = true;
    s_limit.x = x;
    s_limit.y = y;
    s_limit.width = width;
    s_limit.height = height;
    if (s_limit.screenBound) unclip();
}

void GlFramebuffer::unlimitScreen() {
    // Asked before the limit goes off, as limited() would be false afterwards. With a texture
    // target bound, its scissor is left as it is.
    bool was = limited();
    s_limit.on = false;
    if (was) unclip();
}

void GlFramebuffer::clear(bool color, const glm::vec4& clearColor, bool depth) {
    GLbitfield bits = 0;
    if (color) {
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        // glClear obeys the write masks, so they are opened first and stay open. GlDrawState does
        // not learn of this, so clear before its begin methods rather than between its setters.
        // The current scissor confines the clear as well.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

// Rows come bottom first at 4 bytes a pixel: a 2x3 area gives 24 bytes, and its top row starts at
// byte 16. An area of zero size returns empty without calling GL.
std::vector<uint8_t> GlFramebuffer::readPixels(int x, int y, int width, int height) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (out.empty()) return out;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

} // namespace plat
