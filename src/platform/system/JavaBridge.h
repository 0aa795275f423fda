#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/system/JavaValue.h"

namespace plat {

class Engine;

// The bridge to the Java side of an Android app, simulated: Java classes are looked up by name
// among the simulated ones (the platform's locale, the player activity, toasts and the app's
// vibration plug-in; see AndroidClasses), every call is recorded so tests can read what the
// game asked, and answers follow the device profile. The bridge exists only on Android: on
// other platforms every call fails with an error line and answers null, as it would crash the
// real app, so callers check the platform first. Unknown classes, members or released objects
// give an error line and null (the real bridge would raise a Java exception).
class JavaBridge {
public:
    static constexpr const char* kPlayerActivityClass = "com.pipette.platform.PlayerActivity";
    static constexpr const char* kVibratorPluginClass = "com.pipette.haptics.VibratorPlugin";

    using Args = std::vector<JavaValue>;
    using StaticMethod = std::function<JavaValue(JavaBridge&, const Args&)>;
    using Method = std::function<JavaValue(JavaBridge&, JavaObject&, const Args&)>;
    struct SimulatedClass {
        std::map<std::string, StaticMethod> staticMethods;
        std::map<std::string, JavaValue> staticFields;
        std::map<std::string, Method> methods;
    };
    struct Call {
        std::string className;
        std::string member;
        bool isStatic = false;
        int objectId = 0; // instance calls
        std::vector<std::string> args;
        std::string result;
    };

    explicit JavaBridge(Engine& engine);

    bool available() const;
    JavaValue callStatic(const std::string& className, const std::string& method, const Args& args = {});
    JavaValue getStatic(const std::string& className, const std::string& field);
    JavaValue call(const JavaValue& object, const std::string& method, const Args& args = {});
    void release(const JavaValue& object);

    // For simulated classes.
    void defineClass(const std::string& name, SimulatedClass cls) { m_classes[name] = std::move(cls); }
    JavaValue newObject(const std::string& className, nlohmann::json state = nlohmann::json::object());
    Engine& engine() { return m_engine; }

    const std::vector<Call>& calls() const { return m_calls; }
    int countCalls(const std::string& className, const std::string& member) const;
    void clearCalls() { m_calls.clear(); }
    // Texts shown as toasts, in order.
    const std::vector<std::string>& toasts() const { return m_toasts; }
    void recordToast(const std::string& text) { m_toasts.push_back(text); }

private:
    const SimulatedClass* findClass(const std::string& name, const std::string& member);
    Engine& m_engine;
    std::map<std::string, SimulatedClass> m_classes;
    std::vector<Call> m_calls;
    std::vector<std::string> m_toasts;
    int m_nextObject = 1;
};

} // namespace plat
