/*
 * Walks an order list one entry per step and delivers one outcome. ReqNextAd starts a routine that
 * offers the next entry and, if it is taken, waits for the answer; adapters answer through
 * OnAdCompletedSuccess or by calling ReqNextAd again. All endings meet in OnFinished, which lets
 * the first one through and starts CallbackCo. Routines run on Ads::Instance, so without a
 * mediator neither the walk nor the callback starts.
 */
#include "ads/task/AdTask.h"

#include <exception>

#include "ads/adapters/AdBase.h"
#include "ads/mediator/Ads.h"
#include "ads/mediator/Logger.h"
#include "platform/runtime/Engine.h"

namespace pipette {

namespace {
double realNow() { return plat::Engine::current().time().realTime(); }
} // namespace

AdTask::AdTask(pipette::AdType type, std::shared_ptr<std::vector<AdShow>> list, AdCallback callback)
    : AdType(type), Callback(std::move(callback)), AdList(std::move(list)) {}

void AdTask::ReqNextAd() {
    if (!Ads::Instance) {
        Logger::LogError("ReqNextAd without a mediator; the request is dropped");
        return;
    }
    if (Record) Record->PassedOn();
    Ads::Instance->startRoutine(ReqNextAdCo(shared_from_this()), "ReqNextAdCo");
}

void AdTask::OnAdCompletedSuccess(Advertiser ad) { OnFinished(true, false, ad); }

void AdTask::OnAdCompletedSuccess(bool isRewarded, Advertiser ad) { OnFinished(true, isRewarded, ad); }

bool AdTask::Offer(const AdShow& entry) {
    std::shared_ptr<AdTask> self = shared_from_this();
    switch (AdType) {
    case pipette::AdType::Banner: return entry.AdBase->ShowBanner(self, entry.IdIdx);
    case pipette::AdType::Interstitial: return entry.AdBase->ShowInterstitial(self, entry.IdIdx);
    case pipette::AdType::RewardedVideo: return entry.AdBase->ShowRewardedVideo(self, entry.IdIdx);
    }
    return false;
}

plat::Routine AdTask::ReqNextAdCo(std::shared_ptr<AdTask> self) {
    co_await plat::NextFrame{};
    self->CurrentAdIdx += 1;
    // Remembers which step this routine belongs to. When an adapter passes on after step 1, the
    // next routine raises m_steps to 2, and the wait of step 1 ends without finishing the task.
    int step = ++self->m_steps;
    const bool known = self->AdType == pipette::AdType::Banner || self->AdType == pipette::AdType::Interstitial ||
                       self->AdType == pipette::AdType::RewardedVideo;
    // The size is read afresh at each step because the mediator may have refilled a shared list in
    // the meantime.
    if (!known || self->CurrentAdIdx >= static_cast<int32_t>(self->AdList->size())) {
        self->OnFinished(false, false, Advertiser::AdMob);
        co_return;
    }
    self->Current = (*self->AdList)[static_cast<size_t>(self->CurrentAdIdx)];
    if (self->Record) self->Record->Offered(*self->Current);
    const bool taken = self->Offer(*self->Current);
    if (self->Record) self->Record->OfferReturned(taken);
    // Nothing advances the walk here: an adapter that refuses is expected to call ReqNextAd
    // itself.
    if (!taken) {
        co_await plat::NextFrame{};
        co_return;
    }
    // The adapter took the ad: wait for its network's answer, which either finishes the task or
    // passes it on (a new step), but not forever.
    const double deadline = realNow() + AnswerTimeLimit;
    // Named, not a temporary: g++ 12 destroys a temporary with captures twice across co_await.
    plat::Until answered{[self, step, deadline] {
        // The small tolerance keeps rounding from costing another frame when the clock lands on
        // the deadline.
        return self->m_finished || self->m_steps != step || realNow() + 1e-6 >= deadline;
    }};
    co_await answered;
    if (!self->m_finished && self->m_steps == step) {
        Logger::LogWarning("no answer from " + self->Current->ToString() + " in " +
                           std::to_string(static_cast<int>(AnswerTimeLimit)) + " s; the request ends unserved");
        if (self->Record) self->Record->AnswerTimedOut();
        self->OnFinished(false, false, Advertiser::AdMob);
    }
}

void AdTask::OnFinished(bool isReqSucc, bool isRewarded, Advertiser ad) {
    // Later reports are dropped, except that a rewarded success during the grace wait sets the
    // flag CallbackCo is watching.
    if (m_finished) {
        if (m_awaitingReward && isReqSucc && isRewarded) m_lateReward = true;
        return;
    }
    if (!Ads::Instance) {
        Logger::LogError("an ad outcome without a mediator; the callback cannot run");
        return;
    }
    m_finished = true;
    if (Record) Record->Finished(isReqSucc, isRewarded, ad);
    // Set before CallbackCo starts, because that routine chooses its wait by this flag.
    m_awaitingReward = AdType == pipette::AdType::RewardedVideo && isReqSucc && !isRewarded;
    Ads::Instance->startRoutine(CallbackCo(shared_from_this(), isReqSucc, isRewarded, ad), "CallbackCo");
}

plat::Routine AdTask::CallbackCo(std::shared_ptr<AdTask> self, bool isReqSucc, bool isRewarded, Advertiser ad) {
    // A close at 10.0 s waits until 10.5 s at most; a reward report at 10.2 s ends the wait and
    // makes the callback run rewarded.
    if (self->m_awaitingReward) {
        const double until = realNow() + RewardGrace;
        plat::Until rewardOrGrace{[self, until] { return self->m_lateReward || realNow() + 1e-6 >= until; }};
        co_await rewardOrGrace;
        isRewarded = self->m_lateReward;
        self->m_awaitingReward = false;
    } else {
        co_await plat::NextFrame{};
    }
    // Removed first, so a callback that starts another request no longer finds this one among the
    // tasks in flight; self keeps the task alive.
    if (Ads::Instance) Ads::Instance->OnTaskCompleted(self);
    if (self->Record) self->Record->CallbackRan(isRewarded);
    try {
        if (!self->Callback) throw std::bad_function_call();
        self->Callback(isReqSucc, isRewarded, ad);
    } catch (const std::exception& e) {
        Logger::LogWarning(std::string("the ad callback failed: ") + e.what());
    } catch (...) {
        Logger::LogWarning("the ad callback failed with an unknown error");
    }
    co_await plat::NextFrame{};
}

} // namespace pipette
