/*
 * Shows a developer window over the running game with Dear ImGui, one tab for each registered
 * view. Input arrives between frames and is queued; the LateUpdate hook feeds it to the GUI and
 * builds the window, and paint later draws the finished lists. The rectangles of the window and
 * its texts are noted during the build, and they decide which pointer and wheel input is kept from
 * the game. The game's y axis points up and the GUI's down, so positions are flipped with the
 * screen height on the way in and out.
 */
#include "platform/debug/DevOverlay.h"

#include <algorithm>
#include <cfloat>
#include <exception>
#include <utility>

#include <imgui.h>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Shader.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/Screen.h"

namespace plat {

namespace {

// Text sizes in the GUI's pixels at scale 1: the body, and the margin around the window.
constexpr float kOverlayFontPixels = 15.0f;
constexpr float kOverlayMargin = 8.0f;
// The window's first place: across the top, over a little more than half the screen, so the
// lower half of the level stays in view and in reach.
constexpr float kOverlayWindowShare = 0.55f;

// Plain leaves the switch and takes the current style's text colour, so it follows the theme.
ImVec4 overlayToneColour(DevPage::Tone tone) {
    switch (tone) {
    case DevPage::Tone::Good: return {0.45f, 0.86f, 0.47f, 1.0f};
    case DevPage::Tone::Warn: return {0.98f, 0.77f, 0.32f, 1.0f};
    case DevPage::Tone::Bad: return {1.0f, 0.47f, 0.40f, 1.0f};
    case DevPage::Tone::Dim: return {0.62f, 0.62f, 0.66f, 1.0f};
    case DevPage::Tone::Plain: break;
    }
    return ImGui::GetStyleColorVec4(ImGuiCol_Text);
}

} // namespace

DevOverlay::DevOverlay(Engine& engine) : m_engine(engine) {
    // While the overlay is closed nothing is built, so no view is asked to fill its page.
    engine.addPhaseHook(FramePhase::LateUpdate, [this] {
        if (m_open) buildFrame();
    });
}

DevOverlay::~DevOverlay() {
    if (m_context) ImGui::DestroyContext(m_context);
}

// Ids only count upwards, so the id of a removed view is not handed to a later one.
int DevOverlay::addView(std::string name, Fill fill) {
    m_views.push_back({m_nextView, std::move(name), std::move(fill), {}});
    return m_nextView++;
}

void DevOverlay::removeView(int id) {
    m_views.erase(std::remove_if(m_views.begin(), m_views.end(), [id](const View& v) { return v.id == id; }),
                  m_views.end());
}

// The GUI context is made on the first opening and then kept, so a game that doesn't open the
// overlay loads no font for it. The view name is used up by drawWindow, which brings that tab to
// the front.
void DevOverlay::open(const std::string& view) {
    if (!m_context) start();
    m_wantedView = view;
    m_open = true;
}

// Drops all queued input and held pointers, so nothing left over acts on the next opening.
// Clearing m_framed keeps paint from showing the old frame before a new one is built.
void DevOverlay::close() {
    m_open = false;
    m_framed = false;
    m_held.clear();
    m_pointer.clear();
    m_wheel = 0.0f;
    m_window.reset();
    m_texts.clear();
    if (m_context) {
        ImGui::SetCurrentContext(m_context);
        ImGui::GetIO().MouseDown[0] = false; // a press it held ends with it
    }
}

bool DevOverlay::key(const std::string& name) {
    if (name != kToggleKey) return false;
    if (m_open)
        close();
    else
        open();
    return true;
}

// False hands the wheel back to the caller: when closed, before the first window is laid out, or
// outside the window. Notches add up until feedPointer takes them, so several turns within a frame
// all count.
bool DevOverlay::wheel(glm::vec2 position, float notches) {
    if (!m_open || !m_window || !m_window->contains(position)) return false;
    m_wheel += notches;
    m_wheelAt = {position.x, m_screenHeight - position.y};
    return true;
}

std::optional<ScreenRect> DevOverlay::textRect(const std::string& text) const {
    auto it = m_texts.find(text);
    if (it == m_texts.end()) return std::nullopt;
    return it->second;
}

// ---- the GUI ----

void DevOverlay::start() {
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing is written beside the game
    io.LogFilename = nullptr;
    io.BackendRendererName = "pipette-gl";
    Resources& resources = m_engine.service<Resources>();
    const std::string file = resources.resolve(kFont, {".ttf"});
    if (std::optional<std::string> bytes = file.empty() ? std::nullopt : Resources::readFile(file))
        m_fontData = std::move(*bytes);
    else
        Log::error(std::string("developer overlay: no font ") + kFont + "; the built-in one stands in");
    // Set once, with the context. It stays in place after close, where intercept answers false and
    // lets events through.
    m_engine.service<PointerRouter>().setInterceptor([this](const PointerEvent& e) { return intercept(e); });
}

// Text stays readable whatever the screen: the GUI grows with the screen's UI scale, never
// below its own size.
void DevOverlay::fit(const Screen& screen) {
    const float scale = std::max(1.0f, 1.5f * screen.uiScale());
    // Baking the font atlas is costly, so it and the style are redone only when the scale changes.
    // A UI scale of 2 gives 3, while 0.5 gives 0.75 and is raised to 1.
    if (scale == m_scale) return;
    m_scale = scale;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    if (m_fontData.empty()) {
        ImFontConfig config;
        config.SizePixels = 13.0f * scale;
        io.Fonts->AddFontDefault(&config);
    } else {
        ImFontConfig config;
        // The bytes belong to m_fontData. Without this the atlas would free them itself, and they
        // are needed again at the next change of scale.
        config.FontDataOwnedByAtlas = false;
        io.Fonts->AddFontFromMemoryTTF(m_fontData.data(), static_cast<int>(m_fontData.size()), kOverlayFontPixels * scale,
                                       &config);
    }
    io.Fonts->Build();
    // The atlas has just been rebuilt, so what the renderer kept of the old one no longer fits.
    m_renderer.forgetFont();
    // Starts from a fresh style because ScaleAllSizes multiplies the sizes it finds: going from
    // scale 2 to 3 in place would end at 6.
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 6.0f;
    style.FrameRounding = 4.0f;
    style.ScaleAllSizes(scale);
    ImGui::GetStyle() = style;
}

// The order matters: ImGui locks the font atlas from NewFrame until the frame ends, so fit comes
// first, and NewFrame reads the pointer state, so feedPointer comes before it too.
void DevOverlay::buildFrame() {
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    const Screen& display = m_engine.service<Screen>();
    fit(display);
    const glm::ivec2 screen = display.size();
    m_screenHeight = static_cast<float>(screen.y);
    io.DisplaySize = ImVec2(static_cast<float>(screen.x), static_cast<float>(screen.y));
    // Real time: the overlay keeps moving while the game stands still.
    io.DeltaTime = std::max(m_engine.time().unscaledDeltaTime(), 1e-4f);
    feedPointer();
    ImGui::NewFrame();
    // The rectangles describe one frame only; drawWindow fills them again.
    m_texts.clear();
    drawWindow();
    ImGui::Render();
    m_framed = true;
}

// ImGui sees the button once per frame, so a press and release handed over together would be lost.
// For a queue of down, move, up, this frame takes down and move and stops before up, which the
// next frame takes.
void DevOverlay::feedPointer() {
    ImGuiIO& io = ImGui::GetIO();
    bool pressOrRelease = false;
    while (!m_pointer.empty()) {
        const PointerSample s = m_pointer.front();
        const bool change = s.down != io.MouseDown[0];
        if (change && pressOrRelease) break; // the next one waits a frame
        pressOrRelease |= change;
        io.MousePos = ImVec2(s.position.x, s.position.y);
        io.MouseDown[0] = s.down;
        m_pointer.pop_front();
    }
    // A finger that has lifted hovers over nothing, unless the wheel turns there.
    if (!pressOrRelease && !io.MouseDown[0])
        io.MousePos = m_wheel != 0.0f ? ImVec2(m_wheelAt.x, m_wheelAt.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    io.MouseWheel = m_wheel;
    m_wheel = 0.0f;
}

void DevOverlay::drawWindow() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float margin = kOverlayMargin * m_scale;
    // FirstUseEver places the window once; afterwards it stays where the developer drags it.
    ImGui::SetNextWindowPos(ImVec2(margin, margin), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(display.x - 2.0f * margin, display.y * kOverlayWindowShare), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Developer (F9)", nullptr, ImGuiWindowFlags_NoSavedSettings)) {
        if (m_views.empty()) {
            drawText("No views yet.", DevPage::Tone::Dim);
        } else if (ImGui::BeginTabBar("views")) {
            for (View& view : m_views) {
                const bool wanted = view.name == m_wantedView;
                if (ImGui::BeginTabItem(view.name.c_str(), nullptr, wanted ? ImGuiTabItemFlags_SetSelected : 0)) {
                    drawView(view);
                    ImGui::EndTabItem();
                }
                // Cleared once the tab has been submitted. Otherwise SetSelected would force it
                // again each frame and no other tab could be chosen.
                if (wanted) m_wantedView.clear();
            }
            ImGui::EndTabBar();
        }
    }
    // Read before End, while the window is still the current one. On a screen 720 high, a window
    // at y 8 with height 400 becomes 312 to 712 with y upwards.
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    m_window = ScreenRect{{pos.x, m_screenHeight - pos.y - size.y}, {pos.x + size.x, m_screenHeight - pos.y}};
    // ImGui wants End after every Begin, even one that returned false for a collapsed window, so
    // it stands outside the if.
    ImGui::End();
}

// Runs only for the tab on show, and fills its page anew every frame.
void DevOverlay::drawView(View& view) {
    view.page.clear();
    try {
        view.fill(view.page);
    } catch (const std::exception& e) {
        // A view is a developer's tool: its fault shows in its own tab, and the frame stays whole.
        view.page.clear();
        view.page.line(std::string("This view failed: ") + e.what(), DevPage::Tone::Bad);
    }
    drawPage(view.page);
}

// A section without columns puts each cell on its own line; one with columns becomes a table.
void DevOverlay::drawPage(const DevPage& page) {
    for (const DevPage::Section& section : page.sections()) {
        if (!section.title.empty()) {
            const bool unfolded = ImGui::CollapsingHeader(section.title.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
            // Must directly follow the header, because remember reads the rectangle of the last
            // item drawn.
            remember(section.title);
            if (!unfolded) continue;
        }
        if (section.columns.empty()) {
            for (const DevPage::Row& row : section.rows)
                for (const std::string& cell : row.cells) drawText(cell, row.tone);
            continue;
        }
        const int columns = static_cast<int>(section.columns.size());
        const ImGuiTableFlags flags = ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp;
        // EndTable may be called only when BeginTable returned true, hence the skip.
        if (!ImGui::BeginTable(section.title.c_str(), columns, flags)) continue;
        for (const std::string& column : section.columns) ImGui::TableSetupColumn(column.c_str());
        ImGui::TableHeadersRow();
        for (const DevPage::Row& row : section.rows) {
            ImGui::TableNextRow();
            // Cells beyond the last column are dropped, and a short row leaves its remaining
            // columns empty.
            for (int c = 0; c < columns && c < static_cast<int>(row.cells.size()); ++c) {
                ImGui::TableSetColumnIndex(c);
                drawText(row.cells[static_cast<size_t>(c)], row.tone);
            }
        }
        ImGui::EndTable();
    }
}

void DevOverlay::drawText(const std::string& text, DevPage::Tone tone) {
    ImGui::PushStyleColor(ImGuiCol_Text, overlayToneColour(tone));
    ImGui::PushTextWrapPos(0.0f);
    // Drawn unformatted, so a percent sign in the text is shown as it is. The wrap position 0
    // breaks lines at the edge of the window or column.
    ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    remember(text);
}

void DevOverlay::remember(const std::string& text) {
    // The first place wins when a text occurs twice in a frame.
    if (text.empty() || m_texts.count(text)) return;
    const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    m_texts[text] = ScreenRect{{lo.x, m_screenHeight - hi.y}, {hi.x, m_screenHeight - lo.y}};
}

// ---- the pointer ----

bool DevOverlay::intercept(const PointerEvent& e) {
    // A pointer belongs to whoever got its press. One pressed in the window stays with the overlay
    // until it lifts, even when dragged outside, and one pressed in the game stays with the game
    // while crossing the window.
    if (!m_open) return false;
    if (e.action == PointerAction::Down) {
        if (!m_window || !m_window->contains(e.position)) return false;
        m_held.insert(e.pointerId);
    } else if (!m_held.count(e.pointerId)) {
        return false;
    }
    // The hold ends here, but this lift itself is still fed to the GUI and kept from the game.
    if (e.action == PointerAction::Up) m_held.erase(e.pointerId);
    // The GUI has one pointer: the mouse, or the first finger; further fingers are only kept away
    // from the game.
    if (e.pointerId == 0)
        m_pointer.push_back({{e.position.x, m_screenHeight - e.position.y}, e.action != PointerAction::Up});
    return true;
}

// ---- drawing ----

int DevOverlay::paint(glm::ivec2 origin, glm::ivec2 size) {
    // Returns 0 whenever there is nothing to draw, as between open and the first built frame.
    if (!m_open || !m_framed) return 0;
    ImGui::SetCurrentContext(m_context);
    ImDrawData* lists = ImGui::GetDrawData();
    if (!lists || !lists->Valid) return 0;
    // Loaded at the first paint that has a frame to show, then kept.
    if (!m_shader) m_shader = m_engine.service<Resources>().load<Shader>(kShader);
    GlProgram* program = m_shader ? m_shader->program() : nullptr;
    if (!program) return 0;
    return m_renderer.draw(*lists, *ImGui::GetIO().Fonts, *program, origin, size);
}

} // namespace plat
