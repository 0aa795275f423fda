#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/content/JsonPrefetch.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "support/FileText.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace plat {
namespace {
using pipette::test::TempFolder;

// A content folder with a good and a broken template, and a list that names them among entries a
// damaged or hostile list could hold.
struct PrefetchContent {
    TempFolder folder;
    std::string root = folder.file("content");
    std::string list = folder.file("data/list.txt");
    PrefetchContent() {
        folder.write("content/Good.json", R"({"name": "Good", "children": [{"name": "Child"}]})");
        folder.write("content/Broken.json", R"({"name": "Broken", )");
        folder.write("content/Notes.txt", "not a list entry");
        folder.write("outside.json", R"({"name": "Outside"})");
        folder.write("data/list.txt", "Good.json\nBroken.json\nMissing.json\n../outside.json\n" + folder.file("outside.json") +
                                          "\nNotes.txt\nsub\\..\\Good.json\nGo\tod.json\n\n");
    }
};

// Resources with the root set, parsing ahead by the list or not.
struct PrefetchWorld {
    pipette::test::TestEngine world;
    Resources& resources = world.engine.service<Resources>();
    PrefetchWorld(const PrefetchContent& content, bool prefetch) {
        resources.setRoot(content.root);
        if (prefetch) resources.prefetchJson(content.list);
    }
};

TEST(JsonPrefetch, AListKeepsOnlyJsonNamesInsideTheContentFolder) {
    PrefetchContent content;
    EXPECT_EQ(JsonPrefetch::readList(content.list), (std::vector<std::string>{"Good.json", "Broken.json", "Missing.json"}));
    EXPECT_TRUE(JsonPrefetch::readList(content.folder.file("no-such-list.txt")).empty());
    content.folder.write("data/huge.txt", std::string(300 * 1024, 'a') + ".json\n");
    EXPECT_TRUE(JsonPrefetch::readList(content.folder.file("data/huge.txt")).empty());
}

// Loaders get the same trees and the same error lines with the prefetch as without it, whether the
// worker has reached the file yet or not.
TEST(JsonPrefetch, LoadersSeeTheSameTreesAndErrors) {
    PrefetchContent content;
    struct Seen {
        std::string good, broken, child;
        std::vector<std::string> lines;
    };
    auto load = [&content](bool prefetch) {
        LogCapture log;
        PrefetchWorld w(content, prefetch);
        Seen seen;
        seen.good = w.resources.parseJsonFile(content.root + "/Good.json").value_or(nullptr).dump();
        std::optional<nlohmann::json> broken = w.resources.parseJsonFile(content.root + "/Broken.json");
        seen.broken = !broken ? "unreadable" : broken->is_discarded() ? "discarded" : broken->dump();
        std::shared_ptr<Template> t = w.resources.load<Template>("Broken");
        seen.child = w.resources.load<Template>("Good") ? "loaded" : "failed";
        seen.child += t ? " broken loaded" : " broken failed";
        for (const LogCapture::Line& l : log.lines()) seen.lines.push_back(l.text);
        return seen;
    };
    Seen plain = load(false), ahead = load(true);
    EXPECT_EQ(ahead.good, plain.good);
    EXPECT_EQ(plain.broken, "discarded");
    EXPECT_EQ(ahead.broken, plain.broken);
    EXPECT_EQ(ahead.child, "loaded broken failed");
    EXPECT_EQ(ahead.lines, plain.lines);
}

// Each tree is handed over once: a file asked for again is read again, so a later edit shows.
TEST(JsonPrefetch, AFileAskedForAgainIsReadAgain) {
    PrefetchContent content;
    PrefetchWorld w(content, true);
    EXPECT_EQ((*w.resources.parseJsonFile(content.root + "/Good.json"))["name"], "Good");
    pipette::test::writeFile(content.root + "/Good.json", R"({"name": "Edited"})");
    EXPECT_EQ((*w.resources.parseJsonFile(content.root + "/Good.json"))["name"], "Edited");
}

// The list left for the next start names what this one parsed, in order, once each, and only
// files inside the content folder.
TEST(JsonPrefetch, TheSavedListIsWhatTheStartParsed) {
    PrefetchContent content;
    {
        PrefetchWorld w(content, true);
        w.resources.parseJsonFile(content.root + "/Broken.json");
        w.resources.load<Template>("Good");
        w.resources.parseJsonFile(content.root + "/Broken.json");
        w.resources.parseJsonFile(content.folder.file("outside.json"));
        w.resources.saveJsonList(content.list);
        w.resources.parseJsonFile(content.root + "/Notes.txt"); // after the save: not noted
    }
    EXPECT_EQ(pipette::test::readFile(content.list), "Broken.json\nGood.json\n");
    PrefetchWorld next(content, true);
    next.resources.parseJsonFile(content.root + "/Broken.json");
    next.resources.parseJsonFile(content.root + "/Good.json");
    next.resources.saveJsonList(content.list);
    EXPECT_EQ(pipette::test::readFile(content.list), "Broken.json\nGood.json\n");
}

} // namespace
} // namespace plat
