#include "platform/content/Resources.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"

namespace plat {

Resources::Resources(Engine&) : m_root(PIPETTE_DEFAULT_CONTENT) {}

void Resources::setRoot(const std::string& contentDir) {
    m_root = contentDir;
    m_cache.clear();
}

std::string Resources::resolve(const std::string& path, const std::vector<std::string>& extensions) const {
    // Resource paths never leave the content folder.
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') return {};
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const std::string& ext : extensions) {
        fs::path f = fs::path(m_root) / (path + ext);
        if (fs::is_regular_file(f, ec)) return f.string();
    }
    return {};
}

std::optional<std::string> Resources::readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::readText(const std::string& path) {
    std::string file = resolve(path, {"", ".txt", ".json"});
    if (file.empty()) {
        missing(path, false);
        return std::nullopt;
    }
    std::optional<std::string> text = readFile(file);
    if (text && !Utf8::isValid(*text)) {
        Log::error("resource " + path + " is not valid UTF-8: it reads with U+FFFD in place of the damaged bytes");
        *text = Utf8::repaired(*text);
    }
    return text;
}

std::optional<nlohmann::json> Resources::readJson(const std::string& path) {
    std::string file = resolve(path, {"", ".json"});
    if (file.empty()) {
        missing(path, false);
        return std::nullopt;
    }
    auto text = readFile(file);
    if (!text) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::error("resource " + path + " is not valid JSON");
        return std::nullopt;
    }
    return j;
}

void Resources::missing(const std::string& path, bool quiet) const {
    if (!quiet) Log::warning("resource not found: " + path);
}

} // namespace plat
