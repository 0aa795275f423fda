/*
 * Decides each frame how many of the farthest opaque draws can come from a saved picture. It
 * builds their keys from the far end and counts how many match the call before; then it lays the
 * kept copy, or draws the matching run and captures it, or leaves everything to the caller. The
 * keys in m_last link one call to the next, so a run must stay the same for two calls before it is
 * kept.
 */
#include "platform/render/BackdropCache.h"

#include <algorithm>

#include "platform/render/Material.h"
#include "platform/render/RenderPass.h"
#include "platform/render/Shader.h"

namespace plat {

// The axis vectors and viewProjection are not compared, as Camera::renderView derives them from
// the same pose and matrices.
bool BackdropCache::Frame::operator==(const Frame& o) const {
    return view.view == o.view.view && view.projection == o.view.projection && view.position == o.view.position &&
           view.cullingMask == o.view.cullingMask && view.rightHanded == o.view.rightHanded &&
           lightDirection == o.lightDirection && lightColor == o.lightColor && ambient == o.ambient &&
           environmentRevision == o.environmentRevision && contextGeneration == o.contextGeneration && x == o.x &&
           y == o.y && width == o.width && height == o.height && clearColor == o.clearColor;
}

bool BackdropCache::keyOf(const DrawItem& item, DrawKey& out) {
    const Material* m = item.material;
    if (!m || !m->shader() || m->shader()->readsTime() || !m->texturesFixed()) return false;
    return item.owner->drawKey(item, out);
}

size_t BackdropCache::lay(RenderPass& pass, const std::vector<DrawItem>& items, size_t opaqueEnd,
                          const Frame& frame) {
    bool orderFree = std::all_of(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(opaqueEnd),
                                 [](const DrawItem& it) {
                                     return it.material && it.material->blend() == BlendMode::Opaque &&
                                            it.material->depthWrite() && it.owner->drawsReversible();
                                 });
    m_now.clear();
    if (orderFree) {
        DrawKey key;
        // Stops at the first draw without a key, because the run must reach the end of the order
        // without a gap.
        for (size_t i = opaqueEnd; i > 0 && keyOf(items[i - 1], key); --i) m_now.push_back(key);
    }
    bool sameAsLast = frame == m_lastFrame;
    m_lastFrame = frame;
    size_t still = 0; // how much of the run is as it was the frame before
    if (sameAsLast)
        while (still < m_now.size() && still < m_last.size() && m_now[still] == m_last[still]) ++still;
    std::swap(m_now, m_last); // m_last now holds this frame's run

    size_t kept = m_kept.size();
    // The kept run may be shorter than this frame's: with 6 kept and 8 keyed, the 6 are copied and
    // the caller draws the other 2. A failed copy falls through to a rebuild.
    if (m_haveKept && kept > 0 && kept <= m_last.size() && frame == m_keptFrame &&
        std::equal(m_kept.begin(), m_kept.end(), m_last.begin())) {
        if (m_target.copyToScreen(frame.x, frame.y)) {
            GlFramebuffer::clip(frame.x, frame.y, frame.width, frame.height);
            ++m_reuses;
            return opaqueEnd - kept;
        }
    }
    m_haveKept = false;
    if (still == 0) return opaqueEnd;
    // With opaqueEnd 10 and 6 unchanged draws, items 4 to 9 are drawn here and 4 is returned,
    // leaving 0 to 3 to the caller.
    size_t from = opaqueEnd - still;
    for (size_t i = from; i < opaqueEnd; ++i) pass.drawItem(items[i]);
    // Keys are stored last draw first, so the first `still` entries are the run just drawn.
    m_kept.assign(m_last.begin(), m_last.begin() + static_cast<std::ptrdiff_t>(still));
    m_keptFrame = frame;
    // If the capture fails, the run is on the screen all the same and `from` holds; only the reuse
    // is lost.
    m_haveKept = capture(frame);
    GlFramebuffer::clip(frame.x, frame.y, frame.width, frame.height);
    ++m_builds;
    return from;
}

bool BackdropCache::capture(const Frame& frame) {
    // The texture is made anew when the rectangle's size changes, not when it merely moves.
    if (!m_color.valid() || m_color.width() != frame.width || m_color.height() != frame.height) {
        m_color.create2D(frame.width, frame.height, GlTexture::Format::Rgba8, nullptr, false, false);
        if (!m_target.attach(m_color)) return false;
    }
    return m_target.copyFromScreen(frame.x, frame.y);
}

} // namespace plat
