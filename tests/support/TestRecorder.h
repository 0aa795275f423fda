#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"

namespace pipette::test {

// Writes "<Tag>.<hook>" for every life-cycle hook into one shared log, and runs an optional
// action inside a hook, so tests can see the order of calls and change the world mid-frame.
class TestRecorder : public plat::Component {
    PLAT_COMPONENT(TestRecorder, plat::Component)
public:
    static std::vector<std::string>& log();
    static int liveCount(); // instances not yet freed
    static std::vector<std::string> take();

    TestRecorder();
    ~TestRecorder() override;

    std::string Tag = "R";
    int Number = 0;
    plat::Handle<plat::SceneObject> Other;
    plat::Handle<TestRecorder> Peer;
    std::function<void(TestRecorder&)> inCreate, inStart, inUpdate, inLateUpdate, inDestroy;

    void Ping() { write("Ping"); }
    void Add(int n) { Number += n; }
    static void describe(plat::ClassBuilder<TestRecorder>& c);

    void onCreate() override;
    void onEnable() override { write("enable"); }
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDisable() override { write("disable"); }
    void onDestroy() override;

    void write(const std::string& what) { log().push_back(Tag + "." + what); }
};

} // namespace pipette::test
