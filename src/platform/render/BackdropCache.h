#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/RenderView.h"
#include "platform/render/gl/GlFramebuffer.h"
#include "platform/render/gl/GlTexture.h"

namespace plat {

class RenderPass;

// A screen camera's farthest opaque draws, kept as a picture with its depth while none of them
// changes, so that a still table and frame cost one copy a frame instead of their shading.
//
// Opaque draws land front to back with "less or equal": at each pixel the last fragment at the
// nearest depth wins. The kept draws (a run at the end of that order) are laid first, then the
// other opaque draws go in reverse order, each with its triangles last first, with "less": the
// nearest still wins, and at a tie the first fragment of the reversed order, i.e. the last of
// the forward one, as before; a kept draw at the same depth as a moving one still wins, as it
// came later. So the pixels and the depth are the ones drawing everything in order gives. That
// needs every opaque draw of the view to write depth without blending and to be able to give
// its triangles backwards, and the camera to clear colour and depth; otherwise nothing is kept.
//
//   frame   the run's keys                       what happens
//   n       differ from frame n-1                all drawn in order, keys remembered
//   n+1     as in frame n                        the run drawn first and copied out (kept)
//   n+2...  as kept                              the copy laid on the screen, the run not drawn
//   m       one key or the view changed          back to the first row
class BackdropCache {
public:
    // What besides the draws decides the picture: the view, its lights and the camera's
    // rectangle of the screen and clear colour.
    struct Frame {
        RenderView view;
        glm::vec3 lightDirection{0.0f};
        glm::vec3 lightColor{0.0f};
        glm::vec3 ambient{0.0f};
        unsigned environmentRevision = 0;
        unsigned contextGeneration = 0;
        int x = 0, y = 0, width = 0, height = 0;
        glm::vec4 clearColor{0.0f};
        bool operator==(const Frame& o) const;
    };

    // Before the camera's opaque draws (items sorted, [0, opaqueEnd) opaque), with the camera's
    // clear done: puts the kept run on the screen (drawing it through `pass` when it is new)
    // and returns where it starts; opaqueEnd when nothing is kept this frame.
    size_t lay(RenderPass& pass, const std::vector<DrawItem>& items, size_t opaqueEnd, const Frame& frame);

    // How often the run was drawn and kept, and how often the kept copy was laid (for tests).
    int builds() const { return m_builds; }
    int reuses() const { return m_reuses; }

private:
    static bool keyOf(const DrawItem& item, DrawKey& out);
    bool capture(const Frame& frame);

    std::vector<DrawKey> m_now;  // this frame's still run, last draw first
    std::vector<DrawKey> m_last; // the same, of the frame before
    std::vector<DrawKey> m_kept; // the run in the picture
    Frame m_lastFrame;
    Frame m_keptFrame;
    bool m_haveKept = false;
    GlTexture m_color;
    GlFramebuffer m_target;
    int m_builds = 0;
    int m_reuses = 0;
};

} // namespace plat
