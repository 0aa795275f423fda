/*
 * Gives cameras an RGBA picture and framebuffer that come into being only on first use, so an
 * object can exist before there is a GL context. Public operations that touch GL pass through
 * ensure() first and give up quietly when it fails. Each path that may alter the pixels also takes
 * a new revision, by which holders of an earlier picture notice the change.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlSavedTarget.h"

namespace plat {

RenderTexture::RenderTexture(int width, int height)
    : m_width(std::clamp(width, 1, 8192)), m_height(std::clamp(height, 1, 8192)) {
    // The members already hold the clamped size and the parameters the one asked for: 9000x512 is
    // logged as such and becomes 8192x512.
    if (width != m_width || height != m_height)
        Log::error("render texture size " + std::to_string(width) + "x" + std::to_string(height) +
                   " clamped");
}

std::shared_ptr<RenderTexture> RenderTexture::loadResource(Resources& resources, const std::string& path,
                                                           const std::string& file) {
    auto text = Resources::readFile(file);
    // Parsing without exceptions turns broken JSON into a discarded value, which is no object, so
    // a missing file, bad syntax and bad sizes share the error below.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    glm::ivec2 size(0);
    if (!readSize(j, size)) {
        Log::error("render texture " + path + " needs integer \"width\" and \"height\" from 1 to " +
                   std::to_string(kMaxSide));
        return nullptr;
    }
    return std::make_shared<RenderTexture>(size.x, size.y);
}

bool RenderTexture::readSize(const nlohmann::json& j, glm::ivec2& size) {
    if (!j.is_object()) return false;
    for (int axis = 0; axis < 2; ++axis) {
        // A missing member becomes null and fails the integer test, as does 512.0. The width may
        // already be written to size when the height fails.
        const nlohmann::json side = j.value(axis == 0 ? "width" : "height", nlohmann::json());
        // Compared as the JSON number, before any narrowing to int could wrap it into range.
        if (!side.is_number_integer() || side < 1 || side > kMaxSide) return false;
        size[axis] = side.get<int>();
    }
    return true;
}

bool RenderTexture::ensure() {
    if (!GlContext::alive()) return false;
    if (m_color.valid() && m_framebuffer.valid()) return true;
    GlSavedTarget keep; // made on first use, perhaps in the middle of another target's draws
    m_color.create2D(m_width, m_height, GlTexture::Format::Rgba8, nullptr, true, false);
    bool ok = m_framebuffer.attach(m_color);
    // New storage has no defined pixels, so it is cleared before anything samples it.
    if (ok) clearBound(true, true, glm::vec4(0.0f));
    return ok;
}

GlTexture* RenderTexture::gpuTexture() {
    return ensure() ? &m_color : nullptr;
}

bool RenderTexture::bindAsTarget() {
    if (!ensure()) return false;
    m_revision = nextRevision();
    m_framebuffer.bind();
    return true;
}

void RenderTexture::clear(bool depth, bool color, const glm::vec4& clearColor) {
    if (!ensure()) return;
    GlSavedTarget keep;
    bindAsTarget();
    clearBound(depth, color, clearColor);
}

void RenderTexture::clearBound(bool depth, bool color, const glm::vec4& clearColor) {
    m_revision = nextRevision();
    GlFramebuffer::unclip();
    GlFramebuffer::clear(color, clearColor, depth);
}

bool RenderTexture::copyTo(RenderTexture& target) {
    if (&target == this) return true;
    if (!ensure() || !target.ensure()) return false;
    target.m_revision = nextRevision();
    GlSavedTarget keep;
    return m_framebuffer.copyTo(target.m_framebuffer);
}

Image RenderTexture::readPixels() {
    if (!ensure()) return Image();
    // Must come before the bind, so that the caller's target is the one put back on return.
    GlSavedTarget keep;
    bindAsTarget();
    return Image(m_width, m_height, GlFramebuffer::readPixels(0, 0, m_width, m_height));
}

} // namespace plat
