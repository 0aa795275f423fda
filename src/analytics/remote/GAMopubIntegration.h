#pragma once
#include <functional>
#include <string>

namespace pipette {

// Hook for reporting ad impressions of a mediation network the game does not use; listening
// does nothing.
class GAMopubIntegration {
public:
    using ImpressionCallback = std::function<void(const std::string& adUnitId, const std::string& impressionJson)>;
    static void ListenForImpressions(ImpressionCallback callback);
};

} // namespace pipette
