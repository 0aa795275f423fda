/*
 * Checks that a gradient blends its colour and alpha keys separately, and that it survives being
 * saved and loaded.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/particles/Gradient.h"
#include "platform/runtime/FieldContext.h"

using namespace plat;

namespace {

TEST(GradientTest, BlendsBetweenKeysInAnyOrderAndHoldsAtTheEnds) {
    Gradient g;
    // The keys are out of order on purpose. At t = 0.25 the colour is halfway from red to green,
    // while alpha has gone 0.05 of the 0.4 between its keys: 1 - 0.125 = 0.875.
    g.colorKeys = {{{0, 0, 1, 1}, 1.0f}, {{1, 0, 0, 1}, 0.0f}, {{0, 1, 0, 1}, 0.5f}};
    g.alphaKeys = {{1.0f, 0.2f}, {0.0f, 0.6f}};
    struct Case {
        float t;
        glm::vec4 want;
    };
    for (Case c : {Case{-1.0f, {1, 0, 0, 1}}, Case{0.0f, {1, 0, 0, 1}}, Case{0.25f, {0.5f, 0.5f, 0, 0.875f}},
                   Case{0.5f, {0, 1, 0, 0.25f}}, Case{0.75f, {0, 0.5f, 0.5f, 0}}, Case{2.0f, {0, 0, 1, 0}}}) {
        glm::vec4 got = g.evaluate(c.t);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], c.want[i], 1e-5f) << "t=" << c.t << " channel " << i;
    }
    EXPECT_EQ(Gradient().evaluate(0.3f), glm::vec4(1)) << "no keys: opaque white";
}

TEST(GradientTest, ReadsAndWritesContent) {
    Gradient g;
    g.colorKeys = {{{0.25f, 0.5f, 0.75f, 1.0f}, 0.5f}};
    g.alphaKeys = {{0.5f, 1.0f}};
    FieldContext ctx(nullptr, nullptr, "test");
    Gradient back;
    FieldCodec<Gradient>::load(back, FieldCodec<Gradient>::save(g), ctx);
    EXPECT_TRUE(back == g);
    LogCapture log;
    // A number is not a gradient. The target already equals g, so any partial overwrite would show
    // in the comparison.
    FieldCodec<Gradient>::load(back, Json(3), ctx);
    EXPECT_TRUE(back == g) << "bad data leaves the value";
    EXPECT_TRUE(log.contains(LogLevel::Error, "expected a gradient"));
}

} // namespace
