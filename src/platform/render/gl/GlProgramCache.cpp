#include "platform/render/gl/GlProgramCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/DataFolder.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/RasterThreads.h"

namespace plat {
namespace {

constexpr char kMagic[4] = {'P', 'G', 'B', '1'};
constexpr uint32_t kMaxBinary = 16u << 20;
constexpr size_t kMaxFiles = 64;

struct Header {
    char magic[4];
    uint32_t format;
    uint32_t size;
    uint32_t pad = 0;
    uint64_t keyCheck; // the whole key's hash with another seed: a file name's collision is caught
    uint64_t checksum; // of the binary's bytes
};

std::string g_folder;
GlProgramCache::Counts g_counts;

uint64_t fnv1a(const void* data, size_t size, uint64_t h = 14695981039346656037ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// The driver's strings are part of the key: another driver, or another build of it, keeps its
// own. So is the number of processors the process may run on, since the software driver refuses
// a binary made for another count (the number of threads it draws with does not matter): two
// ways of starting the game each keep theirs instead of replacing each other's at every start.
std::string fullKey(const std::string& key) {
    return GlContext::version() + '\n' + GlContext::renderer() + '\n' +
           std::to_string(RasterThreads::processors()) + '\n' + key;
}

std::string fileFor(const std::string& full) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(fnv1a(full.data(), full.size())));
    return (std::filesystem::path(g_folder) / name).string();
}

uint64_t keyCheck(const std::string& full) {
    return fnv1a(full.data(), full.size(), 0x9e3779b97f4a7c15ull);
}

bool formatTaken(GLenum format) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
    if (count <= 0 || count > 64) return false;
    std::vector<GLint> formats(static_cast<size_t>(count));
    glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats.data());
    for (GLint f : formats)
        if (static_cast<GLenum>(f) == format) return true;
    return false;
}

// Binaries of sources changed since, or of other ways of starting, are never asked for again:
// past a bound the oldest written go, so the folder cannot grow without end. So do files a start
// killed while writing left aside.
void keepNewest(size_t count) {
    std::error_code ec;
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    std::vector<std::filesystem::path> aside;
    for (const auto& e : std::filesystem::directory_iterator(g_folder, ec)) {
        std::error_code entryError;
        if (!e.is_regular_file(entryError)) continue;
        if (e.path().extension() == ".new") aside.push_back(e.path());
        if (e.path().extension() != ".bin") continue;
        auto written = e.last_write_time(entryError);
        if (!entryError) files.emplace_back(written, e.path());
    }
    for (const auto& f : aside) std::filesystem::remove(f, ec);
    if (files.size() <= count) return;
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i + count < files.size(); ++i) std::filesystem::remove(files[i].second, ec);
}

} // namespace

void GlProgramCache::setFolder(const std::string& folder) {
    g_folder = folder;
}

GlProgramCache::Counts GlProgramCache::counts() {
    return g_counts;
}

unsigned GlProgramCache::load(const std::string& key) {
    if (g_folder.empty() || !GlContext::alive()) return 0;
    const std::string full = fullKey(key);
    std::ifstream in(fileFor(full), std::ios::binary);
    if (!in) return 0;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return 0;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.size == 0 || h.size > kMaxBinary ||
        h.keyCheck != keyCheck(full))
        return 0;
    std::vector<char> binary(h.size);
    if (!in.read(binary.data(), static_cast<std::streamsize>(binary.size())) || in.peek() != EOF) return 0;
    if (fnv1a(binary.data(), binary.size()) != h.checksum || !formatTaken(h.format)) return 0;
    GLuint p = glCreateProgram();
    glProgramBinary(p, h.format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(p);
        return 0;
    }
    ++g_counts.loaded;
    return p;
}

void GlProgramCache::store(unsigned program, const std::string& key) {
    if (g_folder.empty() || !GlContext::alive()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<uint32_t>(length) > kMaxBinary) return;
    std::string bytes(sizeof(Header) + static_cast<size_t>(length), '\0');
    char* binary = bytes.data() + sizeof(Header);
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary);
    if (written != length) return;
    const std::string full = fullKey(key);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = format;
    h.size = static_cast<uint32_t>(length);
    h.keyCheck = keyCheck(full);
    h.checksum = fnv1a(binary, static_cast<size_t>(length));
    std::memcpy(bytes.data(), &h, sizeof h);
    std::error_code ec;
    std::filesystem::create_directories(g_folder, ec);
    // Two starts writing the same binary at once may leave a mixed one: its checksum fails.
    if (!DataFolder::replaceFile(fileFor(full), bytes)) return;
    ++g_counts.stored;
    keepNewest(kMaxFiles);
}

} // namespace plat
