/*
 * Checks how a popup dialog lays itself out and how two of them slide past each other when one
 * covers the other. Popup() builds and sorts a dialog without handing it to the pool, which is
 * enough for the layout tests; the sliding test passes its dialogs to the pool itself. Positions
 * are read after a few frames to catch a slide under way and after a full second to see where it
 * ends.
 */
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/StackPanel.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha::test {
namespace {

class PopupDialogTest : public Testing::ScreenFixture {
protected:
    static PopupDialog& Popup(const std::string& title, std::optional<platform::Color> back = std::nullopt,
                              const std::string& icon = "Bank", bool both = false) {
        PopupDialog& dialog = PopupDialog::Show(title, "Some words", icon, {}, both, back);
        // The yes button is loaded in both forms. NoButton is null unless `both` was asked for, so
        // it may be touched in that case alone.
        dialog.YesButton->Load("ok", DialogButton::Resource::None, -1);
        if (both) {
            dialog.NoButton->Load("no", DialogButton::Resource::None, -1);
        }
        // Sorting comes last, once the buttons have been loaded and can be placed with the rest.
        dialog.Sort({});
        return dialog;
    }
    static float X(const PopupDialog& dialog) { return dialog.transform().Position().x; }
    static float CentreX() { return Help::ScreenCenter().x; }
};

TEST_F(PopupDialogTest, WhiteAndColouredLayouts) {
    PopupDialog& white = Popup("Mixed Case Title");
    EXPECT_EQ(white.Title->Text(), "mixed case title");
    // The white form takes its width from the screen: 576 on a screen 640 wide. The coloured one
    // below follows its art, so art 500 wide gives 532.
    EXPECT_FLOAT_EQ(white.Size().x, 0.9f * Help::ScreenSize().x);
    ASSERT_NE(white.CloseButton, nullptr);
    EXPECT_EQ(white.CloseButton->NormalColor(), Palette::Gray);
    EXPECT_GT(white.Title->transform().LocalPosition().y, white.Art->transform().LocalPosition().y)
        << "the title stands above the art";
    EXPECT_EQ(white.NoButton, nullptr);

    PopupDialog& coloured = Popup("Coloured", Palette::Plague);
    EXPECT_FLOAT_EQ(coloured.Size().x, coloured.Art->Size().x + 32);
    EXPECT_EQ(coloured.CloseButton, nullptr);
    EXPECT_GT(coloured.Art->transform().LocalPosition().y, coloured.Title->transform().LocalPosition().y)
        << "the art stands above the title";
    EXPECT_FLOAT_EQ(coloured.Panel->transform().LocalPosition().y, 21);

    // An empty icon name makes no art at all, and the title then moves up to be the panel's first
    // item.
    PopupDialog& plain = Popup("No art", std::nullopt, "");
    EXPECT_EQ(plain.Art, nullptr);
    EXPECT_EQ(plain.Panel->Item(0), plain.Title);
}

TEST_F(PopupDialogTest, ALongTitleWrapsClearOfTheCloseButton) {
    PopupDialog& dialog = Popup("The treasury is empty and the guards are unpaid");
    // Positions are centres, so an edge lies half a width away: a title at 300 and 400 wide ends
    // at 500.
    const float titleRight = dialog.Title->transform().Position().x + dialog.Title->Size().x / 2;
    const float closeLeft = dialog.CloseButton->transform().Position().x - dialog.CloseButton->Size().x / 2;
    EXPECT_LT(titleRight, closeLeft);
    // A single line stays below one and a half font sizes. At size 40 the text must be over 60
    // high, which takes a second line.
    EXPECT_GT(dialog.Title->Size().y, 1.5f * static_cast<float>(dialog.Title->FontSize())) << "it wraps";
}

TEST_F(PopupDialogTest, ACoveringDialogComesFromTheLeftAndLeavesToTheLeftWithoutItsCloseSound) {
    PopupDialog& a = Popup("A");
    PopupDialog& b = Popup("B");
    DialogsPool& pool = *DialogsPool::Current();
    pool.ShowDialog(a);
    Frames(1);
    EXPECT_LT(X(a), CentreX()) << "it slides in from the left";
    Seconds(1);
    EXPECT_FLOAT_EQ(X(a), CentreX());
    // Shown over `a` while that is still open. Ten frames then fall in the middle of both slides.
    pool.ShowDialogImmediate(b);
    Frames(10);
    EXPECT_GT(X(a), CentreX()) << "the covered one slides right";
    EXPECT_LT(X(b), CentreX());
    Seconds(1);
    EXPECT_FALSE(a.Visible());
    // Sounds are counted from the start of the test, so the count before closing is what the later
    // one is held against.
    const int closes = Played("Audio/SFX/window_close");
    b.InvokeClosing(DialogResult::Positive);
    Frames(10);
    EXPECT_LT(X(b), CentreX()) << "the covering one leaves to the left";
    EXPECT_GT(X(a), CentreX()) << "while the covered one comes back from the right";
    Seconds(1);
    EXPECT_EQ(Played("Audio/SFX/window_close"), closes) << "no close sound for the covering dialog";
    EXPECT_FLOAT_EQ(X(a), CentreX());
    // The closed dialog is gone by now, so `b` must not be used from here on.
    EXPECT_EQ(Find("B"), nullptr);
    EXPECT_EQ(pool.CurrentDialog(), &a);
}

}  // namespace
}  // namespace Alpha::test
