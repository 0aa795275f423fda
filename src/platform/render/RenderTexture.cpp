#include "platform/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/render/gl/GlContext.h"

namespace plat {
namespace {
// Clearing, reading or copying a texture (or making it on first use in the middle of another
// target's draws) leaves whatever target was bound as it was.
class KeepTarget {
public:
    KeepTarget() {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_framebuffer);
        glGetIntegerv(GL_VIEWPORT, m_viewport);
        m_scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    ~KeepTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_framebuffer));
        glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
        if (m_scissor)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
    }
    KeepTarget(const KeepTarget&) = delete;
    KeepTarget& operator=(const KeepTarget&) = delete;

private:
    GLint m_framebuffer = 0;
    GLint m_viewport[4] = {0, 0, 0, 0};
    GLboolean m_scissor = GL_FALSE;
};
} // namespace

RenderTexture::RenderTexture(int width, int height)
    : m_width(std::clamp(width, 1, 8192)), m_height(std::clamp(height, 1, 8192)) {
    if (width != m_width || height != m_height)
        Log::error("render texture size " + std::to_string(width) + "x" + std::to_string(height) +
                   " clamped");
}

std::shared_ptr<RenderTexture> RenderTexture::loadResource(Resources& resources, const std::string& path,
                                                           const std::string& file) {
    auto text = Resources::readFile(file);
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object() || !j.value("width", nlohmann::json()).is_number_integer() ||
        !j.value("height", nlohmann::json()).is_number_integer()) {
        Log::error("render texture " + path + " needs integer \"width\" and \"height\"");
        return nullptr;
    }
    return std::make_shared<RenderTexture>(j["width"].get<int>(), j["height"].get<int>());
}

bool RenderTexture::ensure() {
    if (!GlContext::alive()) return false;
    if (m_color.valid() && m_framebuffer.valid()) return true;
    KeepTarget keep;
    m_color.create2D(m_width, m_height, GlTexture::Format::Rgba8, nullptr, true, false);
    bool ok = m_framebuffer.attach(m_color);
    if (ok) {
        glViewport(0, 0, m_width, m_height);
        clearBound(true, true, glm::vec4(0.0f));
    }
    return ok;
}

GlTexture* RenderTexture::gpuTexture() {
    return ensure() ? &m_color : nullptr;
}

bool RenderTexture::bindAsTarget() {
    if (!ensure()) return false;
    m_framebuffer.bind();
    glViewport(0, 0, m_width, m_height);
    return true;
}

void RenderTexture::clear(bool depth, bool color, const glm::vec4& clearColor) {
    if (!ensure()) return;
    KeepTarget keep;
    bindAsTarget();
    clearBound(depth, color, clearColor);
}

void RenderTexture::clearBound(bool depth, bool color, const glm::vec4& clearColor) {
    glDisable(GL_SCISSOR_TEST);
    GLbitfield bits = 0;
    if (color) {
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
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

bool RenderTexture::copyTo(RenderTexture& target) {
    if (&target == this) return true;
    if (!ensure() || !target.ensure()) return false;
    KeepTarget keep;
    m_framebuffer.bindRead();
    target.m_framebuffer.bindDraw();
    glDisable(GL_SCISSOR_TEST);
    bool same = m_width == target.m_width && m_height == target.m_height;
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, target.m_width, target.m_height, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    return !GlContext::checkError("render texture copy");
}

Image RenderTexture::readPixels() {
    if (!ensure()) return Image();
    KeepTarget keep;
    bindAsTarget();
    return Image(m_width, m_height, GlFramebuffer::readPixels(0, 0, m_width, m_height));
}

} // namespace plat
