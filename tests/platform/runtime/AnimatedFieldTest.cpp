/*
 * Pins how AnimatedField<T>::write stores one float sample in fields of different types, where
 * index -1 means the whole value and the result tells whether the type took the sample.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/AnimatedField.h"

namespace plat {
namespace {

TEST(AnimatedField, WholeNumbersRoundAndBoolsTurnOnFromOneHalf) {
    int whole = 0;
    // 2.5 becomes 3, so halves do not go to the even neighbour.
    EXPECT_TRUE(AnimatedField<int>::write(whole, -1, 2.5f));
    EXPECT_EQ(whole, 3);
    EXPECT_TRUE(AnimatedField<int>::write(whole, -1, -1.4f));
    EXPECT_EQ(whole, -1);
    bool flag = false;
    EXPECT_TRUE(AnimatedField<bool>::write(flag, -1, 0.5f));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(AnimatedField<bool>::write(flag, -1, 0.49f));
    EXPECT_FALSE(flag);
}

TEST(AnimatedField, VectorsTakeOneElementAndNothingPastTheirEnd) {
    glm::vec2 v(1.0f, 2.0f);
    EXPECT_TRUE(AnimatedField<glm::vec2>::write(v, 1, 7.0f));
    EXPECT_EQ(v, glm::vec2(1.0f, 7.0f));
    // An index past the end counts as handled: true comes back, yet both elements stay as they
    // were.
    EXPECT_TRUE(AnimatedField<glm::vec2>::write(v, 2, 9.0f));
    EXPECT_EQ(v, glm::vec2(1.0f, 7.0f));
    EXPECT_FALSE(AnimatedField<glm::vec2>::write(v, -1, 9.0f)); // a whole vector is not one number
}

TEST(AnimatedField, OtherTypesAndElementsOfNumbersGoThroughTheCodec) {
    std::string s = "kept";
    EXPECT_FALSE(AnimatedField<std::string>::write(s, -1, 1.0f));
    EXPECT_EQ(s, "kept");
    float f = 0.0f;
    EXPECT_FALSE(AnimatedField<float>::write(f, 0, 1.0f));
    EXPECT_EQ(f, 0.0f);
}

} // namespace
} // namespace plat
