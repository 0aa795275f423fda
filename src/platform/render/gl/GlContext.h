#pragma once

namespace plat {

// Tracks whether a GL context is current and which one. Every GL object remembers the context
// generation it was made in: objects of a closed context are dropped without GL calls (their
// names died with it) and are made again on first use in a new context.
class GlContext {
public:
    static void opened();  // a new context became current
    static void closing(); // the current context is about to be destroyed
    static bool alive();
    static unsigned generation();
    // Logs any pending GL error once with where it was noticed; true when there was one.
    static bool checkError(const char* where);
};

} // namespace plat
