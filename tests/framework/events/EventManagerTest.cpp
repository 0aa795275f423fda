/*
 * Exercises the event bus, which sends a name with an optional argument to two kinds of receiver.
 * Handlers are event objects filed by RegisterEvent or at start-up, and listeners are methods of
 * an owner, named in its describeEvents table and filed by Register. A send runs the handlers
 * first and then the listeners, each in filing order, and a receiver that fails is logged without
 * stopping the rest. Handlers belong to one bus, while the listener table is shared between buses.
 * Most tests read the order of delivery from one shared list of calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/events/EventData.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventName.h"
#include "framework/events/GotoShopEvent.h"
#include "framework/events/RateEvent.h"
#include "framework/events/ShowRankEvent.h"
#include "framework/events/StartGameSoloEvent.h"
#include "framework/events/StartGameVersusEvent.h"
#include "framework/events/TestEvent.h"
#include "framework/profile/Game.h"
#include "platform/base/Log.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/UrlOpener.h"
#include "support/ProfileWorld.h"

namespace pipette {
namespace {

using Calls = std::vector<std::string>;

// A plain owner: "A" reaches OnPlain; "B" and "C" reach OnValue; OnTwo is marked but never filed.
class Owner {
public:
    Owner(Calls& calls, std::string tag) : m_calls(calls), m_tag(std::move(tag)) {}
    void OnPlain() { m_calls.push_back(m_tag + ".plain"); }
    void OnValue(int v) { m_calls.push_back(m_tag + ".value " + std::to_string(v)); }
    void OnTwo(int, int) { m_calls.push_back(m_tag + ".two"); }
    void Unmarked() { m_calls.push_back(m_tag + ".unmarked"); }

    // Register reads this table to learn which method goes under which name. Unmarked has an empty
    // name list, so it is filed nowhere, and OnTwo cannot be served because a send carries at most
    // one argument.
    static void describeEvents(EventMethodTable<Owner>& t) {
        t.method("OnPlain", &Owner::OnPlain, {"A"})
            .method("OnValue", &Owner::OnValue, {"B", "C"})
            .method("OnTwo", &Owner::OnTwo, {"A", "B", "C"})
            .method("Unmarked", &Owner::Unmarked, {});
    }

private:
    // Shared by the owners and handlers of a test, so one list shows the order across them.
    Calls& m_calls;
    std::string m_tag;
};

class ListeningComponent : public plat::Component {
public:
    // Set after addComponent, which builds the component without arguments, and needed before the
    // first send that reaches OnPlain.
    Calls* calls = nullptr;
    void OnPlain() { calls->push_back("component.plain"); }
    static void describeEvents(EventMethodTable<ListeningComponent>& t) {
        t.method("OnPlain", &ListeningComponent::OnPlain, {"A"});
    }
};

// Throws from Run so that a test can see what the bus does with the receivers filed after it.
class FailingEvent : public AEvent<> {
public:
    void Run() override { throw std::runtime_error("boom"); }
};

class RecordingEvent : public AEvent<> {
public:
    explicit RecordingEvent(Calls& calls) : m_calls(calls) {}
    void Run() override { m_calls.push_back("handler"); }

private:
    Calls& m_calls;
};

// Keeps each argument it is given, null included. It overrides just the one-argument Run, so a
// send without an argument ends in NotImplementedError.
class DataEvent : public AEvent<std::shared_ptr<EventData>> {
public:
    std::vector<std::shared_ptr<EventData>> seen;
    void Run(std::shared_ptr<EventData> a) override { seen.push_back(a); }
};

// Marked, but not a handler: start-up must refuse it.
class NotAnEvent {
    PIPETTE_GEVENT(NotAnEvent, "Nope")
};
// Carries two names in one marker, to show that start-up builds a separate object for each name.
class TwiceMarkedEvent : public AEvent<> {
    PIPETTE_GEVENT(TwiceMarkedEvent, "First", "Second")
public:
    void Run() override {}
};

class EventManagerTest : public ::testing::Test {
protected:
    test::ProfileWorld world;
    // Declared before bus, so anything logged while the bus is being fetched is captured as well.
    plat::LogCapture log;
    Calls calls;
    EventManager& bus = Game::EventManager();
};

TEST_F(EventManagerTest, StartUpFilesOnlyTheFrameworkTestEvent) {
    ASSERT_EQ(bus.allEvents().size(), 1u);
    ASSERT_EQ(bus.allEvents().at("EventName.Test").size(), 1u);
    EXPECT_TRUE(bus.listeners().empty());

    bus.Send("EventName.Test");
    // The framework's own handler logs this word when it runs, which proves that it was really
    // filed.
    EXPECT_EQ(log.count("test"), 1);

    // The game's handler classes carry their names but are not filed.
    EXPECT_EQ(EventHandlerClass::Of<RateEvent>().markers[0].Type, EventName::Rate);
    EXPECT_EQ(EventHandlerClass::Of<StartGameSoloEvent>().markers[0].Type, EventName::StartGameSolo);
    EXPECT_EQ(EventHandlerClass::Of<StartGameVersusEvent>().markers[0].Type, EventName::StartGameVersus);
    EXPECT_EQ(EventHandlerClass::Of<GotoShopEvent>().markers[0].Type, EventName::GotoShop);
    EXPECT_EQ(EventHandlerClass::Of<ShowRankEvent>().markers[0].Type, EventName::ShowRank);
    bus.Send(EventName::Rate);
    bus.Send("NobodyListens");
    bus.Send("NobodyListens", 3);
    EXPECT_TRUE(world.engine.service<plat::UrlOpener>().opened().empty());
    // The single line is the "test" from above: sending a name with no receiver is silent, with or
    // without an argument.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(EventManagerTest, RateOpensTheStorePageOfTheOwnPackageOnceFiled) {
    world.engine.service<plat::DeviceProfile>().setPackageId("com.example.paint");
    bus.RegisterEvent(EventName::Rate, std::make_shared<RateEvent>());
    bus.Send(EventName::Rate);
    // The link ends in the package id set above, so it follows the running app.
    EXPECT_EQ(world.engine.service<plat::UrlOpener>().opened(), Calls{"market://details?id=com.example.paint"});
}

TEST_F(EventManagerTest, HandlersComeFirstThenListenersEachInFilingOrder) {
    // Registered in the opposite order to their construction, with the handler filed in between,
    // so the result can come only from the filing rules.
    Owner first(calls, "first"), second(calls, "second");
    bus.Register(second);
    bus.RegisterEvent("A", std::make_shared<RecordingEvent>(calls));
    bus.Register(first);
    bus.Send("A");
    EXPECT_EQ(calls, (Calls{"handler", "second.plain", "first.plain"}));
}

TEST_F(EventManagerTest, OneParameterMethodUnderTwoNamesTakesOnlySendsWithAnArgument) {
    Owner owner(calls, "o");
    bus.Register(owner);
    bus.Send("B", 4);
    bus.Send("C", 5);
    EXPECT_EQ(calls, (Calls{"o.value 4", "o.value 5"}));

    calls.clear();
    // OnValue needs an int and this send has none, so the method is not called and one error names
    // it. OnTwo is marked with "B" too but adds no second error, because it was not filed.
    bus.Send("B");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.count("MissingCallbackError"), 1);
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "Owner::OnValue"));

    // The count goes from 1 to 2, again one error for the one method filed under "A".
    bus.Send("A", 1); // the no-parameter method cannot take it either
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.count("MissingCallbackError"), 2);
}

TEST_F(EventManagerTest, RegisteringTwiceFilesOnceAndTwoParameterMethodsNever) {
    Owner owner(calls, "o");
    bus.Register(owner);
    bus.Register(owner);
    // Both OnPlain and OnTwo are marked with "A", so a size of 1 shows that the second Register
    // added nothing and that OnTwo was left out.
    EXPECT_EQ(bus.listeners().at("A").size(), 1u);
    EXPECT_EQ(bus.listeners().at("B").size(), 1u);
    bus.Send("A");
    EXPECT_EQ(calls, Calls{"o.plain"});
}

TEST_F(EventManagerTest, AFailingReceiverIsLoggedInFullAndTheSendGoesOn) {
    Owner owner(calls, "o");
    // Filed first, so that a handler and a listener still have to run after the failure.
    bus.RegisterEvent("A", std::make_shared<FailingEvent>());
    bus.RegisterEvent("A", std::make_shared<RecordingEvent>(calls));
    bus.Register(owner);
    bus.Send("A");
    EXPECT_EQ(calls, (Calls{"handler", "o.plain"}));
    ASSERT_EQ(log.lines().size(), 1u);
    // One line has to hold the exception type and message, the handler's class and the event name.
    const auto& line = log.lines()[0];
    EXPECT_EQ(line.level, plat::LogLevel::Error);
    EXPECT_NE(line.text.find("std::runtime_error: boom"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("FailingEvent"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("\"A\""), std::string::npos) << line.text;

    // The wrong kind of send to a handler fails inside it, and is logged the same way.
    bus.Send("EventName.Test", 1);
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "NotImplementedError"));
}

TEST_F(EventManagerTest, TypedHandlerTakesNullOrItsTypeAndRefusesOthers) {
    auto handler = std::make_shared<DataEvent>();
    bus.RegisterEvent("Recharge", handler);
    bus.RegisterEvent("Recharge", handler); // the same object is filed once
    auto data = std::make_shared<EventData>();
    bus.Send("Recharge", data);
    // Null reaches the handler as an empty pointer and is not treated as a wrong type.
    bus.Send("Recharge", nullptr);
    bus.Send("Recharge", std::string("not data"));
    bus.Send("Recharge");
    // Of the four sends the first two arrive, the string fails the cast and the bare send has no
    // matching Run. Had the handler been filed twice, four entries would be seen.
    ASSERT_EQ(handler->seen.size(), 2u);
    EXPECT_EQ(handler->seen[0], data);
    EXPECT_EQ(handler->seen[1], nullptr);
    EXPECT_EQ(log.count("InvalidCastError"), 1);
    EXPECT_EQ(log.count("NotImplementedError"), 1);
}

TEST_F(EventManagerTest, UnregisterRemovesTheOwnerAndSweepsTheDead) {
    // The four owners leave in different ways: gone is unregistered, the component is destroyed
    // with its object, shared loses its last pointer, and stays remains until the end.
    Owner gone(calls, "gone"), stays(calls, "stays");
    auto shared = std::make_shared<Owner>(calls, "shared");
    plat::SceneObject* o = world.engine.createObject("Listener");
    auto* component = o->addComponent<ListeningComponent>();
    component->calls = &calls;
    bus.Register(gone);
    bus.Register(*component);
    // Registering through a shared pointer does not keep the owner alive, so the reset below
    // really ends it.
    bus.Register(shared);
    bus.Register(stays);

    world.engine.destroy(o);
    world.engine.runFrame(); // the component's memory is gone now
    shared.reset();
    bus.Send("A"); // the dead stay filed until an Unregister sweeps them, but are not called
    EXPECT_EQ(calls, (Calls{"gone.plain", "stays.plain"}));
    EXPECT_EQ(bus.listeners().at("A").size(), 4u);
    calls.clear();

    bus.Unregister(gone);
    // Four were filed; one call takes out gone and also the two dead ones, leaving stays.
    EXPECT_EQ(bus.listeners().at("A").size(), 1u);
    bus.Send("A");
    bus.Send("B", 1);
    EXPECT_EQ(calls, (Calls{"stays.plain", "stays.value 1"}));

    bus.Unregister(stays);
    EXPECT_TRUE(bus.listeners().at("A").empty()); // names stay, with empty lists
}

TEST_F(EventManagerTest, UnregisterKeepsTheOrderOfOtherOwners) {
    Owner a(calls, "a"), b(calls, "b"), c(calls, "c");
    bus.Register(a);
    bus.Register(b);
    bus.Register(c);
    bus.Unregister(b);
    bus.Send("A");
    EXPECT_EQ(calls, (Calls{"a.plain", "c.plain"}));
}

TEST_F(EventManagerTest, StartUpFilesOneInstancePerMarkerAndRefusesNonHandlers) {
    // This bus is given its own list of handler classes, so its start-up files from these two.
    EventManager own({EventHandlerClass::Of<NotAnEvent>(), EventHandlerClass::Of<TwiceMarkedEvent>()});
    // The Chinese text says that the class does not inherit IEvent.
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "NotAnEvent 没有继承IEvent"));
    EXPECT_EQ(own.allEvents().count("Nope"), 0u);
    ASSERT_EQ(own.allEvents().at("First").size(), 1u);
    ASSERT_EQ(own.allEvents().at("Second").size(), 1u);
    // Different objects, so state kept by the handler under one name is not seen under the other.
    EXPECT_NE(own.allEvents().at("First")[0], own.allEvents().at("Second")[0]);
}

TEST_F(EventManagerTest, ListenersAreOneTableForEveryBus) {
    Owner owner(calls, "o");
    bus.Register(owner);
    EventManager second; // its start-up clears the shared table
    bus.Send("A");
    EXPECT_TRUE(calls.empty());
    // The new bus has its own handler table, holding the framework test event, although its
    // start-up emptied the listeners of the first bus.
    EXPECT_EQ(second.allEvents().size(), 1u);
}

TEST_F(EventManagerTest, ASendReachesWhoWasFiledAtItsStartAndIsStillFiled) {
    struct Late {
        Calls* calls;
        void OnPlain() { calls->push_back("late"); }
        static void describeEvents(EventMethodTable<Late>& t) { t.method("OnPlain", &Late::OnPlain, {"A"}); }
    };
    struct Early {
        Calls* calls;
        EventManager* bus;
        Late* late;
        Owner* next;
        // Changes the listeners of "A" while "A" is being sent: it adds one at the end and removes
        // the one due next.
        void OnPlain() {
            calls->push_back("early");
            bus->Register(*late);
            bus->Unregister(*next);
        }
        static void describeEvents(EventMethodTable<Early>& t) { t.method("OnPlain", &Early::OnPlain, {"A"}); }
    };
    Late late{&calls};
    Owner next(calls, "next"), last(calls, "last");
    Early early{&calls, &bus, &late, &next};
    // Early has to be filed ahead of next, or next would run before it could be removed.
    bus.Register(early);
    bus.Register(next);
    bus.Register(last);
    bus.Send("A");
    // late was filed after the send began, so it waits for the next one; next was removed before
    // its turn, so it is skipped.
    EXPECT_EQ(calls, (Calls{"early", "last.plain"}));
    calls.clear();
    bus.Send("A");
    EXPECT_EQ(calls, (Calls{"early", "last.plain", "late"}));
}

} // namespace
} // namespace pipette
