/*
 * Reads the variant behind a Java value and renders it for the call record. A null object pointer
 * counts as null just like the empty state, which is why describe can test null first and
 * dereference the object last.
 */
#include "platform/system/JavaValue.h"

namespace plat {

bool JavaValue::isNull() const {
    if (std::holds_alternative<std::monostate>(m_v)) return true;
    return std::holds_alternative<Object>(m_v) && std::get<Object>(m_v) == nullptr;
}

double JavaValue::asDouble() const {
    if (std::holds_alternative<double>(m_v)) return std::get<double>(m_v);
    if (isInteger()) return static_cast<double>(std::get<int64_t>(m_v));
    return 0.0;
}

std::string JavaValue::describe() const {
    if (isNull()) return "null";
    if (std::holds_alternative<bool>(m_v)) return std::get<bool>(m_v) ? "true" : "false";
    if (isInteger()) return std::to_string(std::get<int64_t>(m_v));
    // The JSON form keeps the decimal point, so 2.0 shows as "2.0" and not like the integer 2.
    if (std::holds_alternative<double>(m_v)) return nlohmann::json(std::get<double>(m_v)).dump();
    if (isString()) return nlohmann::json(std::get<std::string>(m_v)).dump();
    if (isLongArray()) {
        std::string s = "[";
        const auto& a = std::get<std::vector<int64_t>>(m_v);
        for (size_t i = 0; i < a.size(); ++i) s += (i ? ", " : "") + std::to_string(a[i]);
        return s + "]";
    }
    if (isRunnable()) return "runnable";
    const Object& o = std::get<Object>(m_v);
    // Without a dot, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    std::string shortName = o->className.substr(o->className.rfind('.') + 1);
    return shortName + "#" + std::to_string(o->id);
}

} // namespace plat
