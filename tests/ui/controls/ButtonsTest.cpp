/*
 * Presses the button controls with simulated pointer input and checks what the user would see,
 * hear and trigger. A test builds a control through the fixture, sets its fields, calls Load, then
 * drives it with Down, Up and Click or sets its state directly. Results are read back from the
 * state, the sprite's colour and name, the collider, the label and the count of played clips. Some
 * settings are made before Load and changed again afterwards, to see that both the build and the
 * parts already built take them.
 */
#include "platform/gestures/BoxCollider.hpp"
#include "platform/io/errors.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "platform/sprites/SlicedSprite.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "tests/ui/controls/ButtonTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KIconButton.hpp"
#include "ui/controls/KSimpleButton.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/text/TextLabel.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

using States = KButton::States;

class ButtonsTest : public ButtonTest {
protected:
    // Comes back loaded, so a test can press it at once; whatever is set later reaches a button
    // that is already built.
    KSimpleButton& Simple() {
        KSimpleButton& button = Placed<KSimpleButton>("Simple");
        button.SetSize({200, 80});
        button.SetNormalColor({0.95f, 0.5f, 0.2f, 1});
        button.Load();
        return button;
    }
    // Leaves Load to the caller, so that a test can first set a size, a font or other fields that
    // the build uses. The default sprite "Button" has an inactive variant in the test atlas.
    template <class T>
    T& SpriteKind(const std::string& name, const std::string& sprite = "Button") {
        T& button = Placed<T>(name);
        button.CollectionPath = Atlases::Gameplay;
        button.NormalSpritePath = sprite;
        button.SetNormalColor({0.95f, 0.5f, 0.2f, 1});
        button.DisabledColor = Palette::Gray;
        return button;
    }
};

TEST_F(ButtonsTest, ASimpleButtonPressesReleasesAndTapsThroughTheGestures) {
    KSimpleButton& button = Simple();
    EXPECT_EQ(button.Sprite()->Sprite()->Color(), platform::Color(0.95f, 0.5f, 0.2f, 1));
    int pressed = 0;
    button.OnPressed.Add([&](KButton& sender) {
        EXPECT_EQ(&sender, &button);
        ++pressed;
    });
    Down(Centre());
    EXPECT_EQ(button.State(), States::Pressed());
    // Pressing adds 0.1 to red, green and blue and leaves alpha alone: 0.95 becomes 1.05, which
    // this kind of button does not cap at 1.
    EXPECT_EQ(button.Sprite()->Sprite()->Color(), platform::Color(1.05f, 0.6f, 0.3f, 1)) << "unclamped";
    // The handler belongs to the release inside the button; the press changes the look alone.
    EXPECT_EQ(pressed, 0);
    Up(Centre());
    EXPECT_EQ(button.State(), States::Normal());
    EXPECT_EQ(button.Sprite()->Sprite()->Color(), platform::Color(0.95f, 0.5f, 0.2f, 1));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(Played(Audio::ButtonSfx), 1) << "the default click";

    // A clip of its own replaces the default click instead of joining it, so the count of the
    // default stays at the 1 from the first tap.
    button.ClickSfx = SoundManager::GetClip("Audio/SFX/own_click");
    Click(Centre());
    EXPECT_EQ(Played("Audio/SFX/own_click"), 1);
    EXPECT_EQ(Played(Audio::ButtonSfx), 1);
    EXPECT_EQ(pressed, 2);
}

TEST_F(ButtonsTest, WithoutAHandlerATapRaisesNothingButTheLookAndClickRemain) {
    KSimpleButton& button = Simple();
    // OnPressed has no handler here. The state change and the click sound must not depend on one
    // being there.
    Down(Centre());
    EXPECT_EQ(button.State(), States::Pressed());
    Up(Centre());
    EXPECT_EQ(Played(Audio::ButtonSfx), 1);
}

TEST_F(ButtonsTest, ADisabledButtonRefusesWithItsSound) {
    KSimpleButton& simple = Simple();
    KSpriteButton& sprite = SpriteKind<KSpriteButton>("Sprite");
    // This is 300 units above the centre of the 1136-unit-high screen, well clear of the simple
    // button's 80 units of height, so the two clicks below hit different buttons.
    sprite.transform().SetPosition({320, 868, 0});
    sprite.Load();
    int pressed = 0;
    for (KButton* button : {static_cast<KButton*>(&simple), static_cast<KButton*>(&sprite)}) {
        button->OnPressed.Add([&](KButton&) { ++pressed; });
        button->SetState(States::Disabled());
    }
    Click(Centre());
    Click({320, 868});
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(simple.State(), States::Disabled());
    // One refusal sound per click, in place of the ordinary click sound.
    EXPECT_EQ(Played(Audio::NotAvailableSfx), 2);
    EXPECT_EQ(Played(Audio::ButtonSfx), 0);
}

TEST_F(ButtonsTest, PressedColoursAreDerivedAgainAfterTheNormalColourChanges) {
    // Neither button in this test is loaded: the colours are worked out without a built sprite.
    KSimpleButton& simple = Make<KSimpleButton>("Simple");
    EXPECT_EQ(simple.NormalColor(), Palette::Red);
    simple.SetNormalColor({0.95f, 0.5f, 0.2f, 1});
    EXPECT_EQ(simple.PressedColor(), platform::Color(1.05f, 0.6f, 0.3f, 1));
    simple.SetNormalColor({0.2f, 0.2f, 0.2f, 0.5f});
    EXPECT_EQ(simple.PressedColor(), platform::Color(0.3f, 0.3f, 0.3f, 0.5f));
    // An explicit pressed colour lasts until the next SetNormalColor, even when that call repeats
    // the normal colour already in use.
    simple.SetPressedColor(Palette::Gold);
    EXPECT_EQ(simple.PressedColor(), Palette::Gold);
    simple.SetNormalColor({0.2f, 0.2f, 0.2f, 0.5f});
    EXPECT_EQ(simple.PressedColor(), platform::Color(0.3f, 0.3f, 0.3f, 0.5f)) << "the explicit one is forgotten";

    KSpriteButton& sprite = Make<KSpriteButton>("Sprite");
    sprite.SetNormalColor({0.95f, 0.5f, 0.2f, 1});
    // Sprite buttons stay within 1: a channel that would pass it goes down by 0.1 instead of up.
    // Red 0.95 would give 1.05, so it becomes 0.85, while 0.5 and 0.2 rise to 0.6 and 0.3.
    EXPECT_EQ(sprite.PressedColor(), platform::Color(0.85f, 0.6f, 0.3f, 1));
    sprite.SetNormalColor({0.1f, 0.95f, 0.5f, 1});
    EXPECT_EQ(sprite.PressedColor(), platform::Color(0.2f, 0.85f, 0.6f, 1));
}

TEST_F(ButtonsTest, ADisabledSpriteButtonShowsItsInactiveVariantWhenTheAtlasHasOne) {
    KSpriteButton& withVariant = SpriteKind<KSpriteButton>("WithVariant");
    withVariant.Load();
    KSpriteButton& without = SpriteKind<KSpriteButton>("Without", "Plain");
    without.Load();
    for (KSpriteButton* button : {&withVariant, &without}) {
        button->SetState(States::Disabled());
        EXPECT_EQ(button->Sprite()->Color(), Palette::Gray);
    }
    // The variant is the normal sprite's name with "Inactive" added. "Plain" has no such entry in
    // the atlas, so it keeps its sprite and shows the disabled state by the grey tint alone.
    EXPECT_EQ(withVariant.Sprite()->CurrentSprite()->name, "ButtonInactive");
    EXPECT_EQ(without.Sprite()->CurrentSprite()->name, "Plain");
    // Leaving the disabled state has to undo both changes, the sprite and the tint.
    withVariant.SetState(States::Normal());
    EXPECT_EQ(withVariant.Sprite()->CurrentSprite()->name, "Button");
    EXPECT_EQ(withVariant.Sprite()->Color(), platform::Color(0.95f, 0.5f, 0.2f, 1));
}

TEST_F(ButtonsTest, TheTouchAreaIsAtLeastTheMinimumUntilASlicedSizeIsSet) {
    KSpriteButton& small = SpriteKind<KSpriteButton>("Small");
    small.Load();
    EXPECT_EQ(small.Size(), platform::Vector2(60, 40));
    EXPECT_EQ(small.Collider()->Size().x, 90.0f);
    EXPECT_EQ(small.Collider()->Size().y, 90.0f);
    int pressed = 0;
    small.OnPressed.Add([&](KButton&) { ++pressed; });
    // The area reaches 45 units from the centre and the drawn sprite 30, so 44 hits by the area
    // alone and 46 misses.
    Click(Centre() + platform::Vector2{44, 0});
    EXPECT_EQ(pressed, 1) << "inside the 90 x 90 area, outside the drawn 60 x 40";
    Click(Centre() + platform::Vector2{46, 0});
    EXPECT_EQ(pressed, 1);
    EXPECT_THROW(small.SetSize({10, 10}), platform::NotImplementedError);

    // Both buttons sit at the centre. Without this the first one's 90 x 90 area could take the
    // clicks meant for the second.
    small.Object().SetActive(false);
    KSlicedButton& sliced = SpriteKind<KSlicedButton>("Sliced", "Button");
    // A size given before Load does not lift the minimum; the same call on the loaded button below
    // makes the collider match the size exactly.
    sliced.SetSize({30, 20});
    sliced.Load();
    EXPECT_EQ(sliced.Collider()->Size().x, 90.0f);
    sliced.SetSize({60, 40});
    EXPECT_EQ(sliced.Collider()->Size().x, 60.0f);
    EXPECT_EQ(sliced.Collider()->Size().y, 40.0f);
    EXPECT_EQ(static_cast<platform::SlicedSprite*>(sliced.Sprite())->Dimensions(), platform::Vector2(60, 40));
    sliced.OnPressed.Add([&](KButton&) { ++pressed; });
    // Half of the new width is 30, so 29 hits and 32 misses. The counter carries on from the 1
    // reached above.
    Click(Centre() + platform::Vector2{29, 0});
    EXPECT_EQ(pressed, 2);
    Click(Centre() + platform::Vector2{32, 0});
    EXPECT_EQ(pressed, 2);
}

TEST_F(ButtonsTest, ASlicedButtonExShrinksWhilePressed) {
    KSlicedButtonEx& button = SpriteKind<KSlicedButtonEx>("Ex");
    button.SetSize({120, 60});
    button.Load();
    Down(Centre());
    // The whole object shrinks through its transform, in addition to the pressed colour, and the
    // release must restore the full scale.
    EXPECT_EQ(button.transform().LocalScale(), platform::Vector3(0.95f, 0.95f, 0.95f));
    EXPECT_EQ(button.Sprite()->Color(), platform::Color(0.85f, 0.6f, 0.3f, 1));
    Up(Centre());
    EXPECT_EQ(button.transform().LocalScale(), platform::Vector3(1, 1, 1));
}

TEST_F(ButtonsTest, AComboButtonLatchesAndBounces) {
    KComboButton& combo = Placed<KComboButton>("Combo");
    combo.SetSize({120, 120});
    combo.CollectionPath = Atlases::Gameplay;
    combo.IconName = "Plain";
    combo.Load();
    ASSERT_NE(combo.Icon, nullptr);
    EXPECT_EQ(combo.Icon->transform().LocalPosition(), platform::Vector3(0, 0, -0.1f));
    Down(Centre());
    EXPECT_EQ(combo.State(), States::Pressed());
    // The bounce is played over frames, so its effect on the scale shows after one has run.
    Frames(1);
    EXPECT_NE(combo.transform().LocalScale(), platform::Vector3(1, 1, 1)) << "bouncing";
    Up(Centre());
    EXPECT_EQ(combo.State(), States::Pressed()) << "the release keeps it pressed";
    EXPECT_EQ(Played(Audio::ButtonSfx), 1);
    Frames(4);
    EXPECT_EQ(combo.transform().LocalScale(), platform::Vector3(1, 1, 1)) << "the bounce settles";
    // The release left the button latched, so the owner has to set the state back. Red is the
    // default normal colour, as none was set here.
    combo.SetState(States::Normal());
    EXPECT_EQ(combo.Sprite()->Sprite()->Color(), Palette::Red);
}

TEST_F(ButtonsTest, SortingOrderAndLayerReachSpriteIconBeforeAndAfterLoad) {
    KIconButton& button = Placed<KIconButton>("Icon");
    button.CollectionPath = Atlases::Gameplay;
    button.IconName = "Plain";
    // Set before Load, when there is no sprite or icon yet: the values have to be kept and handed
    // on when those are built. The second pair of calls must reach the existing parts directly.
    button.SetSortingOrder(4);
    button.SetLayer(2);
    button.Load();
    EXPECT_EQ(button.Sprite()->Sprite()->SortingOrder(), 4);
    EXPECT_EQ(button.Icon->Sprite()->SortingOrder(), 4);
    EXPECT_EQ(button.Icon->Layer(), 2);
    button.SetSortingOrder(7);
    button.SetLayer(3);
    EXPECT_EQ(button.Sprite()->Sprite()->SortingOrder(), 7);
    EXPECT_EQ(button.Icon->Sprite()->SortingOrder(), 7);
    EXPECT_EQ(button.Icon->Sprite()->Object().Layer(), 3);
    EXPECT_EQ(button.Label(), nullptr) << "no font, no label";
    // Without a label the text is still stored and can be read back.
    button.SetText("Go");
    EXPECT_EQ(button.Text(), "Go");
}

TEST_F(ButtonsTest, TheLabelTakesOrderLayerAndTheDisabledAlpha) {
    KSimpleButton& button = Placed<KSimpleButton>("Labelled");
    button.FontPath = "Fonts/MyriadPro";
    button.SetText("Play");
    button.TextOffsetY = 4;
    button.SetSize({200, 80});
    button.SetSortingOrder(5);
    button.SetLayer(2);
    button.Load();
    ASSERT_NE(button.Label(), nullptr);
    EXPECT_EQ(button.Label()->Object().Name(), "Label");
    // TextOffsetY gives the label's y, and its z of -2 differs from the sprite's own plane.
    EXPECT_EQ(button.Label()->transform().LocalPosition(), platform::Vector3(0, 4, -2));
    EXPECT_EQ(button.Label()->Label->SortingOrder(), 5);
    EXPECT_EQ(button.Label()->Label->Object().Layer(), 2);
    // 0.9 x 200 = 180, taken from the size set before Load.
    EXPECT_EQ(button.Label()->MaxWidth(), 180.0f) << "0.9 of the width";
    EXPECT_EQ(button.Text(), "Play");
    button.SetSortingOrder(8);
    button.SetLayer(3);
    EXPECT_EQ(button.Label()->Label->SortingOrder(), 8);
    EXPECT_EQ(button.Label()->Layer(), 3);
    EXPECT_EQ(button.Sprite()->Sprite()->SortingOrder(), 8);
    button.SetColor({1, 1, 1, 0.5f});
    EXPECT_EQ(button.Label()->Color().a, 0.5f) << "the label's alpha follows the button's colour";

    KSpriteButton& sprite = SpriteKind<KSpriteButton>("SpriteLabelled");
    sprite.FontPath = "Fonts/MyriadPro";
    sprite.Load();
    sprite.SetState(States::Disabled());
    // In the disabled state a sprite button's label takes its alpha from DisabledColor, here an
    // opaque grey, whereas the plain KButton below fades its label to 0.6.
    EXPECT_EQ(sprite.Label()->Color().a, 1.0f) << "DisabledColor is opaque";
    KButton& plain = Placed<KButton>("Plain");
    plain.FontPath = "Fonts/MyriadPro";
    plain.Load();
    plain.SetState(States::Disabled());
    EXPECT_EQ(plain.Label()->Color().a, 0.6f) << "the base look: TransparencyFactor";
    plain.SetState(States::Normal());
    EXPECT_EQ(plain.Label()->Color().a, 1.0f);
}

TEST_F(ButtonsTest, ASpriteButtonWithoutASpriteIsNeverBuilt) {
    KSpriteButton& button = Make<KSpriteButton>("Empty");
    // With no sprite path set, Load returns without throwing and builds nothing. The frame after
    // it gives the start handler its turn, which must not build the button either.
    button.Load();
    Frames(1);
    EXPECT_FALSE(button.IsLoaded());
    EXPECT_EQ(button.Sprite(), nullptr);
}

}  // namespace
}  // namespace Alpha::test
