#pragma once

namespace plat {

// The components of the simulated outside services (the test ad on screen).
void registerSdkClasses();

} // namespace plat
