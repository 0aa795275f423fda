/*
 * Keeps the registered drawables, cameras and lights and draws them from a hook in the Render
 * phase. renderFrame() orders the cameras, then prepareFrame() collects each screen camera's draws
 * and describes them to m_repaint, whose plan says whether to paint nothing, an area or
 * everything. Screen cameras draw from those prepared lists, while cameras with a target and views
 * asked for on demand go through renderView(), which collects its own. The UI and the developer
 * overlay are painted last. Drawing needs a live GL context.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/content/Resources.h"
#include "platform/debug/DevOverlay.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Drawable.h"
#include "platform/render/EnvironmentProbe.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderPass.h"
#include "platform/render/UIPainter.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlFramebuffer.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UICanvases.h"

namespace plat {
namespace {
template <class T> void removeFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Color turns on both switches of the clear and Nothing turns both off; any other flag leaves the
// colour alone but still sets the last switch.
void clearBound(ClearFlags flags, const glm::vec4& color) {
    GlFramebuffer::clear(flags == ClearFlags::Color, color, flags != ClearFlags::Nothing);
}
} // namespace

// Both hooks capture this, so the system must exist whenever those phases run. The direct
// syncScreen() call sets the screen size before the first Input phase.
RenderSystem::RenderSystem(Engine& engine) : m_engine(engine) {
    engine.addPhaseHook(FramePhase::Input, [this] { syncScreen(); });
    engine.addPhaseHook(FramePhase::Render, [this] { renderFrame(); });
    syncScreen();
}

RenderSystem::~RenderSystem() = default;

// The list does not own its entries, so a drawable has to be removed before it dies. Adding one
// twice has no effect, and the order of adding decides ties in the sort. Cameras and lights are
// kept the same way.
void RenderSystem::add(Drawable* d) {
    if (std::find(m_drawables.begin(), m_drawables.end(), d) == m_drawables.end()) m_drawables.push_back(d);
}
void RenderSystem::remove(Drawable* d) {
    removeFrom(m_drawables, d);
}
void RenderSystem::add(Camera* c) {
    if (std::find(m_cameras.begin(), m_cameras.end(), c) == m_cameras.end()) m_cameras.push_back(c);
}
void RenderSystem::remove(Camera* c) {
    removeFrom(m_cameras, c);
}
void RenderSystem::add(Light* l) {
    if (std::find(m_lights.begin(), m_lights.end(), l) == m_lights.end()) m_lights.push_back(l);
}
void RenderSystem::remove(Light* l) {
    removeFrom(m_lights, l);
}

void RenderSystem::clearEnvironment(EnvironmentProbe* probe) {
    // A probe that has already been replaced must not clear its successor. The new revision
    // reaches the repaint planner through the surface in prepareFrame().
    if (m_probe != probe) return;
    m_probe = nullptr;
    ++m_environmentRevision;
}

// The lowest depth wins among cameras that draw to the screen, and the first one added wins a tie:
// depths 0, -1, -1 give the second camera. Null when there is none.
Camera* RenderSystem::mainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : m_cameras)
        if (!c->target() && (!best || c->depth < best->depth)) best = c;
    return best;
}

bool RenderSystem::hasGpu() const {
    return Display::current() != nullptr && GlContext::alive();
}

glm::ivec2 RenderSystem::screenSize() const {
    return m_engine.service<Screen>().size();
}

// Without a display the Screen service keeps the size it had.
void RenderSystem::syncScreen() {
    if (Display* d = Display::current()) {
        glm::ivec2 s = d->screenSize();
        m_engine.service<Screen>().setSize(s.x, s.y);
    }
}

void RenderSystem::renderFrame() {
    Display* d = Display::current();
    if (!d || !GlContext::alive()) return;
    syncScreen();
    m_stats = {};
    GlFramebuffer::bindScreen();
    glm::ivec2 size = d->window().drawableSize();
    GlFramebuffer::viewport(0, 0, size.x, size.y);
    GlFramebuffer::unclip();
    // The letterbox bars are cleared black just before the first draw on the screen, and not at
    // all when the first screen camera's own clear covers the whole surface (offscreen, or a
    // window of the screen's shape): a full-screen clear less on the software rasteriser.
    bool screenCleared = false;
    // Does its work once per frame, however often it is called. Binding, viewport and clip are set
    // again because a camera may have drawn into a texture since they were set above.
    auto clearScreen = [&] {
        if (screenCleared) return;
        screenCleared = true;
        GlFramebuffer::bindScreen();
        GlFramebuffer::viewport(0, 0, size.x, size.y);
        GlFramebuffer::unclip();
        clearBound(ClearFlags::Color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    };
    Window::Rect screen = d->window().screenRect();
    bool cameraCoversScreen = screen.x == 0 && screen.y == 0 && screen.width == size.x && screen.height == size.y;

    // A camera's render may enable or disable cameras (captures do): walk a copy (kept between
    // frames for its capacity). Equal depths keep the order the cameras were added in.
    m_cameraOrder = m_cameras;
    // The strict comparison is what keeps ties in order: depths 1, 0, 0 become second, third,
    // first.
    for (size_t i = 1; i < m_cameraOrder.size(); ++i)
        for (size_t j = i; j > 0 && m_cameraOrder[j]->depth < m_cameraOrder[j - 1]->depth; --j)
            std::swap(m_cameraOrder[j], m_cameraOrder[j - 1]);
    // This must come before plan(), which judges what prepareFrame() has reported.
    bool uiRecorded = prepareFrame(screen, cameraCoversScreen);
    m_lastPlan = m_repaint.plan();
    if (m_lastPlan == RepaintPlanner::Plan::Nothing) {
        // The surface holds this very picture already.
        d->frameDrawn();
        return;
    }
    const glm::ivec4& area = m_repaint.area();
    bool limited = m_lastPlan == RepaintPlanner::Plan::Area;
    // The area holds two corners and limitScreen() takes a size: (10, 20, 110, 70) becomes x 10, y
    // 20, width 100, height 50. The limit stays on for the cameras and the UI until
    // unlimitScreen() below.
    if (limited) GlFramebuffer::limitScreen(area.x, area.y, area.z - area.x, area.w - area.y);
    for (Camera* c : m_cameraOrder) {
        // An earlier camera in this loop may have removed or destroyed this one, so the copy is
        // checked against the live list.
        if (c->isDestroyed() || std::find(m_cameras.begin(), m_cameras.end(), c) == m_cameras.end()) continue;
        if (c->target()) {
            renderCamera(*c);
            continue;
        }
        // Marking the clear as done skips the black one, since the camera's own clear does the
        // job. A camera that keeps the colour leaves the flag alone and gets the black clear if
        // none has happened yet.
        if (cameraCoversScreen && c->clearFlags == ClearFlags::Color) screenCleared = true;
        clearScreen();
        // The position found here also selects the camera's draw list and boxes.
        auto at = std::find(m_screenCameras.begin(), m_screenCameras.end(), c);
        if (at == m_screenCameras.end()) {
            renderCamera(*c); // enabled by an earlier camera's render: that frame is a full one
            continue;
        }
        renderScreenCamera(*c, static_cast<size_t>(at - m_screenCameras.begin()), screen);
    }
    // With no screen camera this is the clear that gives the UI a black background.
    clearScreen();

    if (m_engine.findService<UICanvases>()) {
        GlFramebuffer::bindScreen();
        GlFramebuffer::viewport(screen.x, screen.y, screen.width, screen.height);
        UIPainter& painter = m_engine.service<UIPainter>();
        // A UI recorded in prepareFrame() is replayed, cut to the area when there is one;
        // otherwise it is painted directly.
        m_stats.drawCalls += uiRecorded ? painter.replay(limited ? &area : nullptr)
                                        : painter.paint(d->screenSize(), {screen.x, screen.y});
    }
    if (DevOverlay* overlay = m_engine.findService<DevOverlay>(); overlay && overlay->isOpen()) {
        GlFramebuffer::bindScreen();
        GlFramebuffer::viewport(screen.x, screen.y, screen.width, screen.height);
        m_stats.drawCalls += overlay->paint({screen.x, screen.y}, {screen.width, screen.height});
    }
    GlFramebuffer::unlimitScreen();
    GlContext::checkError("frame");
    d->frameDrawn();
}

// Needs m_cameraOrder sorted, and fills m_screenCameras, m_screenLists and m_screenBoxes so that
// one index means the same camera in all three. Returns whether the UI was recorded, which tells
// renderFrame() to replay it.
bool RenderSystem::prepareFrame(const Window::Rect& screen, bool cameraCoversScreen) {
    Display* d = Display::current();
    RepaintPlanner::Surface surface;
    surface.size = d->window().drawableSize();
    surface.screen = {screen.x, screen.y, screen.width, screen.height};
    surface.context = GlContext::generation();
    Lighting light = lighting();
    surface.lightDirection = light.direction;
    surface.lightColor = light.color;
    surface.ambient = light.ambient;
    surface.environment = m_probe;
    surface.environmentRevision = m_environmentRevision;
    m_repaint.begin(surface);
    // A window's back buffer is not kept from one frame to the next; the letterbox bars and the
    // developer overlay are not written down.
    DevOverlay* overlay = m_engine.findService<DevOverlay>();
    const bool keepsPixels = d->window().offscreen();
    // Partial repaints are possible only offscreen, with the screen filling the surface,
    // m_changesOnly set and the overlay closed.
    if (!m_changesOnly || !keepsPixels || !cameraCoversScreen || (overlay && overlay->isOpen()))
        m_repaint.markFull();

    m_screenCameras.clear();
    for (Camera* c : m_cameraOrder) {
        if (c->isDestroyed() || std::find(m_cameras.begin(), m_cameras.end(), c) == m_cameras.end()) continue;
        if (c->target()) {
            // It draws a texture in the middle of the frame, after the keys were taken.
            m_repaint.markFull();
            continue;
        }
        size_t n = m_screenCameras.size();
        m_screenCameras.push_back(c);
        // Lists and boxes grow together and are not shrunk here, so their capacity is reused in
        // later frames.
        if (n == m_screenLists.size()) {
            m_screenLists.emplace_back();
            m_screenBoxes.emplace_back();
        }
        std::vector<DrawItem>& items = m_screenLists[n];
        std::vector<glm::ivec4>& boxes = m_screenBoxes[n];
        RenderView view = c->renderView();
        collect(view, items);
        // Keys and boxes are taken in drawing order. The pass sorts again, but a stable sort
        // leaves a sorted list as it is.
        RenderPass::sort(items);
        m_repaint.addCamera(c, view, static_cast<int>(c->clearFlags), c->clearColor);
        boxes.clear();
        if (!keepsPixels) continue; // a window draws every frame whole: no draw is compared
        for (const DrawItem& item : items) {
            DrawKey key;
            Bounds world;
            bool keyed = item.owner->drawKey(item, key, world);
            // A box is stored even for a draw without a key, because boxes[i] must belong to
            // items[i].
            boxes.push_back(m_repaint.addDraw(keyed ? &key : nullptr, world));
        }
    }

    bool uiRecorded = false;
    if (m_engine.findService<UICanvases>()) {
        UIPainter& painter = m_engine.service<UIPainter>();
        uiRecorded = painter.record(d->screenSize(), {screen.x, screen.y});
        // The quads count as comparable only if the UI was recorded both in this frame and in the
        // one before.
        m_repaint.setQuads(&painter.batch(), uiRecorded && m_uiRecorded);
    } else {
        m_repaint.setQuads(nullptr, true);
    }
    m_uiRecorded = uiRecorded;
    return uiRecorded;
}

void RenderSystem::renderScreenCamera(Camera& camera, size_t index, const Window::Rect& screen) {
    // The letterbox bars stay black: the camera clears and draws the screen only.
    GlFramebuffer::bindScreen();
    GlFramebuffer::viewport(screen.x, screen.y, screen.width, screen.height);
    // A GL clear ignores the viewport, so the clip is what keeps it off the bars.
    GlFramebuffer::clip(screen.x, screen.y, screen.width, screen.height);
    clearBound(camera.clearFlags, camera.clearColor);
    std::vector<DrawItem>& items = m_screenLists[index];
    if (m_lastPlan == RepaintPlanner::Plan::Area) {
        // Draws that cannot reach the repainted area are left out: no vertex work for them.
        const std::vector<glm::ivec4>& boxes = m_screenBoxes[index];
        m_reaching.clear();
        for (size_t i = 0; i < items.size(); ++i)
            if (m_repaint.meets(boxes[i])) m_reaching.push_back(items[i]);
        runPass(camera.renderView(), m_reaching);
    } else {
        runPass(camera.renderView(), items);
    }
    GlFramebuffer::unclip();
}

// Renders one camera at once, with a freshly collected list. If its target cannot be bound,
// nothing is drawn.
void RenderSystem::renderCamera(Camera& camera) {
    Display* d = Display::current();
    if (!d || !GlContext::alive()) return;
    RenderTexture* target = camera.target();
    if (target) {
        if (!target->bindAsTarget()) return;
        GlFramebuffer::unclip();
    } else {
        // Drawn on the screen outside the frame's plan: the next frame starts afresh.
        m_repaint.forget();
        // The letterbox bars stay black: the camera clears and draws the screen only.
        GlFramebuffer::bindScreen();
        Window::Rect r = d->window().screenRect();
        GlFramebuffer::viewport(r.x, r.y, r.width, r.height);
        GlFramebuffer::clip(r.x, r.y, r.width, r.height);
    }
    clearBound(camera.clearFlags, camera.clearColor);
    renderView(camera.renderView());
    GlFramebuffer::unclip();
    if (target) GlFramebuffer::bindScreen();
}

void RenderSystem::collect(const RenderView& view, std::vector<DrawItem>& items) {
    items.clear();
    for (Drawable* d : m_drawables) {
        int layer = d->drawLayer();
        // A layer outside 0..31 is not drawn. With mask 33 (bits 0 and 5), layer 5 gives 33 >> 5 =
        // 1 and passes; layer 1 gives 16, whose low bit is 0, and is skipped.
        if (layer < 0 || layer > 31 || !((static_cast<unsigned>(view.cullingMask) >> layer) & 1u)) continue;
        d->collectDraws(view, items);
    }
}

void RenderSystem::runPass(const RenderView& view, std::vector<DrawItem>& items) {
    ++m_stats.views;
    // The pass puts GL back into its resting state when it goes out of scope. Its run() sorts the
    // caller's list in place.
    RenderPass pass(*this, view);
    pass.run(items);
    m_stats.drawCalls += pass.draws();
}

void RenderSystem::renderView(const RenderView& view) {
    if (!GlContext::alive()) return;
    // One list per view being rendered, kept between frames; a draw may render another view on
    // demand, which takes the next list (a deque never moves the ones in use).
    if (m_viewDepth == m_drawLists.size()) m_drawLists.emplace_back();
    // The depth goes up before collecting, so a nested view takes list 1 while the outer one still
    // uses list 0.
    std::vector<DrawItem>& items = m_drawLists[m_viewDepth++];
    collect(view, items);
    runPass(view, items);
    --m_viewDepth;
}

// Ambient lights add up, while only the brightest of the others is used. Radiance (1, 0, 0) weighs
// 0.299 and (0, 0.6, 0) about 0.352, so the green light wins. Starting at -1 lets even a black
// light supply the direction, and the first one added wins a tie.
RenderSystem::Lighting RenderSystem::lighting() const {
    Lighting l;
    float best = -1.0f;
    bool anyAmbient = false;
    for (Light* light : m_lights) {
        glm::vec3 r = light->radiance();
        if (light->kind == LightKind::Ambient) {
            l.ambient += r;
            anyAmbient = true;
            continue;
        }
        float lum = glm::dot(r, glm::vec3(0.299f, 0.587f, 0.114f));
        if (lum > best) {
            best = lum;
            l.color = r;
            l.direction = light->transform().forward();
        }
    }
    // One ambient light is enough to replace the default, even if its radiance is zero.
    if (!anyAmbient) l.ambient = m_defaultAmbient;
    return l;
}

// Made on first request and kept. RenderPass binds it for samplers without a texture, where
// multiplying by white changes nothing.
GlTexture* RenderSystem::whiteTexture() {
    if (!GlContext::alive()) return nullptr;
    if (!m_white.valid()) {
        const uint8_t white[4] = {255, 255, 255, 255};
        m_white.create2D(1, 1, GlTexture::Format::Rgba8, white, false, true);
    }
    return &m_white;
}

GlTexture* RenderSystem::environmentCube() {
    if (!GlContext::alive()) return nullptr;
    // A probe that has no cube yet falls through to the plain grey one.
    if (m_probe)
        if (GlTexture* t = m_probe->cubeTexture()) return t;
    if (!m_grey.valid()) {
        const uint8_t grey[4] = {128, 128, 128, 255};
        m_grey.createCube(1, grey);
    }
    return &m_grey;
}

// One material per shader name is built and then shared, so a change to it shows wherever it is
// used.
std::shared_ptr<Material> RenderSystem::defaultMaterial(const std::string& shaderName) {
    auto it = m_defaults.find(shaderName);
    if (it != m_defaults.end()) return it->second;
    auto m = Material::withShader(m_engine.service<Resources>(), shaderName);
    if (shaderName != "Lit") m->setBlend(BlendMode::Alpha);
    if (shaderName == "Particle") m->setFloat("_Softness", 0.6f); // round, soft-edged billboards
    m_defaults[shaderName] = m;
    return m;
}

} // namespace plat
