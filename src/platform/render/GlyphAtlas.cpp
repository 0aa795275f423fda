/*
 * Turns a font, size and codepoint into a place in one square coverage bitmap, rasterising with
 * stb_truetype on the first request. glyph() looks in the cache, then places the bitmap on the
 * current shelf, and repacks when there is no room. Pixels are written to CPU memory and marked as
 * dirty rows, which gpuTexture() sends to the GPU, so it has to be called after the glyphs are
 * requested and before they are drawn. The frame number stamped on each entry decides what
 * survives a repack.
 */
#include "platform/render/GlyphAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/base/Log.h"
#include "platform/render/gl/GlContext.h"
#include "platform/widgets/FontMetrics.h"

namespace plat {

// A font that fails to open is kept too, with ok false, so the error is logged once rather than
// for every glyph.
struct GlyphAtlas::Font {
    std::shared_ptr<FontMetrics> metrics; // keeps the bytes stb_truetype reads alive
    stbtt_fontinfo info;
    bool ok = false;
};

namespace {

// Rows of glyphs from the bottom up, one texel apart so sampling never bleeds into a neighbour.
struct Shelf {
    int size;
    int penX = 1, penY = 1, rowHeight = 0;

    // Tries the current row, then a new one above it, and changes the pen only on success. From
    // (1, 1) a 10 x 12 glyph moves penX to 12 and sets rowHeight to 12; when a row is full the
    // next starts at y = 1 + 12 + 1 = 14.
    bool place(glm::ivec2 extent, glm::ivec2& at) {
        // The two extra texels are the empty border on either side; a glyph that fails here would
        // not fit even an empty atlas of this size.
        if (extent.x + 2 > size || extent.y + 2 > size) return false;
        int x = penX, y = penY, row = rowHeight;
        if (x + extent.x + 1 > size) { // next row
            x = 1;
            y += row + 1;
            row = 0;
        }
        if (y + extent.y + 1 > size) return false;
        at = {x, y};
        penX = x + extent.x + 1;
        penY = y;
        rowHeight = std::max(row, extent.y);
        return true;
    }
};

} // namespace

GlyphAtlas::GlyphAtlas() : m_pixels(static_cast<size_t>(kStartSize) * kStartSize, 0) {}
GlyphAtlas::~GlyphAtlas() = default;

// The map is keyed by address. Holding the shared pointer in the entry keeps that address from
// being reused by another font while glyphs are cached under it.
GlyphAtlas::Font* GlyphAtlas::fontFor(const std::shared_ptr<FontMetrics>& metrics) {
    auto it = m_fonts.find(metrics.get());
    if (it != m_fonts.end()) return it->second->ok ? it->second.get() : nullptr;
    auto f = std::make_unique<Font>();
    f->metrics = metrics;
    const auto* data = reinterpret_cast<const unsigned char*>(metrics->bytes().data());
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    f->ok = offset >= 0 && stbtt_InitFont(&f->info, data, offset);
    if (!f->ok) Log::error("font cannot be rasterised");
    Font* raw = f.get();
    m_fonts[metrics.get()] = std::move(f);
    return raw->ok ? raw : nullptr;
}

bool GlyphAtlas::place(glm::ivec2 extent, glm::ivec2& at) {
    Shelf shelf{m_size, m_penX, m_penY, m_rowHeight};
    if (!shelf.place(extent, at)) return false;
    m_penX = shelf.penX;
    m_penY = shelf.penY;
    m_rowHeight = shelf.rowHeight;
    return true;
}

// Depends on m_size as well as the place, so every kept entry needs it again after growth: a glyph
// 10 wide at x = 1 spans 1/1024 to 11/1024, but 1/2048 to 11/2048 once the atlas has doubled.
void GlyphAtlas::setUv(Entry& e) const {
    float k = 1.0f / static_cast<float>(m_size);
    e.glyph.uv = glm::vec4(glm::vec2(e.at), glm::vec2(e.at + e.extent)) * k;
}

// Keeps the glyphs of this frame, tallest first so the rows waste little, in the smallest
// size from the current one up that also leaves room for `extent`. Glyphs of earlier frames go;
// they are rasterised again if they come back.
bool GlyphAtlas::repackFor(glm::ivec2 extent) {
    std::vector<Entry*> kept;
    // Blanks own no texels and need no place, but those of this frame stay in the map.
    for (auto& [key, e] : m_glyphs)
        if (e.lastFrame == m_frame && e.extent.x > 0) kept.push_back(&e);
    std::stable_sort(kept.begin(), kept.end(), [](const Entry* a, const Entry* b) { return a->extent.y > b->extent.y; });
    // The current size is tried first, since dropping old glyphs may free enough room; after that
    // 1024 goes to 2048 and then 4096.
    for (int size = m_size; size <= kMaxSize; size *= 2) {
        Shelf shelf{size};
        std::vector<glm::ivec2> places(kept.size());
        bool fits = true;
        for (size_t i = 0; i < kept.size() && fits; ++i) fits = shelf.place(kept[i]->extent, places[i]);
        glm::ivec2 probe;
        // The new glyph is tried on a copy, so the pen saved below stands after the kept glyphs
        // only and glyph() can place the new one itself.
        Shelf after = shelf;
        if (!fits || !after.place(extent, probe)) continue;

        // Runs only once a layout is certain, and before pixels, size or uvs change, so queued
        // quads still match the old texture.
        if (m_beforeRepack) m_beforeRepack();
        std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
        for (size_t i = 0; i < kept.size(); ++i) {
            const Entry& e = *kept[i];
            for (int row = 0; row < e.extent.y; ++row)
                std::memcpy(&pixels[static_cast<size_t>(places[i].y + row) * static_cast<size_t>(size) +
                                    static_cast<size_t>(places[i].x)],
                            &m_pixels[static_cast<size_t>(e.at.y + row) * static_cast<size_t>(m_size) +
                                      static_cast<size_t>(e.at.x)],
                            static_cast<size_t>(e.extent.x));
            // Changed after its rows are copied, because e.at is the source position in the old
            // bitmap.
            kept[i]->at = places[i];
        }
        if (size != m_size) Log::info("glyph atlas grown to " + std::to_string(size) + " texels square");
        m_size = size;
        m_pixels = std::move(pixels);
        for (auto it = m_glyphs.begin(); it != m_glyphs.end();) {
            if (it->second.lastFrame != m_frame) {
                it = m_glyphs.erase(it);
                continue;
            }
            setUv(it->second);
            ++it;
        }
        m_penX = shelf.penX;
        m_penY = shelf.penY;
        m_rowHeight = shelf.rowHeight;
        // Every glyph may have moved, so all rows are uploaded again.
        markDirty(0, m_size);
        ++m_repacks;
        return true;
    }
    // No size was enough; the old atlas is untouched and the hook has not run.
    return false;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(const std::shared_ptr<FontMetrics>& metrics, float pixelSize,
                                           char32_t codepoint) {
    if (!metrics) return nullptr;
    // Sizes are kept to quarter pixels so a label that changes size slightly shares glyphs.
    int quarter = std::max(1, static_cast<int>(std::lround(pixelSize * 4.0f)));
    Key key = std::make_tuple(metrics.get(), quarter, codepoint);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) {
        // A cached glyph must be stamped again, or a repack later in this frame would drop it
        // while it is in use.
        it->second.lastFrame = m_frame;
        return &it->second.glyph;
    }
    Font* font = fontFor(metrics);
    if (!font) return nullptr;
    float scale = stbtt_ScaleForMappingEmToPixels(&font->info, static_cast<float>(quarter) * 0.25f);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int cp = static_cast<int>(codepoint);
    stbtt_GetCodepointBitmapBox(&font->info, cp, scale, scale, &x0, &y0, &x1, &y1);
    Entry e;
    e.lastFrame = m_frame;
    int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
        e.extent = {w, h};
        // The second place() sees the pen left by the repack, which has already checked that this
        // extent fits.
        if (!place(e.extent, e.at) && !(repackFor(e.extent) && place(e.extent, e.at))) {
            Log::error("glyph of " + std::to_string(w) + " x " + std::to_string(h) +
                       " pixels does not fit the glyph atlas");
            return nullptr;
        }
        std::vector<uint8_t> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h));
        stbtt_MakeCodepointBitmap(&font->info, bitmap.data(), w, h, w, scale, scale, cp);
        // stb rows run top to bottom; the atlas keeps GL's bottom-up order.
        for (int row = 0; row < h; ++row)
            std::memcpy(&m_pixels[static_cast<size_t>(e.at.y + h - 1 - row) * static_cast<size_t>(m_size) +
                                  static_cast<size_t>(e.at.x)],
                        &bitmap[static_cast<size_t>(row) * static_cast<size_t>(w)], static_cast<size_t>(w));
        markDirty(e.at.y, e.at.y + h);
        setUv(e);
        // stb's y runs down from the baseline and y1 is the bottom edge: a tail 3 pixels below it
        // has y1 = 3, which becomes offset -3.
        e.glyph.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
        e.glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    }
    // Blanks are stored as well, so a space is measured once. Map entries do not move on
    // insertion, so earlier glyph pointers hold.
    return &(m_glyphs[key] = e).glyph;
}

void GlyphAtlas::markDirty(int lo, int hi) {
    m_revision = nextRevision();
    m_dirtyLo = std::min(m_dirtyLo, lo);
    m_dirtyHi = std::max(m_dirtyHi, hi);
}

GlTexture* GlyphAtlas::gpuTexture() {
    if (!GlContext::alive()) return nullptr;
    // A change of size needs a new texture with the whole bitmap; otherwise full-width rows of the
    // dirty range are enough.
    if (!m_texture.valid() || m_textureSize != m_size) {
        m_texture.create2D(m_size, m_size, GlTexture::Format::R8, m_pixels.data(), true, false);
        m_textureSize = m_size;
    } else if (m_dirtyLo < m_dirtyHi) {
        m_texture.update2D(0, m_dirtyLo, m_size, m_dirtyHi - m_dirtyLo,
                           &m_pixels[static_cast<size_t>(m_dirtyLo) * static_cast<size_t>(m_size)]);
    }
    // An inverted range means nothing is dirty, and the min and max in markDirty() then take the
    // next range exactly as given.
    m_dirtyLo = m_size;
    m_dirtyHi = 0;
    return &m_texture;
}

} // namespace plat
