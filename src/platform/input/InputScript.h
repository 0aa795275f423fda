#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class Engine;
class PointerRouter;

// Timed pointer input read from a text file (--script FILE), one command a line:
//   <frame> down|up|drag <x> <y>   a pointer event at screen pixels (origin bottom-left, y up)
//   <frame> click <x> <y>          down on that frame, up at the same point one frame later
//   <frame> tap <object path>      a click at the centre of that UI element's screen rectangle,
//                                  looked up on that frame ("Canvas/GameScreen/BtnReset")
//   <frame> back                   a press of the back button (see BackButton)
// Blank lines and lines starting with '#' are skipped. Frames count from 1 like the engine's
// frame counter; commands of one frame run in file order.
class InputScript {
public:
    enum class Kind { Down, Up, Drag, TapDown, TapUp, Back };
    struct Command {
        int frame = 0;
        Kind kind = Kind::Down;
        glm::vec2 position{0.0f};
        std::string path; // TapDown
        int line = 0;
    };

    // Every malformed line is an error "<source>:<line>: <problem>"; nothing is returned then.
    static std::optional<InputScript> parse(const std::string& text, const std::string& source,
                                            std::vector<std::string>& errors);
    // Reads and parses a file, logging each error; none when unreadable or malformed.
    static std::optional<InputScript> load(const std::string& file);

    const std::vector<Command>& commands() const { return m_commands; }
    int lastFrame() const { return m_commands.empty() ? 0 : m_commands.back().frame; }

    // Steps that could not be carried out so far: a tap whose element was not there. The run goes
    // on past them, so a runner reads this at the end to fail the run. Copies share the count,
    // so the copy attach() hands the engine reports to this object too.
    int failedSteps() const { return *m_failedSteps; }
    // At the end of a run: false, with an error line saying how many, when any step failed.
    bool allStepsDone() const;

    // Feeds the engine's pointer router on the commands' frames. The script is copied in, so
    // this object may go away after the call.
    void attach(Engine& engine) const;
    // Queues the commands of one frame; taps are resolved against the engine's objects.
    void feed(Engine& engine, PointerRouter& router, int frame, std::vector<glm::vec2>& pendingTaps) const;

private:
    std::vector<Command> m_commands; // sorted by frame, file order kept within a frame
    std::shared_ptr<int> m_failedSteps = std::make_shared<int>(0);
};

} // namespace plat
