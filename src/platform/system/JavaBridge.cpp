/*
 * Answers simulated Java calls from a table of classes, which the constructor has installed before
 * the first call. Static calls, static field reads and instance calls follow one path: start a
 * record, find the class, run or read the member, then store the record with the answer as text. A
 * failed lookup logs an error and is still recorded, with a null answer.
 */
#include "platform/system/JavaBridge.h"

#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/system/AndroidClasses.h"
#include "platform/system/DeviceProfile.h"

namespace plat {
namespace {
std::vector<std::string> describeAll(const JavaBridge::Args& args) {
    std::vector<std::string> out;
    for (const JavaValue& a : args) out.push_back(a.describe());
    return out;
}
} // namespace

JavaBridge::JavaBridge(Engine& engine) : m_engine(engine) { AndroidClasses::install(*this); }

bool JavaBridge::available() const { return m_engine.service<DeviceProfile>().isAndroid(); }

// The member name only serves the error text. The result points into m_classes and stays valid
// while other classes are defined, because map entries do not move.
const JavaBridge::SimulatedClass* JavaBridge::findClass(const std::string& name, const std::string& member) {
    if (!available()) {
        Log::error("java bridge: " + name + "." + member + " called on " +
                   m_engine.service<DeviceProfile>().platformName() + ", where there is no Java side");
        return nullptr;
    }
    auto it = m_classes.find(name);
    if (it == m_classes.end()) {
        Log::error("java bridge: class not found: " + name);
        return nullptr;
    }
    return &it->second;
}

JavaValue JavaBridge::callStatic(const std::string& className, const std::string& method, const Args& args) {
    // Arguments are kept as text, so the call record does not keep Java objects alive.
    Call record{className, method, true, 0, describeAll(args), "null"};
    JavaValue result;
    if (const SimulatedClass* cls = findClass(className, method)) {
        auto m = cls->staticMethods.find(method);
        if (m == cls->staticMethods.end())
            Log::error("java bridge: no static method " + className + "." + method);
        else
            result = m->second(*this, args);
    }
    record.result = result.describe();
    // Stored only after the method has run, so calls the method itself makes through the bridge
    // come earlier in the list than this one.
    m_calls.push_back(std::move(record));
    return result;
}

JavaValue JavaBridge::getStatic(const std::string& className, const std::string& field) {
    Call record{className, field, true, 0, {}, "null"};
    JavaValue result;
    if (const SimulatedClass* cls = findClass(className, field)) {
        auto f = cls->staticFields.find(field);
        if (f == cls->staticFields.end())
            Log::error("java bridge: no static field " + className + "." + field);
        else
            result = f->second;
    }
    record.result = result.describe();
    m_calls.push_back(std::move(record));
    return result;
}

JavaValue JavaBridge::call(const JavaValue& object, const std::string& method, const Args& args) {
    // This copy of the pointer keeps the object alive until the call is recorded, even if the
    // method drops the other references. Id 0 in a record means a static member or a null object,
    // as real ids start at 1.
    JavaValue::Object o = object.asObject();
    Call record{o ? o->className : std::string("null"), method, false, o ? o->id : 0, describeAll(args), "null"};
    JavaValue result;
    if (!o) {
        Log::error("java bridge: " + method + " called on a null object");
    } else if (o->released) {
        Log::error("java bridge: " + method + " called on released " + object.describe());
    } else if (const SimulatedClass* cls = findClass(o->className, method)) {
        auto m = cls->methods.find(method);
        if (m == cls->methods.end())
            Log::error("java bridge: no method " + o->className + "." + method);
        else
            result = m->second(*this, *o, args);
    }
    record.result = result.describe();
    m_calls.push_back(std::move(record));
    return result;
}

// Sets a flag seen by every copy of the value; the memory lives until the last copy goes. A null
// or non-object value is ignored, and nothing is recorded.
void JavaBridge::release(const JavaValue& object) {
    if (JavaValue::Object o = object.asObject()) o->released = true;
}

// The class name is not checked here. An undefined one gives its error when a method is called on
// the object.
JavaValue JavaBridge::newObject(const std::string& className, nlohmann::json state) {
    auto o = std::make_shared<JavaObject>();
    o->className = className;
    o->id = m_nextObject++;
    o->state = std::move(state);
    return JavaValue(o);
}

// Compares the full class name, not the short one describe prints. Failed calls and field reads
// count as well.
int JavaBridge::countCalls(const std::string& className, const std::string& member) const {
    int n = 0;
    for (const Call& c : m_calls)
        if (c.className == className && c.member == member) ++n;
    return n;
}

} // namespace plat
