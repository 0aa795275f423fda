#pragma once
#include <deque>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/RepaintPlanner.h"
#include "platform/render/RenderView.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GlTexture.h"

namespace plat {

class Engine;
class Camera;
class Light;
class Drawable;
class EnvironmentProbe;
class Material;

// The engine's renderer (one per engine, hooked on FramePhase::Render). Every frame, while a
// Display is open: the screen is cleared, each enabled camera renders (by depth, lowest first)
// into its target texture or the screen, then the UI canvases are painted over the screen, and
// last the developer overlay, when it is open. Offscreen, where the surface keeps its pixels,
// a frame in which only some draws or UI quads changed clears and draws again only the
// rectangle they cover (RepaintPlanner), and a frame in which nothing changed draws nothing.
// Without a display no GL call is made. The engine's Screen follows the display's size from the
// start of each frame (input phase); headless it keeps the device profile's.
class RenderSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    Engine& engine() const { return m_engine; }

    void add(Drawable* d);
    void remove(Drawable* d);
    void add(Camera* c);
    void remove(Camera* c);
    void add(Light* l);
    void remove(Light* l);
    void setEnvironment(EnvironmentProbe* probe) {
        m_probe = probe;
        ++m_environmentRevision;
    }
    void clearEnvironment(EnvironmentProbe* probe);

    const std::vector<Camera*>& cameras() const { return m_cameras; }
    // The enabled camera that renders to the screen with the lowest depth; null when none.
    Camera* mainCamera() const;

    bool hasGpu() const;
    // The game's screen in pixels (the engine's Screen).
    glm::ivec2 screenSize() const;
    // Brings the Screen to the display's size now (done every frame at the input phase).
    void syncScreen();

    void renderFrame();
    // Offscreen, where the surface keeps its pixels, a frame draws again only the rectangle its
    // changes cover (RepaintPlanner); on by default, off for comparisons.
    void setRepaintPlanner(bool on) { m_changesOnly = on; }
    // What the last frame drew: everything, an area (lastArea()) or nothing.
    RepaintPlanner::Plan lastPlan() const { return m_lastPlan; }
    const glm::ivec4& lastArea() const { return m_repaint.area(); }
    // Renders the camera into its target now, whatever its enabled flag.
    void renderCamera(Camera& camera);
    // Draws everything the view's mask lets through into the bound target.
    void renderView(const RenderView& view);

    struct Lighting {
        glm::vec3 direction{0.0f, -1.0f, 0.0f}; // the way the light travels
        glm::vec3 color{0.0f};
        glm::vec3 ambient{0.0f};
    };
    // The brightest enabled directional light, and the sum of ambient lights (or the default
    // ambient when there is none).
    Lighting lighting() const;
    void setDefaultAmbient(const glm::vec3& c) { m_defaultAmbient = c; }

    GlTexture* whiteTexture();
    GlTexture* environmentCube(); // the probe's picture, or a mid-grey cube

    // A shared material of the named shader, for drawers that were given none.
    std::shared_ptr<Material> defaultMaterial(const std::string& shaderName);

    struct Stats {
        int drawCalls = 0;
        int views = 0;
    };
    const Stats& frameStats() const { return m_stats; } // of the frame being or last rendered
    void addDrawCalls(int n) { m_stats.drawCalls += n; }

private:
    // Writes down this frame for the repaint plan: each screen camera's sorted draws, their
    // keys and boxes, and the UI's quads (recorded, not drawn). False when the UI must be
    // painted afresh after the cameras.
    bool prepareFrame(const Window::Rect& screen, bool cameraCoversScreen);
    void renderScreenCamera(Camera& camera, size_t index, const Window::Rect& screen);
    void collect(const RenderView& view, std::vector<DrawItem>& items);
    void runPass(const RenderView& view, std::vector<DrawItem>& items);

    Engine& m_engine;
    std::vector<Drawable*> m_drawables;
    std::vector<Camera*> m_cameras;
    std::vector<Camera*> m_cameraOrder;          // renderFrame's walk
    std::deque<std::vector<DrawItem>> m_drawLists; // renderView's, one per view in progress
    size_t m_viewDepth = 0;
    std::vector<Light*> m_lights;
    std::map<std::string, std::shared_ptr<Material>> m_defaults;
    EnvironmentProbe* m_probe = nullptr;
    unsigned m_environmentRevision = 0; // counts changes of the probe, whose renders set it again
    bool m_changesOnly = true;
    RepaintPlanner m_repaint;
    RepaintPlanner::Plan m_lastPlan = RepaintPlanner::Plan::Full;
    std::vector<Camera*> m_screenCameras;             // this frame's, in order
    std::vector<std::vector<DrawItem>> m_screenLists; // their sorted draws
    std::vector<std::vector<glm::ivec4>> m_screenBoxes;
    std::vector<DrawItem> m_reaching; // the draws of one camera that meet the repainted area
    bool m_uiRecorded = false;        // last frame's UI was recorded and replayed
    glm::vec3 m_defaultAmbient{0.35f};
    GlTexture m_white;
    GlTexture m_grey;
    Stats m_stats;
};

} // namespace plat
