#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace plat {

// Content JSON read and parsed on a worker thread ahead of the loaders that will ask for it, so
// the parsing of a start runs beside the display's opening instead of after it. Files are keyed
// by their resolved name, and each tree is handed over once:
//
//   the file, when a loader asks     the loader
//   parsed by the worker             takes the tree
//   being parsed                     waits for it
//   not begun yet                    claims it and parses it itself (the worker skips it)
//   never queued, or taken already   parses it itself
//
// so asking never costs more than parsing. The worker never logs: the loader that takes a tree
// reports what is wrong with it exactly as if it had parsed it, and the log reads the same with
// or without the prefetch.
class JsonPrefetch {
public:
    // One file read and parsed: readable is false when it could not be read; the tree is
    // discarded when the text is not JSON.
    struct Parsed {
        bool readable = false;
        nlohmann::json tree;
    };
    static Parsed parseFile(const std::string& file);

    // The resource-relative names a list from an earlier start holds, one a line. The list comes
    // from outside the program: a line that could reach outside the content folder, is not a
    // ".json" file name or is damaged is dropped, and an oversized list is read as empty.
    static std::vector<std::string> readList(const std::string& listFile);
    static bool listable(const std::string& name); // whether a name may stand in a list
    // Replaces the list at once (a start killed mid-write leaves the old list or the new one).
    static bool writeList(const std::string& listFile, const std::vector<std::string>& names);

    JsonPrefetch() = default;
    ~JsonPrefetch(); // the worker stops after the file it is on
    JsonPrefetch(const JsonPrefetch&) = delete;
    JsonPrefetch& operator=(const JsonPrefetch&) = delete;

    // Parses these files, in order, on a worker thread. Once per prefetch: a later call is ignored.
    void start(std::vector<std::string> files);
    // True, with the file's tree, when the worker has parsed it or is on it; false when the
    // caller is to parse the file itself.
    bool take(const std::string& file, Parsed& out);

private:
    enum class State { Queued, Parsing, Done, Gone };
    struct Entry {
        State state = State::Queued;
        Parsed parsed;
    };
    void work(const std::vector<std::string>& files);

    std::mutex m_mutex;
    std::condition_variable m_parsed;
    std::unordered_map<std::string, Entry> m_entries; // filled before the worker starts, never after
    bool m_stop = false;
    std::thread m_worker;
};

} // namespace plat
