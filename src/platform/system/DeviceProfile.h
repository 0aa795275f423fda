#pragma once
#include <glm/glm.hpp>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace plat {

class Engine;

enum class DevicePlatform { Android, IPhone, WindowsEditor, Desktop };

// The phone the game believes it runs on. The desktop build pretends to be the device of a
// profile, so the Android-only paths of the game (store pages, the Java bridge, vibration) run
// here too. Read from content "Device/DefaultDevice" at first use, or from --device FILE:
//   {"platform": "Android", "model": "...", "screen": [1080, 2340], "displayScale": 2.625,
//    "locale": "en_US", "packageId": "com.example.app"}
// platform is one of "Android", "iPhone", "WindowsEditor", "Desktop"; the locale is
// language_COUNTRY (either part may be empty). A bad or missing value keeps the built-in one
// (the same typical Android phone) with an error line.
class DeviceProfile {
public:
    explicit DeviceProfile(Engine& engine);
    DeviceProfile(); // built-in values only

    static constexpr const char* kDefaultResource = "Device/DefaultDevice";

    bool loadFile(const std::string& file);
    // Applies every valid member; false when any member was rejected.
    bool apply(const nlohmann::json& profile, const std::string& source);

    DevicePlatform platform() const { return m_platform; }
    std::string platformName() const { return nameOf(m_platform); }
    bool isAndroid() const { return m_platform == DevicePlatform::Android; }
    bool isIPhone() const { return m_platform == DevicePlatform::IPhone; }
    const std::string& model() const { return m_model; }
    glm::ivec2 screenSize() const { return m_screen; }
    float displayScale() const { return m_displayScale; }
    const std::string& locale() const { return m_locale; }
    std::string language() const;
    std::string country() const;
    const std::string& packageId() const { return m_packageId; }

    void setPlatform(DevicePlatform p) { m_platform = p; }
    void setModel(const std::string& m) { m_model = m; }
    void setScreenSize(glm::ivec2 s) { m_screen = s; }
    void setLocale(const std::string& l) { m_locale = l; }
    void setPackageId(const std::string& id) { m_packageId = id; }

    nlohmann::json toJson() const;
    static std::string nameOf(DevicePlatform p);

private:
    DevicePlatform m_platform = DevicePlatform::Android;
    std::string m_model = "Pipette Reference Phone A1";
    glm::ivec2 m_screen{1080, 2340};
    float m_displayScale = 2.625f;
    std::string m_locale = "en_US";
    std::string m_packageId = "com.pipette.paint";
};

} // namespace plat
