#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "framework/attributes/IntAttrValue.h"
#include "framework/ui/UISingletonScreen.h"
#include "platform/anim/Curve.h"
#include "platform/tween/Sequence.h"

namespace plat {
class UIButton;
class UIImage;
class UIRect;
class UIText;
} // namespace plat

namespace pipette {

class CarSkinItemUI;

// The skin shop: two pages of nine skin cells, a preview of the selected skin's model seen by
// its own camera, and on each page a buy button that spends coins on a random locked skin of
// that page, found by a roulette of highlights over the page's locked cells. An owned skin is
// selected by tapping its cell; the preview swaps the model behind a quick camera sweep.
//
// The price of page p is its table Page{p}Costs at the page's purchase count (clamped to entry
// 8); the counts are stored under "Page1BuyCount" and "Page2BuyCount". A buy button shows only
// while its page has a locked skin and takes taps only while the coins pay for it.
//
// The shop opens over the game from the skin button and leaves by its close button or the back
// button; neither works while TouchMask is up (a page slide or a roulette), so a purchase always
// gets to hand over its skin.
//
// A purchase with two or more locked cells on the page, with the defaults (12 turns, pauses
// 0.1 to 0.5 s along RandomIntervalCurve), in game time:
//   tap          TouchMask up; the count and the coins are stored; the button keeps its look
//   pause(1)     turn 1: one locked cell highlighted (never the one of the turn before), a tick
//   ...          pause(c) = lerp(start, end, curve(c / 12)) before turn c
//   pause(13)    turn 13: the last highlight is the winner
//   0.5 s        highlights off; the winner unlocks, plays its effect, is selected and shown in
//                the preview (camera sweep), the fanfare, the analytics event
//   next frame   the buy button shows the next price (or hides); TouchMask down
// With one locked cell there is no roulette: it is highlighted (and stays so), 0.2 s later it
// unlocks the same way.
class ShopScreen : public UISingletonScreen<ShopScreen> {
    PLAT_COMPONENT(ShopScreen, UISingletonScreen<ShopScreen>)
public:
    static constexpr int PageCount = 2;
    static constexpr int CellsPerPage = 9;
    static constexpr int LastCostIndex = 8; // counts past it keep its price
    static constexpr float PageSlideSeconds = 0.2f;
    static constexpr float SingleUnlockSeconds = 0.2f;
    static constexpr const char* PageSlideSound = "page_slide";
    static constexpr const char* SelectSound = "car_select";
    static constexpr const char* RouletteSound = "skin_unlock_select";
    static constexpr const char* RewardSound = "car_reward_get";

    using Cells = std::vector<plat::Handle<CarSkinItemUI>>;

    // The preview: the camera is moved along world x, the model sits under CarRoot.
    plat::Handle<plat::SceneObject> Camera;
    plat::Handle<plat::SceneObject> CarRoot;
    float CamX1 = 0.0f; // where the camera sweeps out to
    float CamX2 = 0.0f; // where it rests
    float CamX3 = 0.0f; // where it jumps to before sweeping back to CamX2
    float CamTime = 0.2f;
    plat::Handle<plat::SceneObject> TouchMask;
    // The panel keeps inside Room, which ends above the banner strip while one shows; when that
    // leaves too little height the panel is shown smaller.
    plat::Handle<plat::UIRect> Room;
    plat::Handle<plat::UIRect> Panel;
    plat::Handle<plat::UIRect> PagePrefab; // page 1; page 2 is a copy of it
    plat::Handle<plat::UIRect> PageRoot;
    plat::Handle<plat::UIButton> BtnLastPage;
    plat::Handle<plat::UIButton> BtnNextPage;
    glm::vec4 PointOnColor{1.0f};
    glm::vec4 PointOffColor{1.0f};
    std::vector<plat::Handle<plat::UIImage>> PagePoints;
    std::vector<plat::Handle<plat::UIButton>> BtnBuys;
    std::vector<plat::Handle<plat::UIText>> BtnBuyCostTexts;
    float PageMargin = 700.0f;
    std::vector<int> Page1Costs;
    std::vector<int> Page2Costs;
    int RandomTurnCount = 12;
    float RandomIntervalStart = 0.1f;
    float RandomIntervalEnd = 0.5f;
    plat::Curve RandomIntervalCurve;

    std::vector<plat::Handle<plat::UIRect>> Pages;
    IntAttrValue Page1BuyCount{"Page1BuyCount", 0};
    IntAttrValue Page2BuyCount{"Page2BuyCount", 0};

    static void describe(plat::ClassBuilder<ShopScreen>& c);

    void OnClickLastPage();
    void OnClickNextPage();
    void OnClick100Buy();
    void OnClick1000Buy();
    // Closes the shop, unless a page slide or a roulette is running.
    void OnClickClose();
    void OnClickItem(CarSkinItemUI* cell);

    void InitPage(int pageNum, plat::UIRect& page, Cells& list, int startIdx);
    void SetPage(int page);
    void RefreshBuyBtn();
    void SetSelect(CarSkinItemUI* cell);
    void SetCurrent(CarSkinItemUI* cell);
    void OnPageMoveEnd();

    int CurrentPage() const { return m_currPage; }
    int CurrentBuyCost() const { return m_currBuyCost; }
    const Cells& PageCells(int page) const { return page == 1 ? m_list2 : m_list1; }
    // TouchMask is up: a page slide or a roulette runs.
    bool IsBusy() const;
    bool IsSweeping() const { return m_changeCarSeq != nullptr; }

    void onStart() override;
    void onLateUpdate() override;
    void onDestroy() override;

private:
    plat::Routine RandomUnlockCo(Cells list);
    void Buy(IntAttrValue& count, const Cells& list);
    void Unlock(CarSkinItemUI& cell);
    void SlidePages(float by, int page);
    void ShowModel();
    void ShowTouchMask(bool shown);
    void FitPanel();
    static void PlaySound(const char* name);

    Cells m_list1;
    Cells m_list2;
    Cells m_listRandom;
    int m_currPage = 0;
    int m_currBuyCost = 100;
    plat::SequencePtr m_changeCarSeq;
    int m_backHandler = 0;
    float m_roomBottom = 0.0f; // Room's bottom edge as the template has it
};

} // namespace pipette
