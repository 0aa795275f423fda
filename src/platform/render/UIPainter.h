#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/Texture.h"
#include "platform/render/UIQuadBatch.h"
#include "platform/widgets/UICanvases.h"

namespace plat {

class Engine;
class Shader;
class Sprite;
class UIImage;
class UIText;

// Paints the UI canvases over the screen after the cameras, in their draw order (canvases by
// sorting order, parents before children): images as tinted sprites or flat colour with rounded
// corners and horizontal, vertical or radial fill; text labels with glyphs rasterised at the
// size they are shown, aligned in their rectangle, coloured per markup run.
class UIPainter {
public:
    explicit UIPainter(Engine& engine);

    // Into the bound screen of `screenSize` pixels, whose bottom-left corner is at `origin` in
    // the bound framebuffer; returns the draw calls made. Entries under a UIClipRect are cut to
    // its rectangle.
    int paint(glm::ivec2 screenSize, glm::ivec2 origin = glm::ivec2(0));
    // The same frame, kept without drawing (see UIQuadBatch); glyphs it lacks are placed in the
    // atlas on the way. False when the atlas had to repack meanwhile: the frame must then be painted.
    bool record(glm::ivec2 screenSize, glm::ivec2 origin = glm::ivec2(0));
    // Draws the recorded frame, with `within` only the quads that can reach it; returns the draw calls.
    int replay(const glm::ivec4* within) { return m_batch.replay(within); }
    const UIQuadBatch& batch() const { return m_batch; }
    GlyphAtlas& glyphs() { return m_atlas; }

private:
    void paintImage(const UILayoutEntry& entry, const UIImage& image);
    void paintText(const UILayoutEntry& entry, const UIText& text);
    Sprite* sprite(const std::string& path);

    Engine& m_engine;
    std::shared_ptr<Shader> m_shader;
    UIQuadBatch m_batch;
    GlyphAtlas m_atlas;
    Texture m_white;
    std::map<std::string, std::shared_ptr<Sprite>> m_sprites; // misses too, so each is logged once
    std::vector<UILayoutEntry> m_entries;
    std::vector<float> m_lineWidths; // paintText's, per line of the label being painted
    std::vector<float> m_lineSizes;
};

} // namespace plat
