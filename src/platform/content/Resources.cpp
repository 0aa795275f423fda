/*
 * Turns resource paths into files under the content root and reads them as text or JSON.
 * readText() and readJson() both go through resolve(), which answers an empty string for a path it
 * refuses or cannot find. JSON then passes through parseJsonFile(), which takes a tree from the
 * prefetch if it has one and otherwise parses on the spot. Between prefetchJson() and
 * saveJsonList() it also notes the files asked for, so a later start can parse them ahead.
 */
#include "platform/content/Resources.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/content/JsonPrefetch.h"

namespace plat {

Resources::Resources(Engine&) : m_root(PIPETTE_DEFAULT_CONTENT) {}

Resources::~Resources() = default;

void Resources::setRoot(const std::string& contentDir) {
    m_root = contentDir;
    m_cache.clear();
}

std::string Resources::resolve(const std::string& path, const std::vector<std::string>& extensions) const {
    // Resource paths never leave the content folder.
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') return {};
    namespace fs = std::filesystem;
    std::error_code ec;
    // The first match wins: readText() on "a" tries a, then a.txt, then a.json.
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
    std::optional<nlohmann::json> j = parseJsonFile(file);
    if (!j) return std::nullopt;
    if (j->is_discarded()) {
        Log::error("resource " + path + " is not valid JSON");
        return std::nullopt;
    }
    return j;
}

std::optional<nlohmann::json> Resources::parseJsonFile(const std::string& file) {
    JsonPrefetch::Parsed parsed;
    if (!m_prefetch || !m_prefetch->take(file, parsed)) parsed = JsonPrefetch::parseFile(file);
    if (m_noting) {
        // The list holds names relative to the root: with root "content", the file
        // "content/ui/a.json" is noted as "ui/a.json". The set keeps repeats out, and the vector
        // keeps the order of first request.
        std::string name = std::filesystem::path(file).lexically_relative(m_root).generic_string();
        if (JsonPrefetch::listable(name) && m_notedNames.insert(name).second) m_noted.push_back(name);
    }
    if (!parsed.readable) return std::nullopt;
    // A discarded tree is passed on too, and readJson() reports it. The move is spelled out
    // because returning a member would copy the tree.
    return std::move(parsed.tree);
}

void Resources::prefetchJson(const std::string& listFile) {
    m_listed = JsonPrefetch::readList(listFile);
    std::vector<std::string> files;
    // Listed names carry their extension already, so nothing is appended, and a file that has
    // since gone is dropped.
    for (const std::string& name : m_listed)
        if (std::string file = resolve(name, {""}); !file.empty()) files.push_back(file);
    if (!m_prefetch) m_prefetch = std::make_unique<JsonPrefetch>();
    m_prefetch->start(std::move(files));
    // Noting starts even when the list was empty, which is how a first list comes about.
    m_noting = true;
}

void Resources::saveJsonList(const std::string& listFile) {
    if (!m_noting) return;
    // Later reads are not noted. The list is written again only when its names or their order
    // changed.
    m_noting = false;
    // The list only buys time: a folder that cannot take it costs the next start its head start.
    if (m_noted != m_listed) JsonPrefetch::writeList(listFile, m_noted);
    m_notedNames.clear();
}

void Resources::missing(const std::string& path, bool quiet) const {
    if (!quiet) Log::warning("resource not found: " + path);
}

} // namespace plat
