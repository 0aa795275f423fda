#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderView.h"
#include "platform/render/UIQuadBatch.h"

namespace plat {

class Camera;

// Decides how much of a surface that keeps its pixels between frames has to be drawn again.
// Each frame the render system first writes down what decides the picture (the surface and its
// lights, each screen camera's view and clear, each draw's key and screen box, the UI's quads),
// then asks plan(): everything the same as the frame before means nothing to draw; a few
// changed draws or quads mean one rectangle, the boxes of each changed one in this frame and
// in the last, to be cleared and drawn again with every draw that meets it, in the usual
// order. Per-pixel results do not depend on the scissor, so the rectangle's pixels come out as
// a full frame's, and the pixels outside it are last frame's, which no change reached. Whatever
// cannot be bounded makes the frame a full one.
//
//   frame   what was written down                     plan()
//   1       anything                                  Full (nothing to compare with)
//   n       as frame n-1                              Nothing
//   n       a draw's key or a quad changed            Area (the old and the new boxes)
//   n       the surface, a view, a light, a clear,    Full
//           an unkeyed draw, a camera with a target
class RepaintPlanner {
public:
    enum class Plan { Full, Area, Nothing };

    // What decides every pixel of the surface at once.
    struct Surface {
        glm::ivec2 size{0};
        glm::ivec4 screen{0}; // the game's rectangle on it, x, y, width, height
        unsigned context = 0;
        glm::vec3 lightDirection{0.0f}, lightColor{0.0f}, ambient{0.0f};
        const void* environment = nullptr;
        unsigned environmentRevision = 0;
        bool operator==(const Surface& o) const;
    };

    // Starts writing down a frame.
    void begin(const Surface& surface);
    // The surface was drawn on outside a frame: the next frame is a full one.
    void forget() { m_last.valid = false; }
    // The frame cannot be bounded (set by the caller for its own reasons).
    void markFull() { m_full = true; }
    void addCamera(const Camera* camera, const RenderView& view, int clearFlags, const glm::vec4& clearColor);
    // A draw of the last added camera; unkeyed (key null) draws make the frame full. Returns its
    // screen box, x0, y0, x1, y1 in surface pixels.
    glm::ivec4 addDraw(const DrawKey* key, const Bounds& world);
    // The UI's quads this frame and last (null: no UI); `comparable` false when last frame's
    // were not the ones drawn.
    void setQuads(const UIQuadBatch* batch, bool comparable);

    // What to draw this frame; for Area, `area()` is the rectangle. Also keeps this frame's
    // record for the next one.
    Plan plan();
    const glm::ivec4& area() const { return m_area; } // x0, y0, x1, y1
    // Whether a box returned by addDraw (or a quad's) meets the area.
    bool meets(const glm::ivec4& box) const { return UIQuadBatch::boxesMeet(box, m_area); }

    // The screen pixels a world box can touch, seen through `viewProjection` in `screen`
    // (x, y, width, height), one pixel more each way; all of `screen` when the box reaches
    // behind the eye.
    static glm::ivec4 screenBox(const Bounds& world, const glm::mat4& viewProjection, const glm::ivec4& screen);

private:
    struct CameraRecord {
        const Camera* camera = nullptr;
        RenderView view;
        int clearFlags = 0;
        glm::vec4 clearColor{0.0f};
        size_t first = 0, count = 0;
        bool sameAs(const CameraRecord& o) const;
    };
    struct DrawRecord {
        DrawKey key;
        glm::ivec4 box{0};
    };
    struct Record {
        bool valid = false;
        Surface surface;
        std::vector<CameraRecord> cameras;
        std::vector<DrawRecord> draws;
        bool ui = false;
    };
    void dirty(const glm::ivec4& box);
    void compareDraws();
    void compareQuads();

    Record m_now, m_last;
    bool m_full = false;
    const UIQuadBatch* m_batch = nullptr;
    bool m_quadsComparable = false;
    bool m_anyDirty = false;
    glm::ivec4 m_area{0};
};

} // namespace plat
