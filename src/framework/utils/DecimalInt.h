#pragma once
#include <string>

namespace pipette {

// A decimal 32-bit integer with optional surrounding white space and one leading sign, nothing
// else: the one reading of numbers that come as text (stored lists, remote settings).
bool ParseDecimalInt32(const std::string& text, int& out);

} // namespace pipette
