#pragma once

#include "platform/io/Log.hpp"
#include "tests/cards/CardsTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha::test {

struct GoldenCase {
    const char* name;
    Testing::ScreenShape shape;
};

inline std::string GoldenName(const ::testing::TestParamInfo<GoldenCase>& info) {
    return std::string(info.param.name) + "_" + info.param.shape.name;
}

// A picture of the card collection at the case's shape, text kept out: Build puts it on
// screen, Check fails on anything logged meanwhile and compares the golden
// (REGIME_UPDATE_GOLDEN=1 rewrites it).
class CardsGoldenFixture : public CardsFixture, public ::testing::WithParamInterface<GoldenCase> {
protected:
    CardsGoldenFixture() : CardsFixture(GetParam().shape) {}

    virtual void Build(const std::string& name) = 0;

    void Check() {
        platform::LogCapture log;
        Build(GetParam().name);
        HideTexts();
        for (const auto& entry : log.Entries()) {
            ADD_FAILURE() << entry.message;
        }
        ExpectGolden(REGIME_GOLDEN_DIR, GetParam().name);
    }
};

}  // namespace Alpha::test
