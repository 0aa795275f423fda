#pragma once
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/debug/DevPage.h"
#include "platform/render/gl/GlDevOverlayRenderer.h"
#include "platform/widgets/UIFrame.h"

struct ImGuiContext;

namespace plat {

class Engine;
class Screen;
class Shader;
struct PointerEvent;

// The developer overlay (one per engine: engine.service<DevOverlay>()): a window drawn above
// everything else, game UI and test ads included, with one tab per view that parts of the game
// add (the ads inspector is the first). Views hand it plain pages (DevPage); the overlay lays
// them out with an immediate-mode GUI and draws that through its GL half
// (GlDevOverlayRenderer). Closed, it costs a check a frame; the GUI is made the first time it
// opens.
//
// It opens and closes with F9 in the window (key) or from the command line (open). While open:
//   - a press on its window is its own, with the drags and the release that follow: the router
//     hands them to nobody else; presses elsewhere reach the game as ever; the mouse wheel over
//     the window scrolls it;
//   - every frame, after the late update, the open view fills a fresh page and the GUI lays the
//     frame out on real time (the game may be standing still under an ad); the render system
//     then draws it last.
// The GUI reads one press or release of the pointer per frame, so a tap whose press and release
// arrive in one frame still clicks, a frame later.
class DevOverlay {
public:
    static constexpr const char* kToggleKey = "F9";
    static constexpr const char* kShader = "Shaders/DevOverlay";
    static constexpr const char* kFont = "Fonts/Comfortaa-Bold";
    using Fill = std::function<void(DevPage&)>;

    explicit DevOverlay(Engine& engine);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    // A tab named `name`, after those added before; `fill` writes its page each frame it shows.
    int addView(std::string name, Fill fill);
    void removeView(int id);

    // Opens it, on the view of that name when one is given (as soon as that view exists).
    void open(const std::string& view = "");
    void close();
    bool isOpen() const { return m_open; }
    // A key pressed in the window, by name: the toggle key opens or closes it. True when taken.
    bool key(const std::string& name);
    // The mouse wheel turned `notches` at a screen point: over the window it scrolls what is
    // under the mouse. True when taken.
    bool wheel(glm::vec2 position, float notches);

    // Where the last frame put the window, and the first item that shows exactly `text`, in
    // screen pixels from the bottom-left; nothing while closed or before its first frame.
    std::optional<ScreenRect> windowRect() const { return m_window; }
    std::optional<ScreenRect> textRect(const std::string& text) const;

    // Draws the last frame into the bound framebuffer, whose screen starts `origin` pixels from
    // its bottom-left and measures `size`; returns the draw calls made.
    int paint(glm::ivec2 origin, glm::ivec2 size);

private:
    struct View {
        int id = 0;
        std::string name;
        Fill fill;
        DevPage page;
    };
    struct PointerSample {
        glm::vec2 position; // the GUI's pixels: from the top-left, y down
        bool down = false;
    };

    void start();
    void fit(const Screen& screen);
    void buildFrame();
    void feedPointer();
    void drawWindow();
    void drawView(View& view);
    void drawPage(const DevPage& page);
    void drawText(const std::string& text, DevPage::Tone tone);
    void remember(const std::string& text); // where the last item, showing `text`, was drawn
    bool intercept(const PointerEvent& event);

    Engine& m_engine;
    ImGuiContext* m_context = nullptr;
    GlDevOverlayRenderer m_renderer;
    std::shared_ptr<Shader> m_shader;
    std::string m_fontData; // the atlas reads the font from here whenever it is built
    float m_scale = 0.0f;   // of the font and the style, for the screen's size
    std::vector<View> m_views;
    int m_nextView = 1;
    std::string m_wantedView;
    bool m_open = false;
    bool m_framed = false; // a frame was laid out since it opened
    float m_screenHeight = 0.0f;
    std::set<int> m_held; // pointers whose press it took
    std::deque<PointerSample> m_pointer;
    float m_wheel = 0.0f; // notches since the last frame, at m_wheelAt (the GUI's pixels)
    glm::vec2 m_wheelAt{0.0f};
    std::optional<ScreenRect> m_window;
    std::map<std::string, ScreenRect> m_texts;
};

} // namespace plat
