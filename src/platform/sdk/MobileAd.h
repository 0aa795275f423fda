#pragma once
#include <memory>
#include <string>

namespace plat {

class MobileAdsSdk;

// What every ad object of the simulated mobile ads SDK shares: its unit id and its life. A
// destroyed ad raises no more events (unless the profile's callbackAfterDestroy fault says it
// does, as the vendor's SDK sometimes did); the SDK keeps the object alive for that reason.
class MobileAd : public std::enable_shared_from_this<MobileAd> {
public:
    virtual ~MobileAd() = default;
    MobileAd(const MobileAd&) = delete;
    MobileAd& operator=(const MobileAd&) = delete;

    const std::string& unitId() const { return m_unitId; }
    bool isDestroyed() const { return m_destroyed; }

protected:
    MobileAd(MobileAdsSdk& sdk, std::string unitId) : m_sdk(sdk), m_unitId(std::move(unitId)) {}
    MobileAdsSdk& sdk() const { return m_sdk; }
    void markDestroyed() { m_destroyed = true; }

private:
    MobileAdsSdk& m_sdk;
    std::string m_unitId;
    bool m_destroyed = false;
};

} // namespace plat
