#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ads/inspector/AdTaskRecord.h"
#include "ads/mediator/AdCallback.h"
#include "ads/mediator/AdPlacement.h"
#include "ads/mediator/AdShow.h"
#include "ads/mediator/AdType.h"
#include "platform/runtime/Routine.h"

namespace pipette {

// One request for one ad: offers it to the adapter of each entry of its order list in turn until
// one serves it, then hands the outcome to the caller's callback once. Both routines run on the
// mediator's object, so a task never outlives the mediator's frames; the task itself is shared,
// because adapters keep the task each of their ad objects serves and may still report to it after
// it ended.
//
// Frame by frame, for a request made in frame F:
//   F        Show: the task joins the mediator's list; the walk routine starts and waits a frame
//   F+1      entry 0 offered; an adapter that cannot serve passes on at once (ReqNextAd)
//   F+k      entry k-1 offered: one entry per frame while each passes on
//   F+n+1    n entries, all passed on: finished with (false, false, AdMob)
//   R        an adapter's success report (its SDK event, drained at the end of frame R):
//            finished at once; any later report is dropped
//   R+1      the task leaves the mediator's list, then the callback runs
// So the callback comes at F+2 at the earliest and never inside Show. Two outside faults are
// guarded against:
//   - an adapter took the ad and its network never answers: at the offer's frame plus
//     AnswerTimeLimit seconds of real time the task finishes with (false, false, AdMob);
//   - a rewarded video's close is reported before its reward: the close finishes the task, but
//     the callback waits up to RewardGrace seconds of real time for the reward report (running
//     the frame after it, rewarded) and otherwise runs unrewarded when the grace is over.
class AdTask : public std::enable_shared_from_this<AdTask> {
public:
    // Real time, so a frozen game clock (time scale 0 under a full-screen ad) does not stall it.
    // The longest rewarded creatives run 60 s plus an end card; 75 s never cuts a real ad short
    // and still lets a screen whose network went silent carry on.
    static constexpr float AnswerTimeLimit = 75.0f;
    // The networks raise reward and close from different threads of their own, so the two may
    // reach the main queue a few frames apart in either order; half a second covers that with
    // room to spare, and is short enough that nobody notices the screen waiting after a close.
    static constexpr float RewardGrace = 0.5f;

    AdTask(pipette::AdType type, std::shared_ptr<std::vector<AdShow>> list, AdCallback callback);

    std::optional<AdShow> Current;
    pipette::AdType AdType;
    AdPlacement Placement = AdPlacement::Banner;
    AdCallback Callback;
    std::shared_ptr<std::vector<AdShow>> AdList; // shared with the mediator, never copied
    int32_t CurrentAdIdx = -1;
    std::shared_ptr<AdTaskRecord> Record; // the inspector's; null for a task the mediator did not start

    bool IsFinished() const { return m_finished; }

    // Moves on to the next entry, a frame later. It does not look at IsFinished: a banner that
    // fails to reload after it was served still hands the banner on to the next network.
    void ReqNextAd();
    void OnAdCompletedSuccess(Advertiser ad);
    void OnAdCompletedSuccess(bool isRewarded, Advertiser ad);

private:
    static plat::Routine ReqNextAdCo(std::shared_ptr<AdTask> self);
    static plat::Routine CallbackCo(std::shared_ptr<AdTask> self, bool isReqSucc, bool isRewarded, Advertiser ad);
    void OnFinished(bool isReqSucc, bool isRewarded, Advertiser ad);
    bool Offer(const AdShow& entry);

    int m_steps = 0;              // walk steps taken; an answer moves it on, the time limit waits on it
    bool m_finished = false;
    bool m_awaitingReward = false; // a rewarded close is in, its callback not yet run
    bool m_lateReward = false;     // the reward report arrived during that wait
};

} // namespace pipette
