/*
 * Finds which part of the screen differs between two frames by comparing written records of them,
 * without reading pixels. A frame runs begin(), then addCamera() with that camera's addDraw()
 * calls right after it, then setQuads(), and ends with plan(), which compares m_now with m_last
 * and swaps them. Differences that can be bounded widen one rectangle through dirty(), others set
 * m_full or make plan() answer Full directly. Boxes are corner pairs x0, y0, x1, y1, whereas the
 * surface's screen is x, y, width, height.
 */
#include "platform/render/RepaintPlanner.h"

#include <algorithm>
#include <cmath>

namespace plat {

bool RepaintPlanner::Surface::operator==(const Surface& o) const {
    return size == o.size && screen == o.screen && context == o.context && lightDirection == o.lightDirection &&
           lightColor == o.lightColor && ambient == o.ambient && environment == o.environment &&
           environmentRevision == o.environmentRevision;
}

// first and count take no part, so a camera that gained or lost draws still counts as the same and
// compareDraws() bounds the difference.
bool RepaintPlanner::CameraRecord::sameAs(const CameraRecord& o) const {
    return camera == o.camera && view.view == o.view.view && view.projection == o.view.projection &&
           view.viewProjection == o.view.viewProjection && view.position == o.view.position &&
           view.right == o.view.right && view.up == o.view.up && view.forward == o.view.forward &&
           view.cullingMask == o.view.cullingMask && view.rightHanded == o.view.rightHanded &&
           clearFlags == o.clearFlags && clearColor == o.clearColor;
}

void RepaintPlanner::begin(const Surface& surface) {
    m_now.valid = true;
    m_now.surface = surface;
    m_now.cameras.clear();
    m_now.draws.clear();
    m_full = false;
    m_batch = nullptr;
    // Stays false until setQuads() is called, so a frame without that call is a full one; a frame
    // with no UI has to pass null and true to be repainted in part.
    m_quadsComparable = false;
}

void RepaintPlanner::addCamera(const Camera* camera, const RenderView& view, int clearFlags,
                               const glm::vec4& clearColor) {
    CameraRecord& c = m_now.cameras.emplace_back();
    c.camera = camera;
    c.view = view;
    c.clearFlags = clearFlags;
    c.clearColor = clearColor;
    // addDraw() raises the last camera's count, so a camera's draws form one run from here: after
    // three draws of the first camera, the second starts at 3.
    c.first = m_now.draws.size();
}

glm::ivec4 RepaintPlanner::addDraw(const DrawKey* key, const Bounds& world) {
    const glm::ivec4& s = m_now.surface.screen;
    DrawRecord& d = m_now.draws.emplace_back();
    if (key && !m_now.cameras.empty()) {
        d.key = *key;
        d.box = screenBox(world, m_now.cameras.back().view.viewProjection, s);
    } else {
        m_full = true;
        d.box = {s.x, s.y, s.x + s.z, s.y + s.w};
    }
    if (!m_now.cameras.empty()) ++m_now.cameras.back().count;
    return d.box;
}

void RepaintPlanner::setQuads(const UIQuadBatch* batch, bool comparable) {
    m_batch = batch;
    m_now.ui = batch != nullptr;
    m_quadsComparable = comparable;
}

glm::ivec4 RepaintPlanner::screenBox(const Bounds& world, const glm::mat4& viewProjection, const glm::ivec4& screen) {
    glm::ivec4 all{screen.x, screen.y, screen.x + screen.z, screen.y + screen.w};
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign for each axis: i = 5 is the corner at +x, -y, +z.
        glm::vec3 corner = world.center + world.extents * glm::vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f,
                                                                     i & 4 ? 1.0f : -1.0f);
        glm::vec4 clip = viewProjection * glm::vec4(corner, 1.0f);
        // Near or behind the eye the projection folds over: take the whole screen.
        if (!(clip.w > 1e-4f)) return all;
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        if (!std::isfinite(ndc.x) || !std::isfinite(ndc.y)) return all;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    auto toPixels = [&](glm::vec2 ndc) {
        return glm::vec2(screen.x, screen.y) + (ndc * 0.5f + 0.5f) * glm::vec2(screen.z, screen.w);
    };
    // The limits keep the casts to int in range when a corner projects very far away.
    glm::vec2 plo = glm::max(toPixels(lo), glm::vec2(-1e6f)), phi = glm::min(toPixels(hi), glm::vec2(1e6f));
    // On a 200x100 screen at 0, 0, corners from -0.5 to 0.5 on both axes give pixels 50, 25 to
    // 150, 75, and so the box 49, 24, 151, 76.
    glm::ivec4 box{static_cast<int>(std::floor(plo.x)) - 1, static_cast<int>(std::floor(plo.y)) - 1,
                   static_cast<int>(std::ceil(phi.x)) + 1, static_cast<int>(std::ceil(phi.y)) + 1};
    // A box wholly off screen comes out inverted, and dirty() skips it: pixels 300 to 400 on that
    // screen give x0 299 and x1 200.
    return {std::max(box.x, all.x), std::max(box.y, all.y), std::min(box.z, all.z), std::min(box.w, all.w)};
}

void RepaintPlanner::dirty(const glm::ivec4& box) {
    if (box.x >= box.z || box.y >= box.w) return;
    // The first box replaces m_area, which may still hold an earlier frame's rectangle. Later ones
    // widen it: 10, 10, 20, 20 and 50, 50, 60, 60 make 10, 10, 60, 60.
    if (!m_anyDirty) {
        m_area = box;
        m_anyDirty = true;
        return;
    }
    m_area = {std::min(m_area.x, box.x), std::min(m_area.y, box.y), std::max(m_area.z, box.z),
              std::max(m_area.w, box.w)};
}

void RepaintPlanner::compareDraws() {
    // Draws are compared place by place in each camera's sorted order: a draw that moved in the
    // order changes its place and the one it swapped with, so both are drawn again wherever
    // either of them reaches, and a pixel outside sees the same draws in the same order.
    for (size_t c = 0; c < m_now.cameras.size(); ++c) {
        const CameraRecord& now = m_now.cameras[c];
        const CameraRecord& last = m_last.cameras[c];
        size_t n = std::max(now.count, last.count);
        for (size_t i = 0; i < n; ++i) {
            const DrawRecord* a = i < now.count ? &m_now.draws[now.first + i] : nullptr;
            const DrawRecord* b = i < last.count ? &m_last.draws[last.first + i] : nullptr;
            // With A, B, C last frame and A, C now, place 1 dirties B and C, and place 2, filled
            // only last frame, dirties C again.
            if (a && b && a->key == b->key && a->box == b->box) continue;
            if (a) dirty(a->box);
            if (b) dirty(b->box);
        }
    }
}

void RepaintPlanner::compareQuads() {
    const std::vector<UIQuadBatch::Step>& now = m_batch->steps();
    const std::vector<UIQuadBatch::Step>& last = m_batch->lastSteps();
    using Op = UIQuadBatch::Step::Op;
    size_t n = std::max(now.size(), last.size());
    for (size_t i = 0; i < n && !m_full; ++i) {
        const UIQuadBatch::Step* a = i < now.size() ? &now[i] : nullptr;
        const UIQuadBatch::Step* b = i < last.size() ? &last[i] : nullptr;
        if (a && b && *a == *b) continue;
        // A clip that came or went changes what every later quad may reach: not bounded here.
        if ((a && (a->op == Op::Clip || a->op == Op::Unclip)) || (b && (b->op == Op::Clip || b->op == Op::Unclip))) {
            m_full = true;
            break;
        }
        if (a && a->op == Op::Quad) dirty(m_batch->boxOf(a->corners));
        if (b && b->op == Op::Quad) dirty(m_batch->boxOf(b->corners));
    }
}

RepaintPlanner::Plan RepaintPlanner::plan() {
    m_anyDirty = false;
    bool full = m_full || !m_last.valid || !m_quadsComparable || m_now.ui != m_last.ui ||
                !(m_now.surface == m_last.surface) || m_now.cameras.size() != m_last.cameras.size();
    for (size_t c = 0; !full && c < m_now.cameras.size(); ++c)
        full = !m_now.cameras[c].sameAs(m_last.cameras[c]);
    if (!full) {
        // Reached only when both records have equally many cameras, which compareDraws() relies on
        // to index them side by side.
        compareDraws();
        if (m_batch) compareQuads();
        full = m_full;
    }
    // Done for full frames too, so that the next one has a record to compare with. The older
    // record becomes m_now, whose vectors begin() empties and fills again.
    std::swap(m_now, m_last);
    m_now.valid = false;
    if (full) return Plan::Full;
    if (!m_anyDirty) return Plan::Nothing;
    const glm::ivec4& s = m_last.surface.screen;
    // The surface is read from m_last because of the swap. A union with nothing left inside the
    // screen means no visible change.
    m_area = {std::max(m_area.x, s.x), std::max(m_area.y, s.y), std::min(m_area.z, s.x + s.z),
              std::min(m_area.w, s.y + s.w)};
    if (m_area.x >= m_area.z || m_area.y >= m_area.w) return Plan::Nothing;
    return Plan::Area;
}

} // namespace plat
