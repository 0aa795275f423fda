/*
 * Runs the skin shop: its state is the page number, the price last shown, two lists of cells and
 * the TouchMask that marks the screen as busy. Start-up fills both lists from the skin catalogue,
 * opens on the page that holds the selected skin and shows its model. A purchase takes the coins
 * first and then lets a coroutine choose, unlock and select a skin, while a tap on an owned cell
 * goes straight to the selection. Both end in SetCurrent, which stores the skin id before the
 * preview is rebuilt from it. RefreshBuyBtn has to run before a purchase, because it sets the
 * price that Buy charges.
 */
#include "rewards/shop/ShopScreen.h"

#include <algorithm>
#include <string>

#include "analytics/wrapper/GAWrapper.h"
#include "core/display/GameScreen.h"
#include "device/audio/AudioManager.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/ObjectCopy.h"
#include "framework/utils/EngineExtension.h"
#include "framework/utils/RandomTools.h"
#include "framework/utils/TransformExtension.h"
#include "platform/base/Log.h"
#include "platform/content/Template.h"
#include "platform/input/BackButton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TweenHelpers.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"
#include "rewards/shop/CarSkinItemUI.h"
#include "rewards/skins/SkinManager.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(ShopScreen)

void ShopScreen::describe(plat::ClassBuilder<ShopScreen>& c) {
    // OnClickItem is not in this list because InitPage binds it to each cell in code.
    c.field("Camera", &ShopScreen::Camera)
        .field("CarRoot", &ShopScreen::CarRoot)
        .field("CamX1", &ShopScreen::CamX1)
        .field("CamX2", &ShopScreen::CamX2)
        .field("CamX3", &ShopScreen::CamX3)
        .field("CamTime", &ShopScreen::CamTime)
        .field("TouchMask", &ShopScreen::TouchMask)
        .field("Room", &ShopScreen::Room)
        .field("Panel", &ShopScreen::Panel)
        .field("PagePrefab", &ShopScreen::PagePrefab)
        .field("PageRoot", &ShopScreen::PageRoot)
        .field("BtnLastPage", &ShopScreen::BtnLastPage)
        .field("BtnNextPage", &ShopScreen::BtnNextPage)
        .field("PointOnColor", &ShopScreen::PointOnColor)
        .field("PointOffColor", &ShopScreen::PointOffColor)
        .field("PagePoints", &ShopScreen::PagePoints)
        .field("BtnBuys", &ShopScreen::BtnBuys)
        .field("BtnBuyCostTexts", &ShopScreen::BtnBuyCostTexts)
        .field("PageMargin", &ShopScreen::PageMargin)
        .field("Page1Costs", &ShopScreen::Page1Costs)
        .field("Page2Costs", &ShopScreen::Page2Costs)
        .field("RandomTurnCount", &ShopScreen::RandomTurnCount)
        .field("RandomIntervalStart", &ShopScreen::RandomIntervalStart)
        .field("RandomIntervalEnd", &ShopScreen::RandomIntervalEnd)
        .field("RandomIntervalCurve", &ShopScreen::RandomIntervalCurve)
        .method("OnClickLastPage", &ShopScreen::OnClickLastPage)
        .method("OnClickNextPage", &ShopScreen::OnClickNextPage)
        .method("OnClick100Buy", &ShopScreen::OnClick100Buy)
        .method("OnClick1000Buy", &ShopScreen::OnClick1000Buy)
        .method("OnClickClose", &ShopScreen::OnClickClose)
        .method("OnPageMoveEnd", &ShopScreen::OnPageMoveEnd);
}

// The purchase counts are initialised first because the SetPage call further down reads them to
// choose a price.
void ShopScreen::onStart() {
    Page1BuyCount.Init();
    Page2BuyCount.Init();
    // A template saved with its mask active would otherwise make IsBusy true from the start and
    // block closing.
    ShowTouchMask(false);
    if (Room) m_roomBottom = Room->offsetMin().y;
    FitPanel();
    // The handler returns true even when OnClickClose refuses because the mask is up, so a back
    // press during a roulette is swallowed too.
    m_backHandler = engine().service<plat::BackButton>().add(
        [this] {
            OnClickClose();
            return true; // the game under the shop never hears it
        },
        this);

    if (!PagePrefab) {
        plat::Log::error("ShopScreen: no page template");
        return;
    }
    Pages = {PagePrefab};
    if (plat::SceneObject* copy = ObjectCopy::Copy(PagePrefab->object(), PagePrefab->transform().parent())) {
        copy->setName("Page2");
        if (auto* rect = copy->getComponent<plat::UIRect>()) {
            rect->setAnchoredPosition(rect->anchoredPosition() + glm::vec2(PageMargin, 0.0f));
            Pages.push_back(rect->handle<plat::UIRect>());
        }
    }
    // This must come before InitPage, which moves m_currPage to the page where it meets the
    // selected skin. If neither page has that skin, the shop opens on page 0.
    m_currPage = 0;
    // With nine cells per page, page 1 takes catalogue records 0 to 8 and page 2 takes records 9
    // to 17.
    InitPage(0, *Pages[0], m_list1, 0);
    if (Pages.size() > 1 && Pages[1]) InitPage(1, *Pages[1], m_list2, CellsPerPage);

    SetPage(m_currPage);
    // When the selected skin is on page 2, the root is put at once where a slide would have left
    // it, so later slides can work with relative steps.
    if (m_currPage == 1 && PageRoot)
        PageRoot->setAnchoredPosition(PageRoot->anchoredPosition() - glm::vec2(PageMargin, 0.0f));
    ShowModel();
}

void ShopScreen::onLateUpdate() { FitPanel(); }

// Runs every frame, so it works from the bottom edge saved in onStart and not from the current
// one; adding the banner height to the current edge would push the room up further on each call.
// The panel is only ever shrunk: with 900 units of room and 1200 needed the scale is 0.75, and
// with 1200 of room and 900 needed it stays 1.
void ShopScreen::FitPanel() {
    if (!Room) return;
    const float bottom = m_roomBottom + GameScreen::ReservedBannerHeight();
    if (Room->offsetMin().y != bottom) Room->setOffsetMin({Room->offsetMin().x, bottom});
    const float room = Room->rectSize().y, needed = Panel ? Panel->sizeDelta().y : 0.0f;
    const float scale = needed > room && needed > 0.0f ? room / needed : 1.0f;
    Room->transform().setLocalScale({scale, scale, 1.0f});
}

// The back handler and the camera sequence both hold callbacks that capture this screen, so they
// are removed before it goes. The service is looked up with findService first, since it may be
// gone already.
void ShopScreen::onDestroy() {
    if (m_backHandler && engine().findService<plat::BackButton>()) engine().service<plat::BackButton>().remove(m_backHandler);
    if (m_changeCarSeq) m_changeCarSeq->kill();
    UISingletonScreen<ShopScreen>::onDestroy();
}

// Pairs the children Item1 to Item9 with consecutive catalogue records: on page 2, where startIdx
// is 9, Item3 gets record 11. A missing cell or record is logged and skipped, so the list can be
// shorter than nine and a position in it need not match the cell's number.
void ShopScreen::InitPage(int pageNum, plat::UIRect& page, Cells& list, int startIdx) {
    list.clear();
    SkinManager& skins = Game::SkinManager();
    for (int k = 1; k <= CellsPerPage; ++k) {
        const std::string name = "Item" + std::to_string(k);
        plat::Transform* child = page.transform().find(name);
        CarSkinItemUI* cell = child ? child->object().getComponent<CarSkinItemUI>() : nullptr;
        const size_t index = static_cast<size_t>(startIdx + k - 1);
        if (!cell || index >= skins.SkinList.size()) {
            plat::Log::error("ShopScreen: page " + std::to_string(pageNum + 1) + " has no cell " + name +
                             " or the skin table no record " + std::to_string(index));
            continue;
        }
        cell->Setup(skins.SkinList[index]);
        cell->onClick = [this](CarSkinItemUI* tapped) { OnClickItem(tapped); };
        list.push_back(cell->handle<CarSkinItemUI>());
        if (skins.SkinList[index]->SkinId == skins.CurrentSkinId.Value()) m_currPage = pageNum;
    }
}

// Page 0 offers only the next button and page 1 only the last button. The cells to mark are chosen
// by m_currPage and not by the argument, so callers set m_currPage first and pass it in.
void ShopScreen::SetPage(int page) {
    if (BtnLastPage) BtnLastPage->object().setActive(page > 0);
    if (BtnNextPage) BtnNextPage->object().setActive(page <= 0);
    for (size_t i = 0; i < BtnBuys.size(); ++i)
        if (BtnBuys[i]) BtnBuys[i]->object().setActive(static_cast<int>(i) == page);
    for (size_t i = 0; i < PagePoints.size(); ++i)
        if (PagePoints[i]) PagePoints[i]->setColor(static_cast<int>(i) == page ? PointOnColor : PointOffColor);
    const int current = Game::SkinManager().CurrentSkinId.Value();
    for (auto& cell : m_currPage == 1 ? m_list2 : m_list1)
        if (cell) cell->SetSelect(cell->SkinId() == current);
    // Has to come after the loop over BtnBuys, which shows the page's button even when there is
    // nothing left to buy; this call hides it again in that case.
    RefreshBuyBtn();
}

// Brings the current page's buy button in line with its locked cells, its purchase count and the
// player's coins, and keeps the price for Buy. It must run again after each of these changes.
void ShopScreen::RefreshBuyBtn() {
    if (m_currPage != 0 && m_currPage != 1) return;
    const Cells& cells = m_currPage == 0 ? m_list1 : m_list2;
    const IntAttrValue& count = m_currPage == 0 ? Page1BuyCount : Page2BuyCount;
    const std::vector<int>& costs = m_currPage == 0 ? Page1Costs : Page2Costs;
    const size_t page = static_cast<size_t>(m_currPage);
    plat::UIButton* button = page < BtnBuys.size() ? BtnBuys[page].get() : nullptr;
    if (!button) return;
    // A cell whose handle is dead counts as owned, and an empty list counts as all owned, so in
    // both cases no button is offered for skins that cannot be shown.
    const bool allOwned = std::all_of(cells.begin(), cells.end(), [](const auto& c) { return !c || c->IsUnlocked(); });
    if (allOwned) {
        button->object().setActive(false);
        return;
    }
    button->object().setActive(true);
    if (costs.empty()) {
        plat::Log::error("ShopScreen: no prices for page " + std::to_string(m_currPage + 1));
        button->setInteractable(false);
        return;
    }
    // A short table (content that holds fewer than nine prices) keeps its last price.
    const size_t at = static_cast<size_t>(std::clamp(count.Value(), 0, LastCostIndex));
    // With nine prices a count of 12 is clamped to 8 and takes the ninth price; with five prices
    // the same count ends at index 4.
    const int price = costs[std::min(at, costs.size() - 1)];
    button->setInteractable(Game::User().Coins.Value() >= price);
    EngineExtension::SetInteractableColor(*button);
    if (page < BtnBuyCostTexts.size() && BtnBuyCostTexts[page]) BtnBuyCostTexts[page]->setText(std::to_string(price));
    // Buy charges this stored value and does not look the price up again, so the player pays the
    // amount written on the button.
    m_currBuyCost = price;
}

// Moves the page root by a relative distance. m_currPage changes at once, but buttons, points and
// cell marks follow only in OnPageMoveEnd, and the mask keeps a second slide from starting from a
// half-way position.
void ShopScreen::SlidePages(float by, int page) {
    ShowTouchMask(true);
    m_currPage = page;
    PlaySound(PageSlideSound);
    plat::UIRect* root = PageRoot.get();
    // Without a root there is no tween to report its end, so the end step is called directly;
    // otherwise the mask would stay up.
    if (!root) {
        OnPageMoveEnd();
        return;
    }
    const float to = root->anchoredPosition().x + by;
    // Only x is animated; y is read afresh at each step, so a change of height during the slide is
    // kept.
    plat::tweenFloat([root] { return root->anchoredPosition().x; },
                     [root](float x) { root->setAnchoredPosition({x, root->anchoredPosition().y}); }, to,
                     PageSlideSeconds, *root)
        ->onComplete([this] { OnPageMoveEnd(); });
}

void ShopScreen::OnClickLastPage() { SlidePages(PageMargin, std::clamp(m_currPage - 1, 0, PageCount - 1)); }

// Page 2 lies PageMargin to the right of page 1, so the root moves left to show it: with a margin
// of 700 a root at x = 0 ends at -700. Going back adds the same distance.
void ShopScreen::OnClickNextPage() { SlidePages(-PageMargin, std::clamp(m_currPage + 1, 0, PageCount - 1)); }

void ShopScreen::OnPageMoveEnd() {
    ShowTouchMask(false);
    SetPage(m_currPage);
}

void ShopScreen::Buy(IntAttrValue& count, const Cells& list) {
    // The button takes no taps while the coins fall short; a call by name must not get round it.
    IntAttrValue& coins = Game::User().Coins;
    // A balance equal to the price is enough, matching the >= test that enables the button.
    if (coins.Value() < m_currBuyCost) return;
    ShowTouchMask(true);
    // The count goes up here, but m_currBuyCost keeps the old price until RefreshBuyBtn runs at
    // the end of the roulette, so both the charge and the analytics event use the price that was
    // shown.
    count.Value(count.Value() + 1);
    coins.Value(coins.Value() - m_currBuyCost);
    startRoutine(RandomUnlockCo(list), "RandomUnlockCo");
}

void ShopScreen::OnClick100Buy() { Buy(Page1BuyCount, m_list1); }

void ShopScreen::OnClick1000Buy() { Buy(Page2BuyCount, m_list2); }

// The catalogue is updated first, so the cell redraws its icon from the unlocked state.
void ShopScreen::Unlock(CarSkinItemUI& cell) {
    Game::SkinManager().UnlockSkin(cell.SkinId());
    cell.RefreshIcon();
}

// The list is taken by value so that the coroutine owns its handles across the waits. Cells may
// disappear during a wait, which is why handles are tested again before use.
plat::Routine ShopScreen::RandomUnlockCo(Cells list) {
    m_listRandom.clear();
    for (auto& cell : list)
        if (cell && !cell->IsUnlocked()) m_listRandom.push_back(cell);

    // Two candidates are the minimum for the roulette: the redraw below looks for a cell other
    // than the last one and would never finish with a single cell.
    if (m_listRandom.size() >= 2) {
        // At least 1, so that a turn count of zero does not divide by zero.
        const float turns = static_cast<float>(std::max(RandomTurnCount, 1));
        plat::Handle<CarSkinItemUI> last;
        // The exit test uses > and stands after the highlight, so 12 configured turns give 13
        // highlights. The last one asks the curve for 13/12, slightly past its end.
        for (int count = 1;; ++count) {
            const float shape = RandomIntervalCurve.evaluate(static_cast<float>(count) / turns);
            // The curve blends between the two pauses: with 0.1 s and 0.5 s, a curve value of 0.5
            // gives 0.3 s.
            co_await plat::Seconds{RandomIntervalStart + (RandomIntervalEnd - RandomIntervalStart) * shape};
            // On the first turn last is empty, so the first draw stands. Later draws are repeated
            // until the highlight moves to another cell, so that each tick is visible.
            plat::Handle<CarSkinItemUI> picked = RandomTools::PickRandomOne(m_listRandom);
            while (picked.get() == last.get()) picked = RandomTools::PickRandomOne(m_listRandom);
            last = picked;
            for (auto& cell : list)
                if (cell) cell->SetRandoming(cell.get() == picked.get());
            PlaySound(RouletteSound);
            if (count > RandomTurnCount) {
                co_await plat::Seconds{RandomIntervalEnd};
                break;
            }
        }
        for (auto& cell : list)
            if (cell) cell->SetRandoming(false);
        // The winner is the cell highlighted last, so the result always agrees with what the
        // player saw.
        if (CarSkinItemUI* winner = last.get()) {
            Unlock(*winner);
            winner->PlayunlockAnim();
            SetSelect(winner);
            SetCurrent(winner);
            PlaySound(RewardSound);
            GAWrapper::RE_ShopBuySkin(winner->SkinId(), m_currBuyCost);
        }
    } else if (m_listRandom.size() == 1) {
        const plat::Handle<CarSkinItemUI> single = m_listRandom.front();
        for (auto& cell : list)
            if (cell) cell->SetRandoming(cell.get() == single.get());
        co_await plat::Seconds{SingleUnlockSeconds};
        if (CarSkinItemUI* only = single.get()) {
            Unlock(*only);
            SetSelect(only);
            only->PlayunlockAnim();
            SetCurrent(only);
            PlaySound(RewardSound);
            GAWrapper::RE_ShopBuySkin(only->SkinId(), m_currBuyCost);
        }
    }
    co_await plat::NextFrame{};
    // The button gets its new price and state while the mask is still up, so no tap can reach it
    // with the old price.
    RefreshBuyBtn();
    ShowTouchMask(false);
}

// Locked cells ignore taps, and so does the skin already in use, which would otherwise restart the
// camera sweep for the same model.
void ShopScreen::OnClickItem(CarSkinItemUI* cell) {
    if (!cell || !cell->IsUnlocked()) return;
    if (cell->SkinId() == Game::SkinManager().CurrentSkinId.Value()) return;
    SetCurrent(cell);
    PlaySound(SelectSound);
}

// Only the cells of the current page are marked. The other page catches up when SetPage compares
// its cells with CurrentSkinId after a slide.
void ShopScreen::SetSelect(CarSkinItemUI* cell) {
    if (!cell) return;
    Game::SkinManager().CurrentSkinId.Value(cell->SkinId());
    for (auto& c : m_currPage == 1 ? m_list2 : m_list1)
        if (c) c->SetSelect(c.get() == cell);
}

void ShopScreen::SetCurrent(CarSkinItemUI* cell) {
    if (!cell) return;
    Game::SkinManager().CurrentSkinId.Value(cell->SkinId());
    SetSelect(cell);
    // A sweep still running is stopped first; otherwise two sequences would move the camera at
    // once and the older one would swap the model as well.
    if (m_changeCarSeq) m_changeCarSeq->kill();
    m_changeCarSeq.reset();
    if (!Camera) {
        ShowModel();
        return;
    }
    plat::Transform& cam = Camera->transform();
    m_changeCarSeq = plat::makeSequence(*this);
    // The camera moves out to CamX1, the model is swapped there, the camera jumps to CamX3 in zero
    // time and glides back to CamX2.
    m_changeCarSeq->append(plat::tweenMoveX(cam, CamX1, CamTime))
        .appendCallback([this] { ShowModel(); })
        .append(plat::tweenMoveX(cam, CamX3, 0.0f))
        .append(plat::tweenMoveX(cam, CamX2, CamTime));
    // Dropping the finished sequence is what turns IsSweeping false again.
    m_changeCarSeq->onComplete([this] { m_changeCarSeq.reset(); });
}

// Takes the skin from CurrentSkinId at the moment it runs, so the id must be stored beforehand.
// The old model is removed first, and a skin without a record or template leaves the preview
// empty.
void ShopScreen::ShowModel() {
    if (!CarRoot) return;
    TransformExtension::DestroyChildren(CarRoot->transform());
    std::shared_ptr<CarSkinInfo> info = Game::SkinManager().GetCurrSkinInfo();
    std::shared_ptr<plat::Template> model = info ? info->GetPrefab() : nullptr;
    if (model) model->instantiate(engine(), &CarRoot->transform());
}

bool ShopScreen::IsBusy() const { return TouchMask && TouchMask->activeSelf(); }

void ShopScreen::OnClickClose() {
    if (IsBusy()) return;
    engine().destroy(&object());
}

void ShopScreen::ShowTouchMask(bool shown) {
    if (TouchMask) TouchMask->setActive(shown);
}

void ShopScreen::PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySound(name, 1.0f);
}

} // namespace pipette
