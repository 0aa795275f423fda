#include "platform/sdk/AdViewer.h"

#include <algorithm>
#include <string>

namespace plat {

namespace {
// A viewer who watched a rewarded video to its end takes a moment to find the close button.
constexpr double kReactionSeconds = 0.5;
} // namespace

AdViewer AdViewer::fromJson(const nlohmann::json& section) {
    AdViewer v;
    if (!section.is_object()) return v;
    const std::string mode = section.value("mode", std::string("watch"));
    if (mode == "closeEarly") v.mode = Mode::CloseEarly;
    if (mode == "closeAtOnce") v.mode = Mode::CloseAtOnce;
    return v;
}

double AdViewer::closeAt(bool rewarded, double seconds, double closeAfter, bool watches) const {
    double at = closeAfter;
    switch (mode) {
    case Mode::Watch:
        at = rewarded && !watches ? seconds * 0.5 : seconds + (rewarded ? kReactionSeconds : 0.0);
        break;
    case Mode::CloseEarly: at = seconds * 0.5; break;
    case Mode::CloseAtOnce: at = closeAfter; break;
    }
    return std::max(at, closeAfter);
}

} // namespace plat
