#pragma once
#include <string>
#include <utility>
#include <vector>

namespace pipette {

// The two markers of the event bus. A handler class carries its GEventAttribute markers through
// PIPETTE_GEVENT; a listener method carries its GEventMethodAttribute markers in its class's
// event method table (EventMethodTable). They hold an event name and nothing else.
struct GEventAttribute {
    std::string Type;
    GEventAttribute(const char* type) : Type(type) {}
    GEventAttribute(std::string type) : Type(std::move(type)) {}
};

struct GEventMethodAttribute {
    std::string Type;
    GEventMethodAttribute(const char* type) : Type(type) {}
    GEventMethodAttribute(std::string type) : Type(std::move(type)) {}
};

} // namespace pipette

// Inside a handler class: its name and the event names it is filed under, in order.
#define PIPETTE_GEVENT(Type, ...)                                                                          \
public:                                                                                                    \
    static const char* EventClassName() { return #Type; }                                                  \
    static std::vector<::pipette::GEventAttribute> EventMarkers() { return {__VA_ARGS__}; }                \
                                                                                                           \
private:
