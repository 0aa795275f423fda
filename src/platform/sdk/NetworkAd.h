#pragma once
#include <memory>
#include <string>

#include "platform/runtime/Handle.h"

namespace plat {

class AdNetworkSdk;
class SceneObject;

// What every ad object of a simulated ads SDK shares: its unit id and its life. A destroyed ad
// raises no more events (unless the profile's callbackAfterDestroy fault says it does, as the
// vendors' SDKs sometimes did); the SDK keeps the object alive for that reason. An ad registered
// with a scene object delivers its events through that object, so none arrive once it is gone.
class NetworkAd : public std::enable_shared_from_this<NetworkAd> {
public:
    virtual ~NetworkAd() = default;
    NetworkAd(const NetworkAd&) = delete;
    NetworkAd& operator=(const NetworkAd&) = delete;

    const std::string& unitId() const { return m_unitId; }
    bool isDestroyed() const { return m_destroyed; }
    void registerWith(SceneObject& object);
    // False when registered with an object that has been destroyed since.
    bool canDeliver() const { return !m_registered || static_cast<bool>(m_owner); }
    int showCount() const { return m_shows; } // the shows so far; history() names each event's show
    int serial() const { return m_serial; }    // this ad's number among the SDK's ads, from 1

protected:
    friend class AdNetworkSdk;
    NetworkAd(AdNetworkSdk& sdk, std::string unitId) : m_sdk(sdk), m_unitId(std::move(unitId)) {}
    AdNetworkSdk& sdk() const { return m_sdk; }
    void markDestroyed() { m_destroyed = true; }
    int startShow() { return ++m_shows; }

private:
    AdNetworkSdk& m_sdk;
    std::string m_unitId;
    Handle<SceneObject> m_owner;
    int m_shows = 0;
    int m_serial = 0;
    bool m_registered = false;
    bool m_destroyed = false;
};

} // namespace plat
