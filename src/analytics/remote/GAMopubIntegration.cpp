/*
 * Takes an impression callback and drops it without calling it.
 */
#include "analytics/remote/GAMopubIntegration.h"

namespace pipette {

void GAMopubIntegration::ListenForImpressions(ImpressionCallback) {}

} // namespace pipette
