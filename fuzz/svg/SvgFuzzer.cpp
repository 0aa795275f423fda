// SVG pictures as the importer reads them: whatever the bytes, the importer answers with regions
// or a refusal, never a crash or an exception, and every region it hands on is a simple outline
// inside the canvas with a colour from its palette.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "levelmaker/Polygon.h"
#include "svgimport/PictureRegions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    svgimport::PictureRegions picture;
    svgimport::PictureRegions::Options options;
    std::string error;
    if (!picture.build(text, options, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (picture.regions().empty() || static_cast<int>(picture.regions().size()) > options.maxRegions) std::abort();
    for (const svgimport::PictureRegions::Region& r : picture.regions()) {
        if (r.colour < 0 || static_cast<size_t>(r.colour) >= picture.palette().size()) std::abort();
        if (!levelmaker::Polygon::crossing(r.outline).empty()) std::abort();
        for (const auto& p : r.outline)
            if (!(p.x >= 0.0 && p.y >= 0.0 && p.x <= options.canvas.x && p.y <= options.canvas.y)) std::abort();
    }
    return 0;
}
