#pragma once
#include <string>

namespace pipette {

// One A/B group of the player, drawn on the first launch and kept in the store for good
// (the int 1 for group A, 0 for group B, under the test's name).
class ABTest {
public:
    // Assigns or loads the group: a stored value wins; otherwise the fresh draw is stored.
    void Init(const std::string& name);
    bool A() const { return m_useA; }
    bool B() const { return !m_useA; }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
    bool m_useA = false;
};

} // namespace pipette
