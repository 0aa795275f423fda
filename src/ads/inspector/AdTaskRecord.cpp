/*
 * Builds the history of one ad request from the reports its task makes, and turns it into JSON.
 * Offers are appended in the order they were made, and only the last can still lack an answer, so
 * a later report acts on that one or does nothing. Spans are differences from a stored start,
 * taken both in frames and in real seconds from the current engine.
 */
#include "ads/inspector/AdTaskRecord.h"

#include <nlohmann/json.hpp>

#include "ads/adapters/AdBase.h"
#include "ads/mediator/AdNames.h"
#include "platform/runtime/Engine.h"

namespace pipette {

namespace {
int frameNow() { return plat::Engine::current().time().frameCount(); }
double secondsNow() { return plat::Engine::current().time().realTime(); }
} // namespace

AdTaskRecord::AdTaskRecord(int32_t id, AdType type, AdPlacement placement)
    : m_id(id), m_type(type), m_placement(placement), m_frame(frameNow()), m_seconds(secondsNow()) {}

// The pointer goes into m_offers, so it must not be kept across the next Offered, whose push_back
// may move the elements.
AdTaskRecord::Offer* AdTaskRecord::Open() {
    if (m_offers.empty()) return nullptr;
    Offer& last = m_offers.back();
    return last.result == "offered" || last.result == "waiting" ? &last : nullptr;
}

// Sets the result and both spans together: an offer made at frame 120 and answered at frame 125
// gets answerFrames 5.
void AdTaskRecord::Answer(Offer& offer, const char* result) {
    offer.result = result;
    offer.answerFrames = frameNow() - offer.frame;
    offer.answerSeconds = secondsNow() - offer.seconds;
}

void AdTaskRecord::Offered(const AdShow& entry) {
    Offer offer;
    offer.network = entry.AdBase->Advertiser();
    offer.idIdx = entry.IdIdx;
    offer.frame = frameNow();
    offer.seconds = secondsNow();
    m_offers.push_back(offer);
}

void AdTaskRecord::OfferReturned(bool taken) {
    // Writing "waiting" over an answer given inside Show would open the offer again, and a later
    // report would then replace its result and times.
    if (m_offers.empty() || m_offers.back().result != "offered") return; // answered inside Show
    if (taken)
        m_offers.back().result = "waiting";
    else
        Answer(m_offers.back(), "refused");
}

void AdTaskRecord::PassedOn() {
    // The old result tells the two cases apart: still "offered" means Show has not returned,
    // "waiting" means the network had taken the request first.
    if (Offer* open = Open()) Answer(*open, open->result == "offered" ? "refused" : "failed");
}

void AdTaskRecord::AnswerTimedOut() {
    if (Offer* open = Open()) Answer(*open, "no answer");
}

void AdTaskRecord::Finished(bool isReqSucc, bool isRewarded, Advertiser ad) {
    // An unserved finish leaves the offers as PassedOn or AnswerTimedOut marked them.
    if (isReqSucc)
        if (Offer* open = Open()) Answer(*open, "served");
    m_outcome = isReqSucc ? "served" : "unserved";
    m_servedBy = ad;
    m_rewarded = isRewarded;
    m_finishFrames = frameNow() - m_frame;
    m_finishSeconds = secondsNow() - m_seconds;
}

void AdTaskRecord::CallbackRan(bool isRewarded) {
    m_rewarded = isRewarded; // a reward may come in during the grace after the close
    m_callbackFrames = frameNow() - m_frame;
}

nlohmann::json AdTaskRecord::ToJson() const {
    nlohmann::json offers = nlohmann::json::array();
    for (const Offer& o : m_offers)
        offers.push_back({{"network", ToString(o.network)},
                          {"idIdx", o.idIdx},
                          {"result", o.result},
                          {"frame", o.frame},
                          {"answerFrames", o.answerFrames},
                          {"answerSeconds", o.answerSeconds}});
    nlohmann::json out = {{"id", m_id},
                          {"type", ToString(m_type)},
                          {"placement", ToString(m_placement)},
                          {"frame", m_frame},
                          {"offers", std::move(offers)},
                          {"outcome", m_outcome},
                          {"finishFrames", m_finishFrames},
                          {"finishSeconds", m_finishSeconds},
                          {"callbackFrames", m_callbackFrames}};
    // m_servedBy starts as AdMob, so writing it for a running or unserved request would name a
    // network that served nothing.
    if (m_outcome == "served") {
        out["servedBy"] = ToString(m_servedBy);
        out["rewarded"] = m_rewarded;
    }
    return out;
}

} // namespace pipette
