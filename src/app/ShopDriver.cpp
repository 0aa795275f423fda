/*
 * Carries out one requested shop visit as a chain of phases: open the shop, let it settle, choose
 * a page, buy, wait for the roll, pick another owned skin, close. Request() arms the chain and
 * step() moves it on, with enter() stamping the frame at which a phase began. Phases advance on
 * what the shop shows, such as its page or busy state, and a press that fails leaves the phase as
 * it is, so the next step tries again. finish() stores and logs the visit and returns to Idle.
 */
#include "app/ShopDriver.h"

#include <algorithm>
#include <string>

#include "core/display/GameScreen.h"
#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIButton.h"
#include "rewards/shop/CarSkinItemUI.h"
#include "rewards/shop/ShopScreen.h"
#include "rewards/skins/SkinManager.h"

namespace pipette {

namespace {

// A button of the shop that a finger can use now.
plat::SceneObject* Usable(const plat::Handle<plat::UIButton>& button) {
    // Hidden, disabled and missing buttons all become null, which press() turns down.
    return button && button->object().activeInHierarchy() && button->interactable() ? &button->object() : nullptr;
}

plat::SceneObject* Brush() {
    UIManager* ui = UIManager::Instance.get();
    GameScreen* screen = ui ? ui->GameScreen.get() : nullptr;
    plat::Transform* brush = screen ? screen->transform().find("BottomBar/BtnSkin") : nullptr;
    return brush && brush->object().activeInHierarchy() ? &brush->object() : nullptr;
}

// A stage still being prepared or reset does not count, so the brush is not pressed then.
bool LevelInPlay() {
    GamePlay* play = GamePlay::Instance.get();
    return play && play->IsGameState() && play->IsStageReady && !play->IsResetting();
}

} // namespace

// A request during a visit is dropped, so it cannot wipe the visit under way. The -1 values mean
// that no step and no press has happened yet.
void ShopDriver::Request() {
    if (m_phase != Phase::Idle) return;
    m_phase = Phase::Opening;
    m_requested = -1;
    m_pressedAt = -1;
    m_closePressed = false;
    m_visit = Visit{};
}

void ShopDriver::enter(Phase phase, int frame) {
    m_phase = phase;
    m_since = frame;
}

// Pages count from 0 inside and from 1 in the log. A page of -1 means nothing was bought, and the
// purchase part is left out.
void ShopDriver::finish(const char* why) {
    m_visits.push_back(m_visit);
    m_phase = Phase::Idle;
    std::string line = std::string("shop visit ") + why;
    if (m_visit.page >= 0)
        line += ": skin " + std::to_string(m_visit.won) + " for " + std::to_string(m_visit.paid) + " coins on page " +
                std::to_string(m_visit.page + 1);
    if (m_visit.selected) line += ", then picked skin " + std::to_string(m_visit.selected);
    plat::Log::info(line);
}

// The price rises along the list with the number bought and stays at the last usable entry: with
// three costs and a count of 5, the index read is at most 2. An empty list gives -1, which
// choosePage() takes as not for sale.
int ShopDriver::PriceOf(const ShopScreen& shop, int page) {
    const std::vector<int>& costs = page == 0 ? shop.Page1Costs : shop.Page2Costs;
    const int count = (page == 0 ? shop.Page1BuyCount : shop.Page2BuyCount).Value();
    if (costs.empty()) return -1;
    const size_t at = static_cast<size_t>(std::clamp(count, 0, ShopScreen::LastCostIndex));
    return costs[std::min(at, costs.size() - 1)];
}

// The phase stays Opening after the brush press; a later step finds the shop's instance and moves
// on. A shop that is already open is used as it stands.
bool ShopDriver::open(BotHand& hand) {
    if (ShopScreen::Instance) {
        enter(Phase::Settling, hand.frame());
        return true;
    }
    if (!LevelInPlay()) return false;
    return press(hand, Brush());
}

bool ShopDriver::press(BotHand& hand, plat::SceneObject* target) {
    if (!target || !hand.press(target)) return false;
    m_pressedAt = hand.frame();
    return true;
}

// A page is worth buying from when it still has a locked cell and the coins reach its price;
// exactly enough will do.
void ShopDriver::choosePage(ShopScreen& shop, BotHand& hand) {
    const int coins = Game::User().Coins.Value();
    auto affordable = [&](int page) {
        const auto& cells = shop.PageCells(page);
        const bool locked = std::any_of(cells.begin(), cells.end(), [](const auto& c) { return c && !c->IsUnlocked(); });
        const int price = PriceOf(shop, page);
        return locked && price >= 0 && coins >= price;
    };
    const int shown = shop.CurrentPage();
    // The shown page wins when both qualify, which saves a page turn. 1 - shown swaps pages 0 and
    // 1.
    const int target = affordable(shown) ? shown : affordable(1 - shown) ? 1 - shown : -1;
    if (target < 0) {
        enter(Phase::Selecting, hand.frame());
        return;
    }
    m_visit.page = target;
    if (target == shown) {
        enter(Phase::Buying, hand.frame());
        return;
    }
    plat::SceneObject* arrow = Usable(target > shown ? shop.BtnNextPage : shop.BtnLastPage);
    if (press(hand, arrow)) enter(Phase::Turning, hand.frame());
}

// The skin in use is passed over, so the press changes the selection; the first other unlocked
// cell on the shown page is taken.
void ShopDriver::pick(ShopScreen& shop, BotHand& hand) {
    const int current = Game::SkinManager().CurrentSkinId.Value();
    for (const auto& cell : shop.PageCells(shop.CurrentPage())) {
        if (!cell || !cell->IsUnlocked() || cell->SkinId() == current) continue;
        if (!press(hand, &cell->object())) return;
        m_visit.selected = cell->SkinId();
        enter(Phase::Sweeping, hand.frame());
        return;
    }
    enter(Phase::Closing, hand.frame()); // nothing else owned on this page
}

bool ShopDriver::step(BotHand& hand) {
    if (m_phase == Phase::Idle) return false;
    const int frame = hand.frame();
    // The first step after a request fixes the frame the time limit counts from and the level the
    // purchase is booked under.
    if (m_requested < 0) {
        m_requested = frame;
        GamePlay* play = GamePlay::Instance.get();
        m_visit.level = play ? play->CurrentLevel : 0;
    }
    // Opening is exempt, because it may have to wait for a level to be in play.
    if (m_phase != Phase::Opening && frame - m_requested > kGiveUpFrames) {
        finish("given up");
        return false;
    }
    // A press is released in the next frame's input phase, where its click lands; what it did
    // shows in the frame after.
    if (hand.holding() || (m_pressedAt >= 0 && frame <= m_pressedAt + 1)) return true;
    if (m_phase == Phase::Opening) return open(hand);

    ShopScreen* shop = ShopScreen::Instance.get();
    if (!shop) {
        // Closed: by the driver's own press, or by something else (a view switch).
        m_visit.closed = m_phase == Phase::Closing;
        finish(m_visit.closed ? "done" : "cut short");
        return false;
    }
    switch (m_phase) {
    case Phase::Idle:
    case Phase::Opening:
        break;
    case Phase::Settling:
        if (frame - m_since >= kSettleFrames && !shop->IsBusy()) choosePage(*shop, hand);
        break;
    case Phase::Turning:
        // Buying uses the button of the chosen page, so the turn has to be complete first.
        if (!shop->IsBusy() && shop->CurrentPage() == m_visit.page) enter(Phase::Buying, frame);
        break;
    case Phase::Buying: {
        plat::SceneObject* buy =
            static_cast<size_t>(m_visit.page) < shop->BtnBuys.size() ? Usable(shop->BtnBuys[static_cast<size_t>(m_visit.page)]) : nullptr;
        if (!buy) {
            plat::Log::warning("shop visit: the buy button of page " + std::to_string(m_visit.page + 1) + " does not take taps");
            // Clearing the page keeps a purchase that never happened out of the log line; the
            // visit goes on to picking a skin.
            m_visit.page = -1;
            enter(Phase::Selecting, frame);
            break;
        }
        // Balance and price are noted before the press, since the purchase changes the balance
        // they are later checked against.
        m_coinsBefore = Game::User().Coins.Value();
        m_visit.paid = shop->CurrentBuyCost();
        m_sawBusy = false;
        if (press(hand, buy)) enter(Phase::Rolling, frame);
        break;
    }
    case Phase::Rolling:
        // The shop may not be busy yet right after the press. Only busy followed by idle means the
        // roll is over; idle alone would end it too early.
        m_sawBusy = m_sawBusy || shop->IsBusy();
        if (m_sawBusy && !shop->IsBusy()) {
            m_visit.won = Game::SkinManager().CurrentSkinId.Value();
            // From 1000 coins down to 750, taken is 250 and the ledger gets -250: the real change,
            // even where the button said otherwise.
            const int taken = m_coinsBefore - Game::User().Coins.Value();
            if (taken != m_visit.paid)
                plat::Log::error("shop visit: the purchase took " + std::to_string(taken) + " coins, the button said " +
                                 std::to_string(m_visit.paid));
            hand.recordPaid(m_visit.level, "shop", -taken);
            enter(Phase::Selecting, frame);
        }
        break;
    case Phase::Selecting:
        if (!shop->IsBusy()) pick(*shop, hand);
        break;
    case Phase::Sweeping:
        // Closing waits until the sweep started by the pick has ended.
        if (!shop->IsSweeping()) enter(Phase::Closing, frame);
        break;
    case Phase::Closing:
        // Pressed once: the shop is gone in the frame after, and a second press would land on the
        // game under it.
        if (!m_closePressed && !shop->IsBusy()) {
            plat::Transform* close = shop->transform().find("Room/Panel/BtnClose");
            m_closePressed = close && press(hand, &close->object());
        }
        break;
    }
    return true;
}

} // namespace pipette
