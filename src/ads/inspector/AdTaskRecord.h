#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ads/mediator/AdPlacement.h"
#include "ads/mediator/AdShow.h"
#include "ads/mediator/AdType.h"
#include "ads/mediator/Advertiser.h"

namespace pipette {

// What the inspector knows of one request: each network it was offered to, how that network
// answered and how long it took, and how the request ended. The task writes it as it walks;
// the inspector keeps the record after the task is gone.
//
// An offer's result, as it changes:
//   "offered"   inside the adapter's Show (an adapter may answer before Show returns)
//   "refused"   the adapter passed the task on without taking it
//   "waiting"   the adapter took it and its network has not answered yet
//   "served"    the network's success report came
//   "failed"    the network's failure report passed the task on
//   "no answer" the task's answer time limit ran out
class AdTaskRecord {
public:
    struct Offer {
        Advertiser network = Advertiser::AdMob;
        int32_t idIdx = 0;
        std::string result = "offered";
        int frame = 0;         // of the offer
        double seconds = 0.0;  // real time of the offer
        int answerFrames = -1; // from the offer to the answer; -1 while there is none
        double answerSeconds = -1.0;
    };

    AdTaskRecord(int32_t id, AdType type, AdPlacement placement);

    void Offered(const AdShow& entry);
    void OfferReturned(bool taken);
    void PassedOn();      // the task moves on to its next entry
    void AnswerTimedOut();
    void Finished(bool isReqSucc, bool isRewarded, Advertiser ad);
    void CallbackRan(bool isRewarded);

    int32_t Id() const { return m_id; }
    AdType Type() const { return m_type; }
    AdPlacement Placement() const { return m_placement; }
    const std::vector<Offer>& Offers() const { return m_offers; }
    const std::string& Outcome() const { return m_outcome; }
    Advertiser ServedBy() const { return m_servedBy; } // once served
    bool Rewarded() const { return m_rewarded; }
    double FinishSeconds() const { return m_finishSeconds; } // -1 while running
    nlohmann::json ToJson() const;

private:
    Offer* Open(); // the last offer, while it has no answer
    void Answer(Offer& offer, const char* result);

    int32_t m_id;
    AdType m_type;
    AdPlacement m_placement;
    int m_frame;
    double m_seconds;
    std::vector<Offer> m_offers;
    std::string m_outcome = "running"; // then "served" or "unserved"
    Advertiser m_servedBy = Advertiser::AdMob;
    bool m_rewarded = false;
    int m_finishFrames = -1;   // from the request to its outcome
    double m_finishSeconds = -1.0;
    int m_callbackFrames = -1; // from the request to the callback
};

} // namespace pipette
