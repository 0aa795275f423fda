#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "CarModel.h"

// Paints a car's icon: a three-quarter view from the front left and above, flat-lit facets, a soft
// ground shadow, transparent around. Rendered at four times the size and filtered down, so the
// edges are smooth.
class IconPainter {
public:
    explicit IconPainter(int size) : m_size(size) {}
    // RGBA rows, top first, straight (not premultiplied) alpha.
    std::vector<uint8_t> paint(const CarModel& car) const;
    bool writePng(const CarModel& car, const std::string& file) const;

private:
    int m_size;
};
