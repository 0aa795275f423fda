/*
 * Covers the stored values that make up a profile: int, bool, string and int list. A value is
 * built with a key and a default, Init loads it from the store and writes the result back, and
 * later writes notify onChanged. The tests compare three views of the same value: what Value()
 * returns, what subscribers heard, and the row in the store file. The difference between the last
 * two matters for lists, where one kind of write does not reach the file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "framework/attributes/BoolAttrValue.h"
#include "framework/attributes/IntAttrValue.h"
#include "framework/attributes/IntListAttrValue.h"
#include "framework/attributes/StringAttrValue.h"
#include "support/ProfileWorld.h"

namespace pipette {
namespace {

using Row = test::ProfileWorld::Row;

class AttrValueTest : public ::testing::Test {
protected:
    test::ProfileWorld world;
};

TEST_F(AttrValueTest, IntInitOnEmptyStoreStoresDefaultAndNotifiesEarlySubscriber) {
    IntAttrValue coins("Coins", 0);
    std::vector<int> heard;
    // Subscribed before Init so that the notification sent by loading is heard too.
    coins.onChanged.Add([&](const int& v) { heard.push_back(v); });
    EXPECT_FALSE(world.store().has("Coins")); // construction reads and writes nothing

    coins.Init();
    EXPECT_EQ(coins.Value(), 0);
    EXPECT_EQ(heard, std::vector<int>{0});
    EXPECT_EQ(world.fileRows().at("Coins"), (Row{"int", 0}));
}

TEST_F(AttrValueTest, WritingTheSameValueStillStoresAndNotifies) {
    IntAttrValue points("Points", 0);
    points.Init();
    int calls = 0;
    points.onChanged.Add([&](const int&) { ++calls; });
    // The value is already 0, yet both writes count: there is no comparison with the old value.
    points.Value(0);
    points.Value(0);
    EXPECT_EQ(calls, 2);
    points.Value(-42);
    EXPECT_EQ(world.fileRows().at("Points"), (Row{"int", -42}));
}

TEST_F(AttrValueTest, RefreshNotifiesWithoutTouchingTheStore) {
    StringAttrValue name("UserName", "nobody");
    std::vector<std::string> heard;
    name.onChanged.Add([&](const std::string& v) { heard.push_back(v); });
    name.Refresh();
    // The default "nobody" is applied by Init, which has not run, so the subscriber hears the
    // empty starting value.
    EXPECT_EQ(heard, std::vector<std::string>{""});
    EXPECT_TRUE(world.fileRows().empty());
}

TEST_F(AttrValueTest, ValuesLeftByAnotherProgramLoadByTheirKindRules) {
    // Coins and Name are stored under the wrong kind on purpose, and List mixes numbers with a
    // blank piece and a letter.
    world.writeAsOtherProgram("INSERT INTO entries VALUES('Vib', 'int', 5);"
                              "INSERT INTO entries VALUES('Sound', 'int', 0);"
                              "INSERT INTO entries VALUES('Coins', 'string', '12');"
                              "INSERT INTO entries VALUES('Name', 'int', 7);"
                              "INSERT INTO entries VALUES('List', 'string', '4| |x| 9 ');");
    BoolAttrValue vib("Vib", false);
    BoolAttrValue sound("Sound", true);
    IntAttrValue coins("Coins", 3);
    StringAttrValue name("Name", "guest");
    IntListAttrValue list("List", "1|2");
    vib.Init();
    sound.Init();
    coins.Init();
    name.Init();
    list.Init();

    EXPECT_TRUE(vib.Value());     // any non-zero int is true...
    EXPECT_FALSE(sound.Value());
    EXPECT_EQ(coins.Value(), 3);  // an int stored as text is not an int: the default
    EXPECT_EQ(name.Value(), "guest");
    // From "4| |x| 9 " the blank piece is dropped, x becomes 0, and the spaces around 9 are
    // trimmed.
    EXPECT_EQ(list.Value(), (std::vector<int>{4, 0, 9}));

    auto rows = world.fileRows();
    EXPECT_EQ(rows.at("Vib"), (Row{"int", 1})); // ...and is stored back as 1
    EXPECT_EQ(rows.at("Sound"), (Row{"int", 0}));
    EXPECT_EQ(rows.at("Coins"), (Row{"int", 3}));
    EXPECT_EQ(rows.at("Name"), (Row{"string", "guest"}));
    EXPECT_EQ(rows.at("List"), (Row{"string", "4|0|9"}));
}

TEST_F(AttrValueTest, ListFormatParsesPiecesOneByOne) {
    // Blank pieces vanish, while a piece that is not a whole number within int range becomes 0 and
    // keeps its place. So "1||2" gives two values, but 2147483648, one above INT_MAX, gives a 0.
    // Outer spaces, tabs and line ends are trimmed and one leading sign is accepted.
    struct Case {
        const char* text;
        std::vector<int> values;
    } cases[] = {
        {"", {}},
        {"|", {}},
        {"3|12|-7", {3, 12, -7}},
        {" +5 |\t-0\n", {5, 0}},
        {"1||2", {1, 2}},
        {"2147483647|-2147483648", {INT_MAX, INT_MIN}},
        {"2147483648|-2147483649|99999999999999999999", {0, 0, 0}},
        {"a1|1a|1 2|--1|+|0x10|1.5", {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IntListAttrValue::Parse(c.text), c.values);
    }
    EXPECT_EQ(IntListAttrValue::Format({3, 12, -7}), "3|12|-7");
    // The empty list is written as empty text, which Parse above reads back as an empty list.
    EXPECT_EQ(IntListAttrValue::Format({}), "");
}

TEST_F(AttrValueTest, ListChangesSaveAtOnceExceptAValueWrite) {
    IntListAttrValue list("UnlockedSkin", "1|2");
    list.Init();
    std::vector<std::vector<int>> heard;
    list.onChanged.Add([&](const std::vector<int>& v) { heard.push_back(v); });

    list.Add(5);
    EXPECT_EQ(world.fileRows().at("UnlockedSkin"), (Row{"string", "1|2|5"}));
    list.Remove(7); // nothing to remove: saved and notified all the same
    EXPECT_EQ(world.fileRows().at("UnlockedSkin"), (Row{"string", "1|2|5"}));
    EXPECT_EQ(heard.size(), 2u);
    // Duplicates are allowed: the list is now 1, 2, 5, 2, and removing a 2 leaves 1, 5, 2.
    list.Add(2);
    list.Remove(2); // the first 2 goes
    EXPECT_EQ(list.Value(), (std::vector<int>{1, 5, 2}));

    // Replacing the whole list changes memory and notifies, but the file keeps the text from the
    // last Remove.
    list.Value({8, 9});
    EXPECT_EQ(heard.back(), (std::vector<int>{8, 9}));
    EXPECT_EQ(world.fileRows().at("UnlockedSkin"), (Row{"string", "1|5|2"}));

    world.reopenStore(); // a restart without Save loses the new list
    IntListAttrValue again("UnlockedSkin", "");
    again.Init();
    EXPECT_EQ(again.Value(), (std::vector<int>{1, 5, 2}));
    again.Clear();
    // Clear saves at once, leaving the row in place with empty text.
    EXPECT_EQ(world.fileRows().at("UnlockedSkin"), (Row{"string", ""}));
}

TEST_F(AttrValueTest, SubscribersRunInOrderAndCanLeave) {
    IntAttrValue keys("Keys", 0);
    std::vector<std::string> calls;
    // Add returns an id, which is what Remove takes to drop this subscriber.
    int a = keys.onChanged.Add([&](const int&) { calls.push_back("a"); });
    keys.onChanged.Add([&](const int&) { calls.push_back("b"); });
    keys.Value(1);
    keys.onChanged.Remove(a);
    keys.Value(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(AttrValueTest, SubscriberOwnedByADestroyedComponentIsNotCalled) {
    struct Counter : plat::Component {};
    plat::SceneObject* o = world.engine.createObject("Counter");
    Counter* counter = o->addComponent<Counter>();
    IntAttrValue coins("Coins", 0);
    int calls = 0;
    // The token ties the subscription to the component's life, so nobody has to call Remove.
    coins.onChanged.Add([&](const int&) { ++calls; }, counter->token());
    coins.Value(1);
    world.engine.destroy(o);
    // The frame that finishes the destruction has not run yet, but the subscriber is already
    // skipped.
    coins.Value(2);
    world.engine.runFrame();
    coins.Value(3);
    EXPECT_EQ(calls, 1);
    // The dead entry has also been dropped from the list by now, not just passed over.
    EXPECT_EQ(coins.onChanged.Count(), 0);
}

} // namespace
} // namespace pipette
