#include "framework/utils/CUtils.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/Engine.h"
#include "platform/device/DeviceProfile.h"

namespace pipette {

bool CUtils::IsIpad() {
    std::string model = plat::Engine::current().service<plat::DeviceProfile>().model();
    std::transform(model.begin(), model.end(), model.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t b = model.find_first_not_of(" \t\r\n\v\f");
    return b != std::string::npos && model.compare(b, 4, "ipad") == 0;
}

} // namespace pipette
