#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/inspector/AdsInspectorView.h"
#include "platform/debug/DevOverlay.h"
#include "platform/debug/DevPage.h"
#include "support/AdsTestWorld.h"

namespace {
using pipette::Advertiser;
using pipette::test::AdsTestWorld;
using InspectorCells = std::vector<std::string>;

plat::DevPage inspectorPageOf(const pipette::Ads& ads) {
    plat::DevPage page;
    pipette::AdsInspectorView::Fill(ads, page);
    return page;
}

std::vector<InspectorCells> inspectorRowsOf(const plat::DevPage& page, const std::string& section) {
    std::vector<InspectorCells> out;
    if (const plat::DevPage::Section* s = page.find(section))
        for (const auto& row : s->rows) out.push_back(row.cells);
    return out;
}

// The page says what the dump says: pacing first with the rule that blocks, each placement's
// order and its source, the networks, and a request with every network it tried, newest first.
TEST(AdsInspectorView, ThePageShowsTheInspectorsFacts) {
    AdsTestWorld w;
    w.orders.interstitial("u,a1");
    auto& ads = w.startWithFakes({Advertiser::AdMob, Advertiser::VideoNetAd});
    w.fake(Advertiser::AdMob).takes = true;
    ads.ShowInterstitial([](bool, bool, Advertiser) {});
    w.frames(8);
    w.fake(Advertiser::AdMob).offers[0].task->OnAdCompletedSuccess(Advertiser::AdMob);
    w.frames(3);
    ads.ShowBanner([](bool, bool, Advertiser) {}); // still walking when the page is made

    const plat::DevPage page = inspectorPageOf(ads);
    ASSERT_GE(page.sections().size(), 4u);
    EXPECT_EQ(page.sections()[0].title, "Pacing");
    // No play controller: level 0, under the start level.
    EXPECT_EQ(page.sections()[0].rows[0].cells[0],
              "Next interstitial: blocked by startLevel (level 0 is below the start level 3)");
    EXPECT_EQ(page.sections()[0].rows[0].tone, plat::DevPage::Tone::Bad);

    const std::vector<InspectorCells> placements = inspectorRowsOf(page, "Placements");
    ASSERT_EQ(placements.size(), 6u);
    EXPECT_EQ(placements[1], (InspectorCells{"Interstitial", "built-in", "VideoNetAd_0, AdMob_0"}));
    EXPECT_EQ(placements[2][0], "Challenge");

    const std::vector<InspectorCells> networks = inspectorRowsOf(page, "Networks");
    ASSERT_EQ(networks.size(), 2u);
    EXPECT_EQ(networks[0], (InspectorCells{"AdMob", "fake", "nothing"}));

    const std::vector<InspectorCells> requests = inspectorRowsOf(page, "Requests, newest first");
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0], (InspectorCells{"#2", "Banner", "", "running", ""}));
    EXPECT_EQ(InspectorCells(requests[1].begin(), requests[1].begin() + 4), (InspectorCells{"#1", "Interstitial", "VideoNetAd_0", "refused"}));
    EXPECT_EQ(requests[1][4], "0.00 s, 0 frames");
    EXPECT_EQ(InspectorCells(requests[2].begin(), requests[2].begin() + 4), (InspectorCells{"", "", "AdMob_0", "served"}));
    EXPECT_EQ(requests[3][3], "served by AdMob");
}

// The mediator's view is a tab of the developer overlay while the mediator lives.
TEST(AdsInspectorView, TheMediatorKeepsItsTabInTheOverlay) {
    AdsTestWorld w;
    w.startWithFakes({Advertiser::AdMob});
    plat::DevOverlay& overlay = w.engine.service<plat::DevOverlay>();
    overlay.open(pipette::AdsInspectorView::kName);
    w.frames(2);
    EXPECT_TRUE(overlay.textRect("Placements"));
    w.engine.destroy(&w.ads->object());
    w.frames(2);
    EXPECT_FALSE(overlay.textRect("Placements"));
    EXPECT_TRUE(overlay.textRect("No views yet."));
}

} // namespace
