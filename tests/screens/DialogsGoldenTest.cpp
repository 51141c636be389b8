/*
 * Compares rendered dialogs with stored images, for four dialogs on two screen shapes. Each case
 * paints a tiled scene, builds its dialog, opens it through the pool, waits for the motion to end,
 * hides the texts and then compares. A log capture runs alongside, and a logged message fails the
 * case even when the picture matches.
 */
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Alpha::test {
namespace {

struct GoldenCase {
    const char* name;
    // A function rather than a finished dialog, because gtest builds the parameters before the
    // fixture and its engine exist.
    std::function<PopupDialog&()> make;
    Testing::ScreenShape shape;
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name << "_" << c.shape.name;
}

// Each dialog open over a scene of coloured tiles, dimmed, at phone and tablet shapes. Text
// stays out of the goldens. REGIME_UPDATE_GOLDEN=1 writes new ones after an intended change.
class DialogsGoldenTest : public Testing::ScreenFixture, public ::testing::WithParamInterface<GoldenCase> {
protected:
    DialogsGoldenTest() : ScreenFixture(GetParam().shape) {}

    // A scene beneath the dialog, so the dim shows.
    static void Scene() {
        const Color colours[] = {Palette::Teal, Palette::LightGold, Palette::MoneyGreen, Palette::Red};
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 4; ++column) {
                auto& tile = platform::SceneObject::Create("Tile").AddComponent<KSlicedSprite>();
                tile.transform().SetPosition({80.0f + 160.0f * column, 100.0f + 190.0f * row, 20});
                // Shifting the colour by one per row keeps neighbours different: row 1, column 3
                // gives 4 % 4 = 0, which is Teal again.
                tile.SetColor(colours[(row + column) % 4]);
                tile.SetBorder(0.34f, 0.34f, 0.34f, 0.34f);
                tile.Load(Atlases::Gameplay, "Rect");
                tile.SetSize({140, 170});
            }
        }
    }
    using Color = platform::Color;
};

TEST_P(DialogsGoldenTest, MatchesTheGoldenImage) {
    // Started before the scene is built, so messages from building and opening are caught too.
    platform::LogCapture log;
    Scene();
    PopupDialog& dialog = GetParam().make();
    DialogsPool::Current()->ShowDialog(dialog);
    Seconds(1.5f);
    HideTexts();
    for (const auto& entry : log.Entries()) {
        ADD_FAILURE() << entry.message;
    }
    ExpectGolden(REGIME_GOLDEN_DIR, GetParam().name);
}

std::vector<GoldenCase> Cases() {
    std::vector<GoldenCase> cases;
    // Four dialogs at two shapes make eight cases, and each case keeps its own copy of the shape.
    for (const Testing::ScreenShape& shape : {Testing::PhoneShape, Testing::TabletShape}) {
        cases.push_back({"white", []() -> PopupDialog& { return Dialogs::BuyMayor({}); }, shape});
        cases.push_back({"coloured", []() -> PopupDialog& { return Dialogs::Plague({}); }, shape});
        cases.push_back({"revolution",
                         []() -> PopupDialog& { return Dialogs::Revolution(RevolutionReason::NoMoney, {}); }, shape});
        cases.push_back({"exit", []() -> PopupDialog& { return Dialogs::ExitGame({}); }, shape});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogsGoldenTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             // The shape is part of the name because gtest requires unique names
                             // and "white" occurs once per shape.
                             return std::string(info.param.name) + "_" + info.param.shape.name;
                         });

}  // namespace
}  // namespace Alpha::test
