/*
 * Builds the dialog that offers the next brokers level and passes on the answer. Show creates the
 * object, loads it and then attaches the caller's handler; Load lays out the present figures
 * beside the next ones, with a priced button and a close button. Both buttons end in
 * InvokeClosing, one with Positive and the other with the default answer. The level isn't raised
 * here: the caller does that in its handler.
 */
#include "screens/turn/brokers/BrokersBoardDialog.hpp"

#include "core/LangLibrary.hpp"
#include "core/money_format.hpp"
#include "core/profile/Player.hpp"
#include "core/saturate.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/format_text.hpp"
#include "screens/turn/brokers/BrokersLedger.hpp"
#include "screens/turn/brokers/brokers_label.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <string>

namespace Alpha {
namespace {

// Amounts are 64-bit but the formatter is given 32, so larger ones are held at the limit:
// 3,000,000,000 is shown as 2,147,483,647.
std::string Money(std::int64_t amount) {
    return Help::FormatMoney(SaturateToInt32(amount));
}

}  // namespace

// Puts the part on the dialog's layer and sorting order as it is created, so that no caller has to
// remember to. The position is relative to `parent`.
template <class T>
T& BrokersBoardDialog::AddPart(const char* name, KGUI& parent, platform::Vector3 at) {
    T& part = AddChildControl<T>(parent.Object(), name, at);
    part.Object().SetLayer(LAYER);
    part.SetSortingOrder(ORDER);
    return part;
}

// Does for labels what AddPart does for other controls, because labels are made by
// AddBrokersLabel.
KText& BrokersBoardDialog::AddText(const char* name, KGUI& parent, platform::Vector3 at, const char* font, int size,
                                   platform::Color color, const std::string& text) {
    KText& label = AddBrokersLabel(parent.Object(), name, at, font, size, color, text);
    label.Object().SetLayer(LAYER);
    label.SetSortingOrder(ORDER);
    return label;
}

BrokersBoardDialog& BrokersBoardDialog::Show(const BrokersLevel& current, const BrokersLevel& next, DialogHandler onClose) {
    BrokersBoardDialog& dialog = platform::SceneObject::Create(ObjectName).AddComponent<BrokersBoardDialog>();
    dialog.Load(current, next);
    // An empty handler is not added, so a caller may pass none and just use the returned dialog.
    if (onClose) {
        dialog.OnCloseHandler.Add(std::move(onClose));
    }
    return dialog;
}

platform::Vector2 BrokersBoardDialog::Size() const {
    // Before Load there is no back to measure, and the size is zero.
    return _back != nullptr ? _back->Size() : platform::Vector2{};
}

void BrokersBoardDialog::Load(const BrokersLevel& current, const BrokersLevel& next) {
    Object().SetLayer(LAYER);
    // Counted from 0, so the circle shows it plus 1 and the title, which names the next level,
    // plus 2: a stored 4 gives 5 and 6. The sums are done in 64 bits so that they can't overflow
    // an int.
    const int level = BrokersLedger::StoredLevel(Player::RealPlayer());

    _back = &AddPart<KSlicedSprite>("Back", *this, {});
    _back->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    _back->Load(Atlases::Gameplay, "DialogBack");
    _back->SetSize({560, 560});

    _title = &AddText("Title", *_back, {}, "Fonts/Stavrel", 26, Palette::AlmostBlack,
                      LangLibrary::GetText("Broker.UpgradeTitle") + " " + std::to_string(static_cast<std::int64_t>(level) + 2));
    _title->transform().SetPosition({0, 172, -1});
    // The title was placed with SetPosition, while the icon needs a place relative to _back, so
    // the local position is read back.
    const platform::Vector3 titleAt = _title->transform().LocalPosition();
    KSprite& icon = AddPart<KSprite>("TitleIcon", *_back, {titleAt.x - _title->Size().x * 0.5f - 10, titleAt.y + 6, -0.1f});
    icon.Load(Atlases::Gameplay, "BrokerUpgrade");
    // Together with the icon's offset this centres the pair. With a title 200 wide at x = 0 and an
    // icon 40 wide, the icon sits at -110 and covers -130 to -90, and the title moves to 30 and
    // covers -70 to 130.
    MoveLocal(*_title, {icon.Size().x * 0.5f + 10, 0, 0});

    _innerBack = &AddPart<KSlicedSprite>("InnerBack", *_back, {0, 18, -0.01f});
    _innerBack->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    _innerBack->Load(Atlases::Gameplay, "BrokerUpgradeBack");
    _innerBack->SetSize({475, 140});

    _circle = &AddPart<KSprite>("LevelBack", *_innerBack, {0, 70, -0.01f});
    _circle->Load(Atlases::Gameplay, "Round");
    _circle->SetColor(Palette::Red);
    _circle->SetScale({0.7f, 0.7f, 0.7f});
    _currentLvl = &AddText("Text", *_circle, {0, -3, -1}, "Fonts/Stavrel", 30, platform::Color::White(),
                           std::to_string(static_cast<std::int64_t>(level) + 1));

    _stats = &AddText("Stats", *_innerBack, {-217, -10, -2}, "Fonts/MyriadPro", 27, Palette::AlmostBlack,
                      FormatText(LangLibrary::GetText("Broker.Stats"), {Money(current.Income), Money(current.Capacity)}));
    _stats->SetHorizontalAlignment(HorizontalAlignment::Left);
    const platform::Vector3 nextAt{90, -10, -2};
    // Only the bare numbers, income above capacity, to be read against the two figures in _stats.
    _nextStats = &AddText("NewStats", *_innerBack, nextAt, "Fonts/MyriadPro", 27, Palette::MoneyGreen,
                          Money(next.Income) + "\n" + Money(next.Capacity));
    _nextStats->SetHorizontalAlignment(HorizontalAlignment::Left);
    // The markers stand left of the new figures: the first at (75, 5), the second 32 lower at (75,
    // -27). Both follow nextAt if it is moved.
    const platform::Vector3 incomeAt = nextAt + platform::Vector3{-15, 15, 0};
    KSprite& incomeIcon = AddPart<KSprite>("IncomeIcon", *_innerBack, {incomeAt.x, incomeAt.y, -0.1f});
    incomeIcon.Load(Atlases::Gameplay, "BrokerUpgradeParameter");
    KSprite& capacityIcon = AddPart<KSprite>("CaracityIcon", *_innerBack, incomeIcon.transform().LocalPosition() + platform::Vector3{0, -32, 0});
    capacityIcon.Load(Atlases::Gameplay, "BrokerUpgradeParameter");

    const platform::WeakHandle<BrokersBoardDialog> self(this);
    _upgradeButton = &AddPart<DialogButton>("Yes", *_back, {0, -142, -0.01f});
    // The price comes from the level being left, not from `next`.
    _upgradeButton->Load("", DialogButton::Resource::Money, SaturateToInt32(current.Upgrade));
    _upgradeButton->OnPressed.Add([self](KButton&) {
        if (BrokersBoardDialog* dialog = self.Get()) {
            dialog->InvokeClosing(DialogResult::Positive);
        }
    });

    _closeButton = &AddPart<KSpriteButton>("CloseButton", *_back, {226, 222, -0.01f});
    _closeButton->CollectionPath = Atlases::Gameplay;
    _closeButton->NormalSpritePath = "CloseButton";
    _closeButton->SetNormalColor(Palette::Gray);
    _closeButton->Load();
    _closeButton->OnPressed.Add([self](KButton&) {
        if (BrokersBoardDialog* dialog = self.Get()) {
            // Read when the button is pressed, so a change made to DefaultCloseAnswer after Show
            // still counts.
            dialog->InvokeClosing(dialog->DefaultCloseAnswer);
        }
    });
    KGUI::Load();
}

}  // namespace Alpha
