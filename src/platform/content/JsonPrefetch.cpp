/*
 * Parses a list of JSON files on one worker thread and hands each tree over at most once. start()
 * fills the table and then launches the worker, which walks the files in order. take() meets it
 * through each entry's state, which goes from Queued through Parsing to Done, or straight to Gone
 * when a loader claims it first. States change under the mutex, while the parsing itself runs
 * outside it.
 */
#include "platform/content/JsonPrefetch.h"

#include <filesystem>
#include <fstream>

#include "platform/base/DataFolder.h"
#include "platform/base/Utf8.h"
#include "platform/content/Resources.h"

namespace plat {
namespace {
// A start reads some sixty files; anything far past that is not a list we wrote.
constexpr std::size_t kMaxPrefetchListBytes = 256 * 1024;
constexpr std::size_t kMaxPrefetchNameBytes = 512;

} // namespace

bool JsonPrefetch::listable(const std::string& name) {
    if (name.empty() || name.size() > kMaxPrefetchNameBytes || name[0] == '/' || !name.ends_with(".json")) return false;
    if (name.find("..") != std::string::npos || name.find('\\') != std::string::npos) return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return Utf8::isValid(name);
}

JsonPrefetch::Parsed JsonPrefetch::parseFile(const std::string& file) {
    Parsed p;
    std::optional<std::string> text = Resources::readFile(file);
    if (!text) return p;
    p.readable = true;
    // With exceptions off, bad JSON gives a discarded tree while readable stays true, so a caller
    // can tell a broken file from an unreadable one.
    p.tree = nlohmann::json::parse(*text, nullptr, false);
    return p;
}

std::vector<std::string> JsonPrefetch::readList(const std::string& listFile) {
    std::vector<std::string> names;
    std::error_code ec;
    auto size = std::filesystem::file_size(listFile, ec);
    // A missing list sets the error code and reads as empty.
    if (ec || size > kMaxPrefetchListBytes) return names;
    std::ifstream in(listFile, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        if (listable(line)) names.push_back(line);
    return names;
}

bool JsonPrefetch::writeList(const std::string& listFile, const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text.append(n).push_back('\n');
    return DataFolder::replaceFile(listFile, text);
}

JsonPrefetch::~JsonPrefetch() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    // The worker uses the members, so it must have ended before they are destroyed.
    if (m_worker.joinable()) m_worker.join();
}

void JsonPrefetch::start(std::vector<std::string> files) {
    if (m_worker.joinable() || files.empty()) return;
    // The table is complete before the worker exists, and a file listed twice keeps one entry.
    for (const std::string& f : files) m_entries.emplace(f, Entry{});
    m_worker = std::thread([this, files = std::move(files)] { work(files); });
}

void JsonPrefetch::work(const std::vector<std::string>& files) {
    for (const std::string& f : files) {
        Entry* entry = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop) return;
            // The pointer stays good after unlocking because nothing is inserted or erased once
            // the worker runs.
            entry = &m_entries.find(f)->second;
            if (entry->state != State::Queued) continue; // claimed by a loader, or listed twice
            entry->state = State::Parsing;
        }
        Parsed parsed = parseFile(f);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            entry->parsed = std::move(parsed);
            entry->state = State::Done;
        }
        m_parsed.notify_all();
    }
}

bool JsonPrefetch::take(const std::string& file, Parsed& out) {
    std::unique_lock<std::mutex> lock(m_mutex);
    auto it = m_entries.find(file);
    if (it == m_entries.end()) return false;
    Entry& entry = it->second;
    // The wait gives up the mutex so the worker can store its result, and holds it again on
    // return.
    if (entry.state == State::Parsing) m_parsed.wait(lock, [&entry] { return entry.state == State::Done; });
    bool ready = entry.state == State::Done;
    if (ready) out = std::move(entry.parsed);
    // This claims a Queued file so the worker skips it, and keeps a Done one from being handed
    // over twice.
    entry.state = State::Gone;
    entry.parsed = Parsed{};
    return ready;
}

} // namespace plat
