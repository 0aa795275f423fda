#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace plat {

// An object living on the Java side of the simulated bridge: its class, an id for the call
// record and the simulated state the class keeps in it.
struct JavaObject {
    std::string className;
    int id = 0;
    nlohmann::json state;
    bool released = false;
};

// A value passed to or returned from a Java call: null, bool, an integral (int or long), a
// floating number, a string, a long[] array, an object, or a runnable (a proxy the Java side
// runs later, as for runOnUiThread).
class JavaValue {
public:
    using Runnable = std::function<void()>;
    using Object = std::shared_ptr<JavaObject>;

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool v) : m_v(v) {}
    JavaValue(int v) : m_v(static_cast<int64_t>(v)) {}
    JavaValue(int64_t v) : m_v(v) {}
    JavaValue(double v) : m_v(v) {}
    JavaValue(const char* v) : m_v(std::string(v)) {}
    JavaValue(std::string v) : m_v(std::move(v)) {}
    JavaValue(std::vector<int64_t> v) : m_v(std::move(v)) {}
    JavaValue(Object v) : m_v(std::move(v)) {}
    static JavaValue runnable(Runnable r) {
        JavaValue v;
        v.m_v = std::move(r);
        return v;
    }

    bool isNull() const;
    bool isString() const { return std::holds_alternative<std::string>(m_v); }
    bool isInteger() const { return std::holds_alternative<int64_t>(m_v); }
    bool isObject() const { return std::holds_alternative<Object>(m_v) && std::get<Object>(m_v) != nullptr; }
    bool isLongArray() const { return std::holds_alternative<std::vector<int64_t>>(m_v); }
    bool isRunnable() const { return std::holds_alternative<Runnable>(m_v); }

    std::string asString() const { return isString() ? std::get<std::string>(m_v) : std::string(); }
    int64_t asLong() const { return isInteger() ? std::get<int64_t>(m_v) : 0; }
    bool asBool() const { return std::holds_alternative<bool>(m_v) && std::get<bool>(m_v); }
    double asDouble() const;
    std::vector<int64_t> asLongArray() const { return isLongArray() ? std::get<std::vector<int64_t>>(m_v) : std::vector<int64_t>{}; }
    Object asObject() const { return std::holds_alternative<Object>(m_v) ? std::get<Object>(m_v) : nullptr; }
    Runnable asRunnable() const { return isRunnable() ? std::get<Runnable>(m_v) : Runnable(); }

    // How the call record shows it: "null", "true", "15", "\"text\"", "[15, 30]", "Locale#3".
    std::string describe() const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, std::vector<int64_t>, Object, Runnable> m_v;
};

} // namespace plat
