/*
 * Runs the skin catalogue against a profile store and a content folder. Tests seed the store or
 * swap the skin table, call Init, then check the records, the log and the rows that reached the
 * store. Seeding has to come before Init, since the tests count on Init to take in both the table
 * and the stored keys. The last test follows the shipped records on to their meshes, materials,
 * car objects and icons.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "app/GameRegistry.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/Sprite.h"
#include "rewards/skins/SkinManager.h"
#include "support/ProfileWorld.h"

namespace pipette {
namespace {

using Row = test::ProfileWorld::Row;

class SkinManagerTest : public ::testing::Test {
protected:
    test::ProfileWorld world;
    // Declared after the world, so it captures only what is logged once the world stands, and it
    // is destroyed first.
    plat::LogCapture log;

    // Fetched anew on each call, so code running after Game::ResetServices() holds no reference
    // taken before it.
    SkinManager& skins() { return Game::SkinManager(); }
    // Points the resources at a folder whose skin table holds `text` (nothing when null).
    void useTable(const char* text) {
        // An ofstream creates no folders, so without this the table would silently not be written.
        std::filesystem::create_directories(world.folder.file("content/Table"));
        // Null writes nothing but also leaves an existing table in place; "" writes an empty file.
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Init reads it.
        if (text) std::ofstream(world.folder.file("content/Table/skin.0.json")) << text;
        world.engine.service<plat::Resources>().setRoot(world.folder.file("content"));
    }
};

TEST_F(SkinManagerTest, FreshProfileOwnsOnlyTheFirstSkin) {
    skins().Init();
    ASSERT_GE(skins().SkinList.size(), 18u);
    EXPECT_TRUE(skins().SkinList[0]->IsUnlock);
    for (size_t i = 1; i < skins().SkinList.size(); ++i) EXPECT_FALSE(skins().SkinList[i]->IsUnlock) << i;
    EXPECT_EQ(skins().CurrentSkinId.Value(), 1);
    EXPECT_EQ(skins().CurrentFrame.Value(), 1);
    // Record 0 is open although no unlock is stored: the first skin opens by its place in the
    // table, not through this list.
    EXPECT_TRUE(skins().UnlockedSkin.Value().empty());
    ASSERT_NE(skins().GetCurrSkinInfo(), nullptr);
    EXPECT_EQ(skins().GetCurrSkinInfo(), skins().SkinList[0]);
    EXPECT_EQ(skins().GetSkinInfo(999), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SkinManagerTest, StartUpOnAnEmptyStoreLeavesTheProfileAndCatalogueKeys) {
    Game::User().Init();
    Game::LevelManager();
    Game::SkinManager().Init();
    auto rows = world.fileRows();
    // An exact count, so a key added to or lost from this start-up sequence fails here. It counts
    // store rows, not skins.
    EXPECT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows.at("CurrentSkinId"), (Row{"int", 1}));
    EXPECT_EQ(rows.at("CurrentFrame"), (Row{"int", 1}));
    EXPECT_EQ(rows.at("UnlockedSkin"), (Row{"string", ""}));
    EXPECT_EQ(rows.at("LevelNum"), (Row{"int", 1}));
}

TEST_F(SkinManagerTest, SelectionIsRaisedToAtLeastOne) {
    for (int stored : {0, -3}) {
        SCOPED_TRACE(stored);
        // Replaces the row, because the first pass leaves one behind, already raised to 1.
        world.writeAsOtherProgram("INSERT OR REPLACE INTO entries VALUES('CurrentSkinId', 'int', " +
                                  std::to_string(stored) + ");");
        skins().Init();
        EXPECT_EQ(skins().CurrentSkinId.Value(), 1);
        // The raised value is also written back, not just held in memory.
        EXPECT_EQ(world.fileRows().at("CurrentSkinId"), (Row{"int", 1}));
    }
    world.writeAsOtherProgram("INSERT OR REPLACE INTO entries VALUES('CurrentSkinId', 'int', 7);");
    skins().Init();
    EXPECT_EQ(skins().CurrentSkinId.Value(), 7);
    EXPECT_EQ(skins().GetCurrSkinInfo()->SkinId, 7);
}

TEST_F(SkinManagerTest, StoredUnlocksOpenTheirRecordsAndUnlockingPersists) {
    world.writeAsOtherProgram("INSERT INTO entries VALUES('UnlockedSkin', 'string', '5| 12|x|404');");
    skins().Init();
    std::set<int> unlocked;
    for (const auto& s : skins().SkinList)
        if (s->IsUnlock) unlocked.insert(s->SkinId);
    EXPECT_EQ(unlocked, (std::set<int>{1, 5, 12}));
    // Init stores the list as it parsed it: " 12" loses its space, "x" becomes 0, and 404 stays
    // although no record has that id. Only 5 and 12 match records; 1 is open as the first.
    EXPECT_EQ(world.fileRows().at("UnlockedSkin"), (Row{"string", "5|12|0|404"}));

    skins().UnlockSkin(3);
    skins().UnlockSkin(3); // again: stored twice, still unlocked
    skins().UnlockSkin(999); // no such record: only the list hears of it
    EXPECT_TRUE(skins().GetSkinInfo(3)->IsUnlock);
    EXPECT_EQ(world.fileRows().at("UnlockedSkin"), (Row{"string", "5|12|0|404|3|3|999"}));

    world.reopenStore();
    skins().Init();
    EXPECT_TRUE(skins().GetSkinInfo(3)->IsUnlock);
}

TEST_F(SkinManagerTest, RewardOffersAreLockedSkinsUntilNoneIsLeft) {
    skins().Init();
    std::set<int> offered;
    // With 18 records 17 are locked. If draws are even, one given skin is missed 400 times with a
    // chance of (16/17)^400, about 3 in 100 billion, so the coverage check below is steady.
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(skins().HasVideoRewardSkin());
        auto video = skins().GetRandVideoRewardSkin();
        auto chest = skins().GetRandChestRewardSkin();
        ASSERT_TRUE(video && chest);
        EXPECT_FALSE(video->IsUnlock);
        EXPECT_FALSE(chest->IsUnlock);
        offered.insert(video->SkinId);
    }
    EXPECT_EQ(offered.size(), skins().SkinList.size() - 1); // every locked skin turns up

    // Unlocks while walking SkinList, which works only as long as UnlockSkin leaves the list
    // itself unchanged.
    for (const auto& s : skins().SkinList) skins().UnlockSkin(s->SkinId);
    EXPECT_FALSE(skins().HasVideoRewardSkin());
    EXPECT_FALSE(skins().HasChestRewardSkin());
    EXPECT_EQ(skins().GetRandVideoRewardSkin(), nullptr);
}

TEST_F(SkinManagerTest, DamagedTablesLogTheFileAndTheProblemAndKeepWhatReads) {
    struct Case {
        const char* text; // null: no file
        const char* problem;
        std::vector<int> ids;
    } cases[] = {
        {nullptr, "not found", {}},
        {"", "not valid JSON", {}},
        {"[{\"SkinId\": 1,", "not valid JSON", {}},
        {"{\"SkinId\": 1}", "not a JSON array", {}},
        {"[{\"SkinId\": 4}, 7, \"x\", {\"SkinId\": 9, \"Prefab\": \"Car09\"}]", "record 1: not an object, skipped", {4, 9}},
        {"[{\"SkinId\": \"2\", \"Prefab\": 5}, {\"SkinId\": 6, \"IsUnlock\": 1}]", "record 0: member \"SkinId\" is not", {0, 6}},
        {"[{\"SkinId\": 99999999999}, {\"SkinId\": 3.0}]", "record 0: member \"SkinId\" is not a 32-bit integer", {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        // A new capture for each case, so an error from an earlier table cannot satisfy this one.
        plat::LogCapture caseLog;
        Game::ResetServices();
        useTable(c.text);
        // useTable(nullptr) would leave an earlier case's file standing; removing it keeps this
        // case independent of the order. Removing a file that isn't there is no error.
        if (!c.text) std::filesystem::remove(world.folder.file("content/Table/skin.0.json"));
        skins().Init();
        EXPECT_TRUE(caseLog.contains(plat::LogLevel::Error, "Table/skin.0.json")) << c.problem;
        EXPECT_TRUE(caseLog.contains(plat::LogLevel::Error, c.problem));
        std::vector<int> ids;
        for (const auto& s : skins().SkinList) ids.push_back(s->SkinId);
        // Order counts too. Entries that are not objects are dropped without a gap, so 4, 7, "x",
        // 9 gives {4, 9}. An object with an unusable SkinId stays with id 0: "2" is a string and
        // 99999999999 is above 2147483647, while 3.0 is taken as 3.
        EXPECT_EQ(ids, c.ids);
        if (!ids.empty()) {
            EXPECT_TRUE(skins().SkinList[0]->IsUnlock);
        }
        EXPECT_EQ(skins().CurrentSkinId.Value(), 1);
        // With fewer than two records nothing is locked, as the first is open, so no offer may be
        // made. Longer lists pass whatever the answer.
        EXPECT_FALSE(skins().HasVideoRewardSkin() && ids.size() < 2);
    }
}

TEST_F(SkinManagerTest, AbsentMembersKeepTheirDefaultsAndTheTableMayUnlock) {
    useTable(R"([{"SkinId": 2}, {"SkinId": 3, "IsUnlock": true, "Invaild": true, "Path": "p", "Icon": "i"}, {}])");
    skins().Init();
    ASSERT_EQ(skins().SkinList.size(), 3u);
    const CarSkinInfo& bare = *skins().SkinList[0];
    EXPECT_EQ(bare.Prefab, "");
    EXPECT_FALSE(bare.Invaild);
    EXPECT_TRUE(bare.IsUnlock); // record 0
    const CarSkinInfo& full = *skins().SkinList[1];
    EXPECT_TRUE(full.IsUnlock);
    EXPECT_TRUE(full.Invaild);
    EXPECT_EQ(full.Path, "p");
    EXPECT_EQ(full.IconPath(), "CarSkinIcon/i");
    // An empty object still makes a record, with defaults throughout, and unlike a member of the
    // wrong type it logs nothing.
    EXPECT_EQ(skins().SkinList[2]->SkinId, 0);
    EXPECT_FALSE(skins().SkinList[2]->IsUnlock);
    EXPECT_TRUE(log.lines().empty());
}

// The shipped catalogue: every record names a model that builds and an icon that loads.
TEST_F(SkinManagerTest, ShippedSkinsHaveModelsAndIcons) {
    registerAllClasses();
    skins().Init();
    plat::Resources& res = world.engine.service<plat::Resources>();
    std::set<int> ids;
    for (const auto& s : skins().SkinList) {
        SCOPED_TRACE(s->Prefab);
        EXPECT_TRUE(ids.insert(s->SkinId).second) << "duplicate id " << s->SkinId;
        EXPECT_GE(s->SkinId, 1);
        auto model = s->GetPrefab();
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->json().contains("children"));
        for (const auto& child : model->json()["children"]) {
            // Gathers the fields of all the child's components into one map, so mesh and material
            // are found whichever component names them.
            std::map<std::string, std::string> refs;
            for (const auto& comp : child["components"])
                for (const auto& [field, value] : comp["fields"].items()) refs[field] = value.get<std::string>();
            auto mesh = res.readJson(refs["mesh"] + ".mesh.json");
            auto mat = res.readJson(refs["material"] + ".mat.json");
            ASSERT_TRUE(mesh && mat) << refs["mesh"] << " " << refs["material"];
            const auto& v = (*mesh)["vertices"];
            ASSERT_EQ(v.size() % 3, 0u);
            EXPECT_EQ((*mesh)["normals"].size(), v.size());
            EXPECT_GT((*mesh)["indices"].size(), 0u);
            const auto& n = (*mesh)["normals"];
            const auto& idx = (*mesh)["indices"];
            // Three floats make a vertex, so 24 floats allow indices 0 to 7. Checked before the
            // lambda below reads through them.
            for (const auto& i : idx) ASSERT_LT(i.get<size_t>(), v.size() / 3);
            // Counter-clockwise seen from the side the normal points to, so culling keeps the outside.
            auto at = [&](const nlohmann::json& a, size_t i) {
                return glm::vec3(a[3 * i].get<float>(), a[3 * i + 1].get<float>(), a[3 * i + 2].get<float>());
            };
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                size_t i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
                // For corners (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1), which agrees
                // with a normal of +z. Swapping the last two corners gives (0,0,-1) and fails. A
                // triangle without area gives 0 and fails too.
                glm::vec3 face = glm::cross(at(v, i1) - at(v, i0), at(v, i2) - at(v, i0));
                ASSERT_GT(glm::dot(face, at(n, i0)), 0.0f) << refs["mesh"] << " triangle " << t / 3;
            }
            EXPECT_EQ((*mat)["shader"], "Lit");
            EXPECT_EQ((*mat)["color"].size(), 4u);
        }
        plat::SceneObject* car = model->instantiate(world.engine);
        auto holders = car->getComponentsInChildren<plat::MeshHolder>();
        auto drawers = car->getComponentsInChildren<plat::MeshDrawer>();
        EXPECT_GE(holders.size(), 6u);
        EXPECT_EQ(holders.size(), drawers.size());
        for (auto* h : holders) EXPECT_NE(h->get(), nullptr) << h->object().name();
        for (auto* d : drawers) EXPECT_TRUE(d->material) << d->object().name();
        // Destroyed before the next record, so cars do not pile up in the shared engine. The
        // holder and drawer pointers are not used after this.
        world.engine.destroy(car);

        auto icon = s->GetIconprite();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->pixelSize(), glm::vec2(256, 256));
    }
    // The message is evaluated only on failure, when there is a first line to read.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
}

} // namespace
} // namespace pipette
