/*
 * Builds simulated Java classes as tables of fields and methods and registers them on a
 * JavaBridge. Each builder returns one class whose lambdas reach the engine's services through the
 * bridge they are called with, while the data of a single object sits in the JSON state given to
 * newObject(). Methods that check their arguments answer null when the check fails, without doing
 * their work.
 */
#include "platform/system/AndroidClasses.h"

#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/DeviceVibration.h"
#include "platform/system/JavaBridge.h"

namespace plat {
namespace {
using Args = JavaBridge::Args;

// Must come before any args[i], since the callers index without further bounds checks. The count
// has to match exactly.
bool expect(const Args& args, size_t n, const std::string& what) {
    if (args.size() == n) return true;
    Log::error("java bridge: " + what + " takes " + std::to_string(n) + " arguments, got " + std::to_string(args.size()));
    return false;
}

JavaBridge::SimulatedClass locale() {
    JavaBridge::SimulatedClass c;
    c.staticMethods["getDefault"] = [](JavaBridge& b, const Args&) -> JavaValue {
        // The profile is read on each call, so a locale changed later shows in new Locale objects;
        // those already made keep the language and country they were given.
        const DeviceProfile& d = b.engine().service<DeviceProfile>();
        if (d.locale().empty()) return nullptr;
        return b.newObject("java.util.Locale", {{"language", d.language()}, {"country", d.country()}});
    };
    c.methods["getLanguage"] = [](JavaBridge&, JavaObject& o, const Args&) -> JavaValue {
        return o.state.value("language", std::string());
    };
    c.methods["getCountry"] = [](JavaBridge&, JavaObject& o, const Args&) -> JavaValue {
        return o.state.value("country", std::string());
    };
    c.methods["toString"] = [](JavaBridge&, JavaObject& o, const Args&) -> JavaValue {
        std::string country = o.state.value("country", std::string());
        // Language en with country US gives en_US; without a country there is no underscore, just
        // en.
        return o.state.value("language", std::string()) + (country.empty() ? "" : "_" + country);
    };
    return c;
}

JavaBridge::SimulatedClass activity(JavaBridge& bridge) {
    JavaBridge::SimulatedClass c;
    // Made while the class is still being built: install() defines it only after this function
    // returns, so the object is created by name ahead of its definition.
    c.staticFields["currentActivity"] = bridge.newObject(JavaBridge::kPlayerActivityClass);
    JavaValue context = bridge.newObject("android.content.Context");
    // The lambda holds one context made at set-up, so every call answers with that same value.
    c.methods["getApplicationContext"] = [context](JavaBridge&, JavaObject&, const Args&) { return context; };
    c.methods["runOnUiThread"] = [](JavaBridge& b, JavaObject&, const Args& args) -> JavaValue {
        if (!expect(args, 1, "runOnUiThread")) return nullptr;
        JavaValue::Runnable r = args[0].asRunnable();
        // Checked before posting, so that the queue does not receive an empty runnable.
        if (!r) {
            Log::error("java bridge: runOnUiThread needs a runnable");
            return nullptr;
        }
        // Only queued here: the call returns before the runnable has run, and a caller cannot rely
        // on its effects yet.
        b.engine().mainQueue().post(std::move(r));
        return nullptr;
    };
    return c;
}

JavaBridge::SimulatedClass toast() {
    JavaBridge::SimulatedClass c;
    c.staticFields["LENGTH_SHORT"] = 0;
    c.staticFields["LENGTH_LONG"] = 1;
    c.staticMethods["makeText"] = [](JavaBridge& b, const Args& args) -> JavaValue {
        if (!expect(args, 3, "Toast.makeText")) return nullptr;
        if (!args[0].isObject() || !args[1].isString()) {
            Log::error("java bridge: Toast.makeText(context, text, duration) got the wrong kinds of arguments");
            return nullptr;
        }
        // Nothing is shown yet. The text waits in the object's state until show() records and logs
        // it.
        return b.newObject("android.widget.Toast", {{"text", args[1].asString()}, {"duration", args[2].asLong()}});
    };
    c.methods["show"] = [](JavaBridge& b, JavaObject& o, const Args&) -> JavaValue {
        std::string text = o.state.value("text", std::string());
        b.recordToast(text);
        Log::info("toast: " + text);
        return nullptr;
    };
    return c;
}

JavaBridge::SimulatedClass vibratorPlugin() {
    JavaBridge::SimulatedClass c;
    c.staticMethods["GetInstance"] = [](JavaBridge& b, const Args& args) -> JavaValue {
        if (!expect(args, 1, "GetInstance") || !args[0].isString()) return nullptr;
        return b.newObject(JavaBridge::kVibratorPluginClass, {{"owner", args[0].asString()}});
    };
    c.methods["SetVibrator"] = [](JavaBridge& b, JavaObject&, const Args& args) -> JavaValue {
        if (!expect(args, 2, "SetVibrator")) return nullptr;
        if (!args[0].isLongArray() || !args[1].isInteger()) {
            Log::error("java bridge: SetVibrator(long[] pattern, int repeat) got the wrong kinds of arguments");
            return nullptr;
        }
        // The pattern goes to the engine's one vibration service, so the instance it was called on
        // makes no difference.
        b.engine().service<DeviceVibration>().vibratePattern(args[0].asLongArray(), static_cast<int>(args[1].asLong()));
        return nullptr;
    };
    return c;
}
} // namespace

// Only activity() needs the bridge while building, because it creates its objects at once; the
// others create theirs when called.
void AndroidClasses::install(JavaBridge& bridge) {
    bridge.defineClass("java.util.Locale", locale());
    bridge.defineClass(JavaBridge::kPlayerActivityClass, activity(bridge));
    bridge.defineClass("android.widget.Toast", toast());
    bridge.defineClass(JavaBridge::kVibratorPluginClass, vibratorPlugin());
}

} // namespace plat
