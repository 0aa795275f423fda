/*
 * Holds RGBA8 pixels with the bottom row first and converts at the file border. Both decode() and
 * writePng() pass through flipRows, so code between them works in one row order. readFile() only
 * fetches the bytes and leaves the rest to decode(). Failures there are logged and returned, not
 * thrown.
 */
#include "platform/render/Image.h"

#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"

namespace plat {
namespace {
// Files store rows top to bottom; we keep them bottom to top.
std::vector<uint8_t> flipRows(const uint8_t* src, int width, int height) {
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> out(row * static_cast<size_t>(height));
    // With height 3, source row 0 lands in row 2, row 1 stays and row 2 lands in row 0. Flipping
    // twice restores the input, so one function serves reading and writing.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + row * static_cast<size_t>(height - 1 - y),
                    src + row * static_cast<size_t>(y), row);
    return out;
}
} // namespace

Image::Image(int width, int height, glm::u8vec4 fill) : m_width(width), m_height(height) {
    m_pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = fill.r;
        m_pixels[i + 1] = fill.g;
        m_pixels[i + 2] = fill.b;
        m_pixels[i + 3] = fill.a;
    }
}

Image::Image(int width, int height, std::vector<uint8_t> rgba)
    : m_width(width), m_height(height), m_pixels(std::move(rgba)) {
    // at() and set() index by width and height alone, so the buffer must hold exactly width *
    // height * 4 bytes, 16 for a 2x2 image. Any other size is replaced by transparent black.
    if (m_pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::error("image " + std::to_string(width) + "x" + std::to_string(height) + " built from " +
                   std::to_string(m_pixels.size()) + " bytes");
        m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    }
}

glm::u8vec4 Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return glm::u8vec4(0);
    // In an image 4 pixels wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p =
        &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, glm::u8vec4 c) {
    // Writes outside the image are dropped, so a caller may draw across an edge.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* p =
        &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

std::optional<Image> Image::decode(const std::string& bytes, const std::string& nameForErrors) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb_image expand to four channels whatever the file holds; flipRows counts
    // on that.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        Log::error("image " + nameForErrors + " cannot be read: " + stbi_failure_reason());
        return std::nullopt;
    }
    // flipRows copies the pixels, which is why stb's buffer can be released right after.
    Image img(w, h, flipRows(data, w, h));
    stbi_image_free(data);
    return img;
}

std::optional<Image> Image::readFile(const std::string& file) {
    auto bytes = Resources::readFile(file);
    if (!bytes) {
        Log::error("image " + file + " cannot be opened");
        return std::nullopt;
    }
    return decode(*bytes, file);
}

bool Image::writePng(const std::string& file) const {
    if (empty()) {
        Log::error("no pixels to write to " + file);
        return false;
    }
    std::vector<uint8_t> rows = flipRows(m_pixels.data(), m_width, m_height);
    if (!stbi_write_png(file.c_str(), m_width, m_height, 4, rows.data(), m_width * 4)) {
        Log::error("cannot write " + file);
        return false;
    }
    return true;
}

} // namespace plat
