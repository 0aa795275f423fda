/*
 * Appends a line to one process-wide log at each life-cycle hook, then runs the action a test has
 * set for that hook, if there is one. The log and the live count outlast engines and tests, so a
 * test has to empty the log with take() before it relies on the contents.
 */
#include "support/TestRecorder.h"

namespace pipette::test {
namespace {
int g_live = 0;
}

PLAT_DEFINE_COMPONENT(TestRecorder)

std::vector<std::string>& TestRecorder::log() {
    static std::vector<std::string> lines;
    return lines;
}

int TestRecorder::liveCount() { return g_live; }

std::vector<std::string> TestRecorder::take() {
    std::vector<std::string> out;
    out.swap(log());
    return out;
}

TestRecorder::TestRecorder() { ++g_live; }
TestRecorder::~TestRecorder() { --g_live; }

void TestRecorder::describe(plat::ClassBuilder<TestRecorder>& c) {
    c.field("Tag", &TestRecorder::Tag)
        .field("Number", &TestRecorder::Number)
        .field("Other", &TestRecorder::Other)
        .field("Peer", &TestRecorder::Peer)
        .method("Ping", &TestRecorder::Ping)
        .method("Add", &TestRecorder::Add);
}

void TestRecorder::onCreate() {
    // Logged before the action runs, so lines the action itself causes come after this one.
    write("create");
    if (inCreate) inCreate(*this);
}

void TestRecorder::onStart() {
    write("start");
    if (inStart) inStart(*this);
}

void TestRecorder::onUpdate() {
    write("update");
    if (inUpdate) inUpdate(*this);
}

void TestRecorder::onLateUpdate() {
    write("late");
    if (inLateUpdate) inLateUpdate(*this);
}

void TestRecorder::onDestroy() {
    write("destroy");
    if (inDestroy) inDestroy(*this);
}

} // namespace pipette::test
