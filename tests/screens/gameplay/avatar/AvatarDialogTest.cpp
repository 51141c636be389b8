/*
 * Drives the avatar editor as a player would: the dialog opens on the stored face, a carousel
 * changes one layer at a time, and the choice is either saved to the profile or dropped. The
 * profile supplies the starting values and shows afterwards what was written, so tests that need a
 * certain face set it before opening. Buttons are tapped by their scene path, which a helper
 * derives from the open dialog. A parameterised test compares the whole dialog with a stored image
 * for two screen shapes.
 */
#include "screens/gameplay/avatar/AvatarDialog.hpp"

#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/avatar/AvatarParts.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/CarrouselMenu.hpp"
#include "ui/controls/KSprite.hpp"
#include "tests/support/ScreenFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace Alpha::test {
namespace {

class AvatarDialogTest : public Testing::ScreenFixture {
protected:
    // The callback stores the result in the fixture, where a later dialog's answer overwrites it.
    // The one-second wait lets the dialog finish opening before a test touches it.
    AvatarDialog& Open() {
        AvatarDialog& dialog = AvatarDialog::Show([this](DialogResult result) { answer = result; });
        DialogsPool::Current()->ShowDialog(dialog);
        Seconds(1.0f);
        return dialog;
    }
    // The element of a layer outside the carousel that the face shows.
    static std::string Shown(const AvatarDialog& dialog, AvatarDialog::Part part) {
        std::string shown;
        // Active elements are joined with commas, so a layer that wrongly shows two of them yields
        // a list and fails a comparison with a single name.
        for (KSprite* element : dialog.Elements(part)) {
            if (element->Object().ActiveSelf()) {
                shown += (shown.empty() ? "" : ",") + element->SpriteName();
            }
        }
        return shown;
    }

    // The name path of a part of the open dialog, wherever the pool parented it.
    static std::string At(const AvatarDialog& dialog, const std::string& part) {
        // The path is built backwards: starting from the dialog, each ancestor's name is put in
        // front until there is no parent left.
        std::string path = part;
        for (const platform::SceneObject* object = &dialog.Object(); object != nullptr; object = object->Parent()) {
            path = object->Name() + "/" + path;
        }
        return path;
    }

    // Stays empty until a dialog reports its result.
    std::optional<DialogResult> answer;
};

TEST_F(AvatarDialogTest, OpensOnTheStoredFaceWithTheSelectorOnTheStoredSkin) {
    Player& player = Player::RealPlayer();
    // Skin 2 and top 9 differ from a fresh profile's 0 and 2, so the checks can tell stored values
    // from defaults. The other two layers keep their defaults.
    player.SetAvatarSkinColor(2);
    player.SetAvatarTop(9);
    AvatarDialog& dialog = Open();
    EXPECT_EQ(dialog.ActivePart(), AvatarDialog::Part::Top);
    EXPECT_EQ(dialog.Items()->Count(), 35);
    EXPECT_EQ(dialog.Items()->SelectedId(), 9);
    EXPECT_EQ(Shown(dialog, AvatarDialog::Part::Center), "Eye_04");
    EXPECT_EQ(Shown(dialog, AvatarDialog::Part::Bottom), "Bottom_Kordel");
    // The selector marks a skin by standing at the same x as that skin's swatch.
    EXPECT_EQ(dialog.Selector()->transform().LocalPosition().x, Get(At(dialog, "Back/Color2")).transform().LocalPosition().x);
    EXPECT_EQ(dialog.FaceSprite()->Color(), Palette::SkinColors[2]);
    EXPECT_EQ(ColorAt(At(dialog, "Back/TopButton")), Palette::LightYellow);
}

TEST_F(AvatarDialogTest, KeepsTheChosenPartsAcrossLayerSwitches) {
    AvatarDialog& dialog = Open();
    dialog.Items()->SetSelection(7);
    dialog.SwitchPartTo(AvatarDialog::Part::Center);
    EXPECT_EQ(dialog.Items()->Count(), 26);
    EXPECT_EQ(dialog.Items()->SelectedId(), 25);
    EXPECT_EQ(Shown(dialog, AvatarDialog::Part::Top), "Hair_Darvo");
    // A layer that leaves the carousel keeps its chosen element visible on the face, at local x 0.
    EXPECT_EQ(dialog.Elements(AvatarDialog::Part::Top)[7]->transform().LocalPosition().x, 0.0f);
    EXPECT_EQ(ColorAt(At(dialog, "Back/CenterButton")), Palette::LightYellow);
    EXPECT_EQ(ColorAt(At(dialog, "Back/TopButton")), platform::Color::White());
    dialog.Items()->SetSelection(3);
    dialog.SwitchPartTo(AvatarDialog::Part::Top);
    // Returning to the top layer brings back the 7 chosen in this dialog, although nothing has
    // been saved yet.
    EXPECT_EQ(dialog.Items()->SelectedId(), 7);
    EXPECT_EQ(Shown(dialog, AvatarDialog::Part::Center), "Eye_Gingerbeard");
    EXPECT_EQ(dialog.Top(), 7);
    EXPECT_EQ(dialog.Center(), 3);
}

TEST_F(AvatarDialogTest, RandomDrawsAllThreeLayersAndASkinAndTheCarouselJumps) {
    AvatarDialog& dialog = Open();
    // With the bottom layer in the carousel, the random draw has to move the carousel as well as
    // change the two layers outside it.
    dialog.SwitchPartTo(AvatarDialog::Part::Bottom);
    Help::SetRandom(std::make_unique<RandomGenerator>(11));
    // A second generator with the same seed predicts the draws, so the order of these calls
    // matters: top, center, bottom, then skin. The avatar's own random face draws the skin first.
    RandomGenerator same(11);
    const int top = same.Next(35);
    const int center = same.Next(26);
    const int bottom = same.Next(29);
    const int skin = same.Next(4);
    TapObject(At(dialog, "Back/RandomAvatarButton"));
    Seconds(0.5f);
    // The bottom layer is checked through the carousel's selection, since Shown is meant for
    // layers outside it.
    EXPECT_EQ(dialog.Items()->SelectedId(), bottom);
    EXPECT_EQ((AvatarIndexes{dialog.SkinColor(), dialog.Top(), dialog.Center(), dialog.Bottom()}),
              (AvatarIndexes{skin, top, center, bottom}));
    EXPECT_EQ(Shown(dialog, AvatarDialog::Part::Top), AvatarParts::Top[static_cast<std::size_t>(top)]);
    EXPECT_EQ(Shown(dialog, AvatarDialog::Part::Center), AvatarParts::Center[static_cast<std::size_t>(center)]);
    EXPECT_EQ(dialog.FaceSprite()->Color(), Palette::SkinColors[static_cast<std::size_t>(skin)]);
    // The generator is shared state, so the seeded one is removed before the test ends.
    Help::SetRandom(nullptr);
}

TEST_F(AvatarDialogTest, CloseDiscardsTheChoiceAndSaveWritesTheFourKeys) {
    AvatarDialog& dialog = Open();
    // The dialog is destroyed after it closes; the weak handle can be asked about that, whereas
    // the plain reference must not be used any more.
    const platform::WeakHandle<AvatarDialog> first(&dialog);
    dialog.SwitchSkinTo(3, false);
    dialog.Items()->SetSelection(12);
    TapObject(At(dialog, "Back/CloseButton"));
    Seconds(1.0f);
    EXPECT_EQ(answer, DialogResult::Cancel);
    // These are a fresh profile's values, which shows that skin 3 and top 12 stayed inside the
    // dialog.
    EXPECT_EQ(Player::RealPlayer().AvatarSkinColor(), 0);
    EXPECT_EQ(Player::RealPlayer().AvatarTop(), 2);
    EXPECT_EQ(first.Get(), nullptr);

    // The first dialog is gone, so the save is tried on a new one, with a different value for each
    // of the four keys to expose any mix-up between them.
    AvatarDialog& dialog2 = Open();
    AvatarDialog& second = dialog2;
    second.SwitchSkinTo(1, true);
    second.Items()->SetSelection(12);
    second.SwitchPartTo(AvatarDialog::Part::Center);
    second.Items()->SetSelection(4);
    second.SwitchPartTo(AvatarDialog::Part::Bottom);
    second.Items()->SetSelection(20);
    TapObject(At(dialog2, "Back/SaveButton"));
    Seconds(1.0f);
    EXPECT_EQ(answer, DialogResult::Positive);
    const Player& player = Player::RealPlayer();
    EXPECT_EQ((AvatarIndexes{player.AvatarSkinColor(), player.AvatarTop(), player.AvatarCenter(), player.AvatarBottom()}),
              (AvatarIndexes{1, 12, 4, 20}));
}

// The side masks hide the carousel's far items and nothing within the panel.
TEST_F(AvatarDialogTest, TheSideMasksHideOnlyItemsBeyondThePanel) {
    AvatarDialog& dialog = Open();
    Frames(2);
    // The masks act on the renderer, so its enabled flag is read here rather than the object's
    // active state.
    const auto drawn = [](const KSprite* element) {
        return element->Object().GetComponent<platform::Renderer>()->Enabled();
    };
    const std::vector<KSprite*>& hair = dialog.Elements(AvatarDialog::Part::Top);
    const float centre = dialog.Items()->transform().Position().x;
    // A fresh profile selects top 2, so items 1 and 3 are its direct neighbours and have to be
    // visible with it.
    for (int i : {1, 2, 3}) {
        EXPECT_TRUE(drawn(hair[static_cast<std::size_t>(i)])) << i;
    }
    for (KSprite* element : hair) {
        // The limit is 0.95 * 640 / 2 + 10 = 314 units from the carousel's centre; items nearer
        // than that are not judged by this loop.
        if (std::abs(element->transform().Position().x - centre) > 0.95f * 640 / 2 + 10) {
            EXPECT_FALSE(drawn(element)) << element->SpriteName() << " at " << element->transform().Position().x;
        }
    }
}

class AvatarDialogGoldenTest : public Testing::ScreenFixture, public ::testing::WithParamInterface<Testing::ScreenShape> {
protected:
    // The shape goes to the base constructor, so the screen already has it when the test body
    // starts.
    AvatarDialogGoldenTest() : ScreenFixture(GetParam()) {}
};

TEST_P(AvatarDialogGoldenTest, MatchesTheGoldenImage) {
    // Capturing starts before the dialog is made, so messages logged while it opens count too;
    // each one fails the test.
    platform::LogCapture log;
    Player& player = Player::RealPlayer();
    // All four values are fixed so that the face matches the stored image.
    player.SetAvatarSkinColor(1);
    player.SetAvatarTop(13);
    player.SetAvatarCenter(9);
    player.SetAvatarBottom(14);
    DialogsPool::Current()->ShowDialog(AvatarDialog::Show({}));
    Seconds(1.5f);
    HideTexts();
    for (const auto& entry : log.Entries()) {
        ADD_FAILURE() << entry.message;
    }
    ExpectGolden(REGIME_GOLDEN_DIR, "editor");
}

// The shape's name becomes the test's suffix, so a failure tells which screen it concerns.
INSTANTIATE_TEST_SUITE_P(Editor, AvatarDialogGoldenTest, ::testing::Values(Testing::PhoneShape, Testing::TabletShape),
                         [](const ::testing::TestParamInfo<Testing::ScreenShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Alpha::test
