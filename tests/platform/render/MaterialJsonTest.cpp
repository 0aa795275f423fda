#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/runtime/Engine.h"

namespace plat {
namespace {

TEST(MaterialJsonTest, AShaderThatIsNotANameFallsBackToLitWithAnErrorLine) {
    // Found by the content fuzzer: the value escaped as an exception and ended the game.
    Engine engine;
    LogCapture log;
    auto m = Material::fromJson({{"shader", 5}, {"color", {1, 0, 0}}}, engine.service<Resources>(), "Odd");
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->shader());
    EXPECT_EQ(m->shader()->name(), Shader::pathFor("Lit"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "material Odd: \"shader\" is not a name"));
}

} // namespace
} // namespace plat
