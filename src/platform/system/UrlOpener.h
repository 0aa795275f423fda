#pragma once
#include <string>
#include <vector>

namespace plat {

class Engine;

// Opening a URL in the system's browser or store app. Nothing leaves the machine: the address
// is logged ("open URL: ...") and kept, so tests and state dumps can see which page the game
// would have shown.
class UrlOpener {
public:
    explicit UrlOpener(Engine&) {}
    void open(const std::string& url);
    const std::vector<std::string>& opened() const { return m_opened; }
    void clear() { m_opened.clear(); }

private:
    std::vector<std::string> m_opened;
};

} // namespace plat
