#pragma once
#include <memory>
#include <string>

#include "framework/attributes/BoolAttrValue.h"

namespace pipette {

// One A/B group of the player, drawn on the first launch and kept in the store for good
// (the int 1 for group A, 0 for group B, under the test's name).
class ABTest {
public:
    std::unique_ptr<BoolAttrValue> UseALevel; // true: group A

    // Assigns or loads the group: a stored value wins; otherwise the fresh draw is stored.
    void Init(const std::string& name);
    bool A() const { return UseALevel && UseALevel->Value(); }
    bool B() const { return !A(); }
};

} // namespace pipette
