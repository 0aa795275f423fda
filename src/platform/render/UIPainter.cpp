/*
 * Turns the laid-out UI canvases into textured quads for m_batch. paint starts the batch, fetches
 * the layout entries, sets the clip for each one it shows and passes images and texts to their own
 * painters, which compute corners in element space and map them to the screen. record runs the
 * same path with the batch in recording mode. Glyphs come from m_atlas, whose repacking is tied to
 * the batch, as queued quads hold atlas coordinates.
 */
#include "platform/render/UIPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Resources.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/FontMetrics.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"

namespace plat {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kItalicSlant = 0.2f;

using Vertex = UIQuadBatch::Vertex;

// Radial fills start at the bottom, right, top or left.
float radialStart(int origin) {
    // The double modulo maps negative origins too: -1 gives 3, the left.
    switch (((origin % 4) + 4) % 4) {
    case 0:
        return -0.5f * kPi;
    case 1:
        return 0.0f;
    case 2:
        return 0.5f * kPi;
    default:
        return kPi;
    }
}

bool axisAligned(const UIFrame& f) {
    return std::abs(f.toCanvas[0][1]) < 1e-6f && std::abs(f.toCanvas[1][0]) < 1e-6f;
}

} // namespace

UIPainter::UIPainter(Engine& engine) : m_engine(engine), m_white(Image(1, 1, glm::u8vec4(255)), false) {
    // Quads still queued point at the old glyph places, so they must be drawn before the atlas
    // moves anything.
    m_atlas.setBeforeRepack([this] { m_batch.flush(); });
}

Sprite* UIPainter::sprite(const std::string& path) {
    auto it = m_sprites.find(path);
    if (it != m_sprites.end()) return it->second.get();
    std::shared_ptr<Sprite> s = m_engine.service<Resources>().load<Sprite>(path);
    m_sprites[path] = s;
    return s.get();
}

int UIPainter::paint(glm::ivec2 screenSize, glm::ivec2 origin) {
    UICanvases* canvases = m_engine.findService<UICanvases>();
    if (!canvases) return 0;
    if (!m_shader) m_shader = m_engine.service<Resources>().load<Shader>("Shaders/UI");
    // m_white stands in where a batch has no texture, so quads of flat colour still have something
    // to sample.
    if (!m_batch.begin(m_shader, screenSize, &m_white, origin)) return 0;
    canvases->layoutInto(m_entries);
    m_atlas.beginFrame();
    for (const UILayoutEntry& e : m_entries) {
        UIGraphic* g = e.graphic;
        if (!g || !g->isActiveAndEnabled() || !g->hasVisibleContent()) continue;
        // Set for unclipped entries as well, or they would inherit the previous entry's clip; an
        // unchanged clip costs no flush.
        m_batch.setClip(e.clipped ? &e.clip : nullptr);
        if (auto* image = dynamic_cast<UIImage*>(g))
            paintImage(e, *image);
        else if (auto* text = dynamic_cast<UIText*>(g))
            paintText(e, *text);
    }
    return m_batch.end();
}

bool UIPainter::record(glm::ivec2 screenSize, glm::ivec2 origin) {
    m_batch.setRecording(true);
    const int repacks = m_atlas.repacks();
    paint(screenSize, origin);
    m_batch.setRecording(false);
    // New glyphs keep their places, and the replay uploads them before any draw samples the atlas;
    // a repack moved glyphs that quads recorded before it point at.
    return m_atlas.repacks() == repacks;
}

void UIPainter::paintImage(const UILayoutEntry& e, const UIImage& image) {
    const UIFrame& f = e.frame;
    glm::vec2 lo = f.localMin(), hi = f.localMax();
    glm::vec2 size = hi - lo;
    // An empty rectangle shows nothing, and corner divides by size.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    glm::vec2 center = (lo + hi) * 0.5f, half = size * 0.5f;
    Sprite* sp = image.sprite().empty() ? nullptr : sprite(image.sprite());
    TextureSource* texture = sp ? sp->texture() : nullptr; // none: flat colour
    glm::vec4 uvRect = sp ? sp->uvRect() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);

    // Horizontal and vertical fills cut the quad; a radial fill is cut per pixel.
    glm::vec2 qlo = lo, qhi = hi;
    float kind = static_cast<float>(texture ? UIQuadBatch::Kind::Image : UIQuadBatch::Kind::Flat);
    float start = 0.0f, share = UIQuadBatch::kNoRadialCut;
    // With amount 0.25 on a rectangle from x = 0 to 200, a horizontal fill keeps 0 to 50, or 150
    // to 200 from the far side.
    float amount = image.fillAmount();
    bool fromFar = image.fillOrigin() == 1;
    switch (image.fillMethod()) {
    case UIFillMethod::None:
        break;
    case UIFillMethod::Horizontal:
        if (fromFar)
            qlo.x = hi.x - size.x * amount;
        else
            qhi.x = lo.x + size.x * amount;
        break;
    case UIFillMethod::Vertical:
        if (fromFar)
            qlo.y = hi.y - size.y * amount;
        else
            qhi.y = lo.y + size.y * amount;
        break;
    case UIFillMethod::Radial:
        start = radialStart(image.fillOrigin());
        // The sign carries the direction: positive is clockwise.
        share = image.fillClockwise() ? amount : -amount;
        break;
    }
    // Capped at half the shorter side: a radius of 30 on a 100 by 40 rectangle becomes 20.
    float radius = std::min(image.cornerRadius(), std::min(half.x, half.y));
    glm::vec4 color = image.drawColor();
    // Texture position and shape are measured against the full rectangle, not the cut quad, so a
    // fill reveals part of the picture instead of squeezing it, and the rounding stays at the
    // outer corners.
    auto corner = [&](glm::vec2 p) {
        glm::vec2 t = (p - lo) / size;
        return Vertex{f.localToScreen(p),
                      glm::vec2(uvRect.x, uvRect.y) +
                          t * (glm::vec2(uvRect.z, uvRect.w) - glm::vec2(uvRect.x, uvRect.y)),
                      color, glm::vec4(p - center, half), glm::vec4(radius, kind, start, share)};
    };
    const Vertex quad[4] = {corner(qlo), corner({qlo.x, qhi.y}), corner(qhi), corner({qhi.x, qlo.y})};
    m_batch.add(texture, quad);
}

void UIPainter::paintText(const UILayoutEntry& e, const UIText& text) {
    std::shared_ptr<FontMetrics> font = text.fontMetrics();
    if (!font) return;
    const UIFrame& f = e.frame;
    // Pixels per element unit: glyphs are rasterised at the size they cover on screen.
    float ppu = f.canvasScale * glm::length(glm::vec2(f.toCanvas[0]));
    if (ppu <= 1e-4f) return;
    const std::vector<TextRun>& runs = text.runs();
    const std::vector<UIText::Line>& lines = text.lines();
    auto pieceSize = [&](const UIText::Piece& p) {
        return runs[p.run].size > 0.0f ? runs[p.run].size : text.fontSize();
    };
    // Each line's width and size (its largest run's), in lists kept for their capacity.
    m_lineWidths.assign(lines.size(), 0.0f);
    m_lineSizes.assign(lines.size(), 0.0f);
    for (size_t li = 0; li < lines.size(); ++li) {
        for (const UIText::Piece& p : lines[li]) {
            float size = pieceSize(p);
            if (!p.text.empty()) m_lineWidths[li] += font->width(p.text, size);
            m_lineSizes[li] = std::max(m_lineSizes[li], size);
        }
        // A line without any sized piece falls back to the label's font size, so a blank line
        // still takes up height.
        if (m_lineSizes[li] <= 0.0f) m_lineSizes[li] = text.fontSize();
    }

    // With line heights of 24 and a spacing of 1.5, three lines take 24 + 36 + 36 = 96; the first
    // isn't scaled.
    float block = font->lineHeight(m_lineSizes[0]);
    for (size_t i = 1; i < lines.size(); ++i)
        block += font->lineHeight(m_lineSizes[i]) * text.LineSpacing;
    glm::vec2 lo = f.localMin(), hi = f.localMax();
    // Alignment 5 gives row 1 and column 2: middle right.
    int align = static_cast<int>(text.alignment());
    int row = align / 3, column = align % 3; // upper, middle, lower; left, centre, right
    // y grows upward, so a block of 96 centred in 0 to 200 has its top at 148.
    float top = row == 0 ? hi.y : row == 1 ? (lo.y + hi.y) * 0.5f + block * 0.5f : lo.y + block;
    float baseline = top - font->ascent(m_lineSizes[0]);

    glm::vec4 labelColor = text.drawColor();
    bool snap = axisAligned(f);
    for (size_t li = 0; li < lines.size(); ++li) {
        if (li > 0) baseline -= font->lineHeight(m_lineSizes[li]) * text.LineSpacing;
        float width = m_lineWidths[li];
        float pen = column == 0 ? lo.x : column == 1 ? (lo.x + hi.x - width) * 0.5f : hi.x - width;
        for (const UIText::Piece& piece : lines[li]) {
            const TextRun& run = runs[piece.run];
            const float size = pieceSize(piece);
            // A run's own colour replaces the label's, yet still takes the state tint and the
            // label's alpha, so fading the label fades the run too.
            glm::vec4 color =
                run.hasColor ? run.color * text.stateTint() * glm::vec4(1, 1, 1, text.Color.a) : labelColor;
            int passes = run.bold ? 2 : 1; // a second copy a little to the right thickens the strokes
            for (size_t i = 0; i < piece.text.size(); ++i) {
                char32_t cp = piece.text[i];
                // The atlas works in screen pixels: size 20 at ppu 1.5 asks for a 30 pixel glyph.
                // The result is used up before the next lookup, which may repack.
                const GlyphAtlas::Glyph* g = m_atlas.glyph(font, size * ppu, cp);
                // Characters without a bitmap draw nothing but still move the pen below.
                if (g && g->size.x > 0.0f) {
                    for (int pass = 0; pass < passes; ++pass) {
                        // 3 percent of the pixel size, at least one pixel: 1.5 pixels at 50, 1 at
                        // 20.
                        float shift = pass * std::max(1.0f, size * ppu * 0.03f) / ppu;
                        glm::vec2 origin(pen + g->offset.x / ppu + shift, baseline + g->offset.y / ppu);
                        glm::vec2 extent = g->size / ppu;
                        glm::vec2 screen0 = f.localToScreen(origin);
                        auto at = [&](glm::vec2 corner, glm::vec2 uv) {
                            glm::vec2 local = origin + corner * extent;
                            // The slant pivots on the baseline: a point 10 above it moves 2 right,
                            // one below it moves left.
                            if (run.italic) local.x += (local.y - baseline) * kItalicSlant;
                            glm::vec2 p = f.localToScreen(local);
                            // Unrotated text sits on whole pixels so the glyph bitmap maps 1:1.
                            if (snap && !run.italic) p = glm::floor(screen0 + 0.5f) + corner * g->size;
                            return Vertex{p, uv, color, glm::vec4(0.0f, 0.0f, 1e6f, 1e6f),
                                          glm::vec4(0.0f, static_cast<float>(UIQuadBatch::Kind::Glyph), 0.0f,
                                                    UIQuadBatch::kNoRadialCut)};
                        };
                        const Vertex quad[4] = {
                            at({0, 0}, {g->uv.x, g->uv.y}), at({0, 1}, {g->uv.x, g->uv.w}),
                            at({1, 1}, {g->uv.z, g->uv.w}), at({1, 0}, {g->uv.z, g->uv.y})};
                        m_batch.add(&m_atlas, quad);
                    }
                }
                // Advances in element units, the same as the line widths used for alignment.
                pen += font->advance(cp, i + 1 < piece.text.size() ? piece.text[i + 1] : 0, size);
            }
        }
    }
}

} // namespace plat
