#pragma once

namespace plat {

// UICanvas, UIRect, UIImage, UIText, UIButton by name, for content.
void registerUiClasses();

} // namespace plat
