/*
 * Gives tests a component that writes down the pointer events delivered to it and also offers two
 * methods to be called by name. The pointer handlers all go through one function that appends a
 * text line and stamps the frame, while the named methods keep their own separate results.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/input/PointerTarget.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Engine.h"

namespace pipette::test {

// Records what reaches it, as "down 100,200" / "drag" / "up" / "click", and counts calls of its
// handler methods.
class PointerLog : public plat::Component, public plat::PointerTarget {
    PLAT_COMPONENT(PointerLog, plat::Component)
public:
    std::vector<std::string> events;
    // Raised by OnClickThing alone; a pointer click adds to events instead.
    int clicks = 0;
    int lastArg = -1;
    int frameOfLastEvent = 0;
    static void describe(plat::ClassBuilder<PointerLog>& c) {
        c.method("OnClickThing", &PointerLog::OnClickThing).method("OnClickStar", &PointerLog::OnClickStar);
    }
    void OnClickThing() { ++clicks; }
    void OnClickStar(int idx) { lastArg = idx; }

    void onPointerDown(const plat::PointerEventData& e) override { note("down", e); }
    void onPointerDrag(const plat::PointerEventData& e) override { note("drag", e); }
    void onPointerUp(const plat::PointerEventData& e) override { note("up", e); }
    void onPointerClick(const plat::PointerEventData& e) override { note("click", e); }

private:
    void note(const char* what, const plat::PointerEventData& e) {
        // Every kind of event carries its position, cut to whole numbers: a press at (100.7,
        // 200.2) reads "down 100,200".
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                         std::to_string(static_cast<int>(e.position.y)));
        frameOfLastEvent = engine().time().frameCount();
    }
};

} // namespace pipette::test
