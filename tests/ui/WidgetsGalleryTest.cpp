#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "tests/support/expect_golden.hpp"
#include "tests/ui/gallery_draw.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/CarrouselListBox.hpp"
#include "ui/controls/CarrouselMenu.hpp"
#include "ui/controls/ContextButton.hpp"
#include "ui/controls/CounterButton.hpp"
#include "ui/controls/KSkewedSimpleButton.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/SettingsButton.hpp"
#include "ui/controls/StackPanel.hpp"
#include "ui/controls/UIWaitingIndicator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector2;
using platform::Vector3;

template <class T>
T& Add(const std::string& name, Vector3 position) {
    platform::SceneObject& object = platform::SceneObject::Create(name);
    object.transform().SetPosition(position);
    return object.AddComponent<T>();
}

std::vector<KGUI*> Tiles(int count, const platform::Color* colors) {
    std::vector<KGUI*> tiles;
    for (int i = 0; i < count; ++i) {
        auto& tile = Add<KSprite>("Tile", {0, 0, 0});
        tile.SetColor(colors[i]);
        tile.Load(Atlases::Gameplay, "Rect");
        tiles.push_back(&tile);
    }
    return tiles;
}

// A round carousel of five tiles at rest on the middle one (its neighbours smaller, closer
// and fainter), and a vertical list box whose top tile is squeezed by the view's edge.
void BuildCarousels() {
    const platform::Color ring[] = {Palette::ButtonsGray, Palette::Teal, Palette::LightGreen, Palette::Teal,
                                    Palette::ButtonsGray};
    auto& carousel = Add<CarrouselMenu>("Carousel", {320, 90, 0});
    carousel.Style = ScrollStyle::Round;
    carousel.ScaleStep = 0.15f;
    carousel.ScaleToAlpha = 1.5f;
    carousel.SetColliderSize({640, 120});
    carousel.SetDistanceStep(110);
    carousel.AddChilds(Tiles(5, ring));
    carousel.SetSelection(2);

    const platform::Color rows[] = {Palette::LightGreen, Palette::ButtonsGray, Palette::ButtonsGray,
                                    Palette::ButtonsGray, Palette::ButtonsGray};
    auto& list = Add<CarrouselListBox>("List", {560, 540, 0});
    list.SetOrientation(ScrollOrientation::Vertical);
    list.ScaleStep = 0.3f;
    list.SetColliderSize({100, 300});
    list.SetDistanceStep(70);
    list.AddChilds(Tiles(5, rows));
    list.SetSelection(0);
}

// The second set of controls on the 640 x 1136 design, without text: two skewed buttons,
// badge counters (normal and disabled, their numbers hidden), a grey context button, a column and a row of
// stack panels, the sound toggles and their grey look, the social network's mark, a waiting
// indicator and the carousels.
void BuildWidgets() {
    for (int i = 0; i < 2; ++i) {
        auto& skewed = Add<KSkewedSimpleButton>("Skewed", {320, 1040.0f - 110.0f * static_cast<float>(i), 0});
        skewed.SetSkew({0, 0.12f});
        skewed.SetSize({400, 70});
        if (i == 1) {
            skewed.SetNormalColor(Palette::Teal);
        }
        skewed.Load();
    }
    for (int i = 0; i < 2; ++i) {
        auto& counter = Add<CounterButton>("Hints", {140.0f + 180.0f * static_cast<float>(i), 780, 0});
        counter.Load("Hint");
        counter.Counter()->Object().SetActive(false);
        if (i == 1) {
            counter.SetState(KButton::States::Disabled());
        }
    }
    auto& context = Add<ContextButton>("Context", {500, 780, 0});
    context.FontPath.clear();
    context.Load("CoinsIcon", "");

    auto& column = Add<StackPanel>("Column", {140, 500, 0});
    auto& row = Add<StackPanel>("Row", {360, 560, 0});
    row.Orientation = Orientation::Horizontal;
    for (int i = 0; i < 3; ++i) {
        for (StackPanel* panel : {&column, &row}) {
            auto& item = Add<KSprite>("Item", {0, 0, 0});
            item.SetColor(i == 1 ? Palette::LightGreen : Palette::ButtonsGray);
            item.Load(Atlases::Gameplay, "Rect");
            panel->AddChild(item);
        }
    }
    column.Sort();
    row.Sort();

    // The sound toggles on and off (Checked, half faded), then the loudspeaker's grey
    // picture on a disabled sprite button (a disabled toggle keeps its picture).
    for (int i = 0; i < 2; ++i) {
        auto& toggle = Add<SettingsButton>("Toggle", {140.0f + 180.0f * static_cast<float>(i), 330, 0});
        toggle.CollectionPath = Atlases::MainMenu;
        toggle.NormalSpritePath = i == 0 ? "Sfx" : "Music";
        toggle.Load();
        if (i == 1) {
            toggle.SetState(SettingsButton::SettingsButtonStates::Checked());
        }
    }
    auto& muted = Add<KSpriteButton>("Sound", {500, 330, 0});
    muted.CollectionPath = Atlases::MainMenu;
    muted.NormalSpritePath = "Sfx";
    muted.Load();
    muted.SetState(KButton::States::Disabled());
    // The social network's mark, active and inactive, either side of the indicator.
    for (int i = 0; i < 2; ++i) {
        auto& mark = Add<KSpriteButton>("Follow", {100.0f + 440.0f * static_cast<float>(i), 200, 0});
        mark.CollectionPath = Atlases::MainMenu;
        mark.NormalSpritePath = "Fb2";
        mark.Load();
        if (i == 1) {
            mark.SetState(KButton::States::Disabled());
        }
    }
    auto& indicator = UIWaitingIndicator::Create();
    indicator.Object().transform().SetPosition({320, 200, 0});
    indicator.SetColor(Palette::LightGreen);
    BuildCarousels();
}

struct Aspect {
    const char* name;
    int width;
    int height;
};

class WidgetsGalleryTest : public ::testing::TestWithParam<Aspect> {};

// Text stays out of the goldens. REGIME_UPDATE_GOLDEN=1 writes new ones after an intended
// change. Forty frames in, the toggles' pops have settled and the first dot is mid-hop.
TEST_P(WidgetsGalleryTest, MatchesTheGoldenImage) {
    const Aspect aspect = GetParam();
    platform::LogCapture log;
    const platform::WorldFrame frame = DrawGallery(aspect.width, aspect.height, BuildWidgets, "widgets", 40);
    for (const auto& entry : log.Entries()) {
        ADD_FAILURE() << entry.message;
    }
    ExpectMatchesGolden(frame.image, std::string(REGIME_GOLDEN_DIR) + "/widgets_" + aspect.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Aspects, WidgetsGalleryTest,
                         ::testing::Values(Aspect{"design", 180, 320}, Aspect{"phone", 180, 390},
                                           Aspect{"tablet", 240, 320}),
                         [](const ::testing::TestParamInfo<Aspect>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Alpha::test
