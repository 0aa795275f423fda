/*
 * Plays the bidding screen one step() at a time: it notices a new screen, records the payout once
 * claimed, waits out a pending video and the settle time, then presses at most one button. Buttons
 * are found by the method their click calls, and a press that lands restarts the settle clock in
 * m_lastAction. The tried flags and m_claim carry earlier choices into later frames.
 */
#include "app/CoinBiddingDriver.h"

#include <nlohmann/json.hpp>

#include "ads/inspector/AdsInspector.h"
#include "ads/mediator/Ads.h"
#include "core/play/GamePlay.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIText.h"
#include "rewards/bidding/CoinBidding.h"

namespace pipette {

namespace {

// The button on screen whose click runs `method`, as a player would find it by its label.
plat::UIButton* ButtonBoundTo(const plat::SceneObject& root, const std::string& method) {
    for (plat::UIButton* button : root.getComponentsInChildren<plat::UIButton>())
        for (const plat::UIButtonCall& call : button->OnClick)
            if (call.method == method) return button;
    return nullptr;
}

// Relies on the newest task standing last in the list; 0 stands for no request yet.
int32_t LastRequestId() {
    const Ads* ads = Ads::Instance;
    if (!ads || ads->Inspector().Tasks().empty()) return 0;
    return ads->Inspector().Tasks().back()->Id();
}

// A label of "+120" gives 120; a missing label, a lone "+" or text without the sign gives 0.
int SaleShown(const CoinBidding& screen) {
    if (!screen.SoldCoinText) return 0;
    const std::string& t = screen.SoldCoinText->text();
    return t.size() > 1 && t[0] == '+' ? std::atoi(t.c_str() + 1) : 0;
}

bool Showing(const plat::SceneObject* o) { return o && o->activeInHierarchy(); }

} // namespace

// Counting from this frame gives a new screen the settle wait too: first seen at frame 100, it
// gets its first press at 145 at the earliest.
void CoinBiddingDriver::reset(CoinBidding* screen, int frame) {
    m_screen = screen ? screen->handle<CoinBidding>() : plat::Handle<CoinBidding>();
    m_lastAction = frame;
    m_triedBest = m_triedDouble = m_awaitingVideo = m_recorded = false;
    m_claim = Claim::None;
}

bool CoinBiddingDriver::press(BotHand& hand, const std::string& method) {
    plat::UIButton* button = ButtonBoundTo(m_screen->object(), method);
    if (!button || !hand.press(&button->object())) return false;
    m_lastAction = hand.frame();
    return true;
}

// The last id is read before the press, so a request the press makes has a higher one. A failed
// press changes no state and can be tried again.
bool CoinBiddingDriver::pressVideo(BotHand& hand, const std::string& method) {
    const int32_t before = LastRequestId();
    if (!press(hand, method)) return false;
    m_requestsBefore = before;
    m_awaitingVideo = true;
    return true;
}

bool CoinBiddingDriver::videoAnswered(int frame) const {
    const Ads* ads = Ads::Instance;
    if (ads)
        for (const auto& record : ads->Inspector().Tasks()) {
            // With 7 as the last id before the press, a record 7 is old and a record 8 counts, if
            // it is a rewarded video.
            if (record->Id() <= m_requestsBefore) continue;
            const nlohmann::json r = record->ToJson();
            if (r["type"] == "RewardedVideo") return r["callbackFrames"].get<int>() >= 0;
        }
    // The press asked for nothing (no mediator): nothing will answer.
    return frame - m_lastAction > NoRequestFrames;
}

bool CoinBiddingDriver::step(BotHand& hand) {
    CoinBidding* screen = hand.engine().findComponent<CoinBidding>();
    if (!screen) {
        m_screen = {};
        return false;
    }
    const int frame = hand.frame();
    if (m_screen.get() != screen) reset(screen, frame);
    if (hand.holding()) return true;
    if (screen->Claimed()) {
        if (!m_recorded) {
            const int sale = SaleShown(*screen);
            const GamePlay* play = GamePlay::Instance.get();
            // A sale of 120 is recorded as 240 after a double offer. If that video granted
            // nothing, the later no-thanks press has replaced Double, so 120 is recorded.
            hand.recordPaid(play ? play->CurrentLevel : 0, name(), m_claim == Claim::Double ? 2 * sale : sale);
            m_recorded = true;
        }
        return true; // the coins fly, the bar runs, and the screen leads on by itself
    }
    if (m_awaitingVideo) {
        if (!videoAnswered(frame)) return true;
        m_awaitingVideo = false;
        m_lastAction = frame; // a granted best offer plays the sale now
    }
    if (frame - m_lastAction < SettleFrames) return true;

    const bool sold = screen->BtnClaim && Showing(screen->BtnClaim.get());
    if (!sold) {
        if (screen->BtnNextOffer && Showing(&screen->BtnNextOffer->object())) {
            // Both outcomes press something, so a refused next client means accepting the bid in
            // hand.
            press(hand, hand.takeOffer() ? "OnClickNextOffer" : "OnClickAccept");
        } else if (!m_triedBest && screen->BtnBestOffer && Showing(&screen->BtnBestOffer->object()) &&
                   hand.takeOffer()) {
            m_triedBest = pressVideo(hand, "OnClickBestOffer");
        } else {
            press(hand, "OnClickAccept");
        }
        return true;
    }
    // No thanks always leads to the claim, after the interstitial when one is due.
    if (m_claim == Claim::NoThanks) return true;
    if (!Showing(screen->BtnNoThank.get())) return true; // it comes two seconds after the sale
    // m_triedDouble is set only by a press that landed, so after an unrewarded video the next
    // round falls through to no-thanks.
    if (!m_triedDouble && hand.takeOffer()) {
        m_triedDouble = pressVideo(hand, "OnClickDoubleOffer");
        if (m_triedDouble) m_claim = Claim::Double;
    } else if (press(hand, "OnClickNoThank")) {
        m_claim = Claim::NoThanks;
    }
    return true;
}

} // namespace pipette
