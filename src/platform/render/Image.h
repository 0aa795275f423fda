#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// RGBA8 pixels whose rows run bottom to top, like GL and like screen points: at(x, y) of a
// screenshot is the pixel at screen point (x, y).
class Image {
public:
    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = glm::u8vec4(0));
    Image(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    const uint8_t* data() const { return m_pixels.data(); }

    // Out-of-range reads give transparent black.
    glm::u8vec4 at(int x, int y) const;
    void set(int x, int y, glm::u8vec4 c);

    // PNG, JPEG and the other formats stb_image reads; empty with an error line on failure.
    static std::optional<Image> decode(const std::string& bytes, const std::string& nameForErrors);
    static std::optional<Image> readFile(const std::string& file);
    bool writePng(const std::string& file) const; // false with an error line

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

} // namespace plat
