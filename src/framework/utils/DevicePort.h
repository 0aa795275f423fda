#pragma once
#include <string>
#include <vector>

namespace plat {
class Engine;
}

namespace pipette {

// The device facts and system calls the framework needs (model string, screen size in pixels,
// the app's package id, opening a URL), one per engine: DevicePort::Of() reaches the current
// engine's. It answers from the default Android phone profile and logs the URLs it is asked to
// open; tests change the fields to play another device.
class DevicePort {
public:
    explicit DevicePort(plat::Engine&) {}
    static DevicePort& Of();

    std::string Model = "AndroidPhone";
    int ScreenWidth = 1080;
    int ScreenHeight = 2340;
    std::string PackageId = "com.pipette.paint";

    void OpenUrl(const std::string& url);
    const std::vector<std::string>& OpenedUrls() const { return m_opened; }

private:
    std::vector<std::string> m_opened;
};

} // namespace pipette
