#include <gtest/gtest.h>

#include "platform/base/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    plat::Log::setQuiet(true); // tests read the log through LogCapture
    return RUN_ALL_TESTS();
}
