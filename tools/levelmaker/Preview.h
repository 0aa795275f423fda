#pragma once
#include <string>

#include "levelmaker/LevelBuilder.h"

namespace levelmaker {

// A PNG of a level seen from above for the person authoring it: the goal picture on the left,
// the start on the right. Not content; the game captures its own goal picture.
class Preview {
public:
    static bool write(const LevelSource& source, const LevelBuilder::Built& built, const std::string& file,
                      std::string& error);
};

} // namespace levelmaker
