#pragma once

#include "platform/io/Log.hpp"
#include "platform/localization/Localization.hpp"
#include "tests/support/built_assets.hpp"

#include <gtest/gtest.h>

namespace Testing {

// Loads the English text table the build makes into the shared localisation, as the game
// does at start-up; a load that logs anything (a bad row, a missing file) fails the test.
inline void UseBuiltTexts() {
    platform::LogCapture loading;
    auto& localization = platform::Localization::Instance();
    ASSERT_TRUE(localization.LoadFolder(BuiltAssetDirectory() / "localization"));
    ASSERT_TRUE(localization.SetCurrentLanguage("en"));
    EXPECT_TRUE(loading.Entries().empty()) << loading.Entries().front().message;
}

}  // namespace Testing
