/*
 * Builds one building's dialog inside a backing sprite and, while upgrades are offered, refreshes
 * it in place after each purchase. Load creates the controls first and lets the panel stack the
 * title, picture, hint and buttons; only then does it size the backing and put the level and
 * effect boxes beside the picture, because those steps need the finished layout. A press on either
 * upgrade button raises the building's level and ends in closing the dialog or in UpdateView,
 * which flips the changed controls one after another. The dialog keeps a plain pointer to the
 * building, so the building has to outlive it.
 */
#include "screens/turn/BuildingUpgradeDialog.hpp"

#include "core/LangLibrary.hpp"
#include "core/buildings/Building.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/lower_case.hpp"
#include "screens/turn/BuildingInfo.hpp"
#include "services/analytics/AnalyticsHelper.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/SimpleCounter.hpp"
#include "ui/controls/StackPanel.hpp"
#include "ui/controls/child_control.hpp"

#include <string>

namespace Alpha {
namespace {

// The dialog's share of the screen width: a screen 1000 wide gives a dialog 900 wide.
constexpr float WidthOfScreen = 0.9f;
// The picture's distance from the dialog's left edge, and the boxes' inner left margin.
constexpr float IconInset = 16.0f + 40.0f;
constexpr float BoxInset = 15.0f;

// Does nothing while there is no scene controller.
void SetTouch(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(enabled);
    }
}

// An unchecked cast: a kind outside 0 to 3 passes through as a value with no enumerator.
BuildingParam Param(int kind) {
    return static_cast<BuildingParam>(kind);
}

}  // namespace

// Sets layer and sorting order at creation, before the caller loads the control, so a new control
// of the dialog should come from here to be drawn with the rest. The template is defined in this
// source file, so it can only be instantiated here.
template <class T>
T& BuildingUpgradeDialog::Part(const char* name, KGUI& parent) {
    T& part = AddChildControl<T>(parent.Object(), name, {});
    part.Object().SetLayer(LAYER);
    part.SetSortingOrder(ORDER);
    return part;
}

BuildingUpgradeDialog& BuildingUpgradeDialog::Show(Building& building, bool upgrade, DialogHandler onClose) {
    BuildingUpgradeDialog& dialog =
        platform::SceneObject::Create(building.KeyName).AddComponent<BuildingUpgradeDialog>();
    // Added before Load, so the handler is in place before any button that could close the dialog
    // exists.
    dialog.OnCloseHandler.Add(std::move(onClose));
    dialog.Load(building, upgrade);
    return dialog;
}

void BuildingUpgradeDialog::Load(Building& building, bool upgrade) {
    _building = &building;
    // With `upgrade` set, level 9 still offers the purchase and level 10 gives the
    // information-only form.
    const bool offered = upgrade && building.Level() < MAX_LEVEL;
    const float screenWidth = Help::ScreenSize().x;
    const float width = WidthOfScreen * screenWidth;
    Object().SetLayer(LAYER);

    _back = &Part<KSlicedSprite>("Back", *this);
    _back->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    _back->Load(Atlases::Gameplay, "DialogBack");

    _panel = &Part<StackPanel>("Panel", *_back);
    _panel->transform().SetLocalPosition({0, -10, -0.1f});
    _panel->Margin = 30;
    _panel->Offset = 50;
    _panel->ZOffset = -0.02f;
    _panel->Load();

    _title = &Part<KText>("Title", *_panel);
    _title->FontPath = "Fonts/Stavrel";
    _title->SetFontSize(36);
    _title->SetColor(Palette::AlmostBlack);
    _title->SetText(ToLowerText(LangLibrary::GetText(building.KeyName + ".Title")));
    _title->Load();
    _panel->AddChild(*_title);

    _icon = &Part<KSprite>("Icon", *_panel);
    _icon->Load(Atlases::Gameplay, building.KeyName + "Upgrade");
    _panel->AddChild(*_icon);
    const platform::Vector2 icon = _icon->Size();
    // Two boxes share the room right of the picture, each half its height plus 1. The 32 + 80
    // taken off the width is twice IconInset, which leaves the same margin on both sides: a dialog
    // 900 wide with a 200 by 200 picture gives boxes of 588 by 101.
    const platform::Vector2 box{width - icon.x - 32 - 80, icon.y * 0.5f + 1};

    // The two boxes are children of the backing and are not added to the panel, so they take no
    // row in the stack; their place is set further down.
    _levelBack = &Part<KSlicedSprite>("LevelBack", *_back);
    _levelBack->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    _levelBack->Load(Atlases::Gameplay, "DialogHint");
    _levelBack->SetSize(box);
    _level = &Part<SimpleCounter>("Level", *_levelBack);
    _level->transform().SetLocalPosition({-box.x * 0.5f + BoxInset, 0, -0.1f});
    _level->Load(building.Level(), LangLibrary::GetText("Building.Level"), false);

    _infoBack = &Part<KSlicedSprite>("InfoBack", *_back);
    _infoBack->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    _infoBack->Load(Atlases::Gameplay, "DialogHint");
    _infoBack->SetSize(box);
    // GetInfo returns the kind of effect and fills both variables by reference. The count goes to
    // the info line in either form, the profit text is used only when the upgrade is offered.
    int count = 0;
    std::string profit;
    const int kind = building.GetInfo(count, profit);
    _info = &Part<BuildingInfo>("Info", *_infoBack);
    _info->transform().SetLocalPosition({-box.x * 0.5f + BoxInset, 0, -0.1f});
    _info->Load(Param(kind), count);

    _hint = &Part<KText>("Hint", *_panel);
    _hint->SetMaxWidth(0.85f * width);
    _hint->FontPath = "Fonts/MyriadPro";
    _hint->SetFontSize(30);
    _hint->SetColor(Palette::SoftGray);
    _hint->SetText(LangLibrary::GetText(building.KeyName + ".Hint"));
    _hint->Load();
    _panel->AddChild(*_hint);

    const platform::WeakHandle<BuildingUpgradeDialog> self(this);
    if (offered) {
        // The profit text and the money button exist only in this form and stay null in the other.
        // UpdateView uses them unchecked, which holds because it is reached only through the
        // upgrade buttons created here.
        _profit = &Part<KText>("Profit", *_panel);
        _profit->SetMaxWidth(0.8f * screenWidth);
        _profit->FontPath = "Fonts/MyriadPro";
        _profit->SetFontSize(30);
        _profit->SetColor(Palette::MoneyGreen);
        _profit->SetText(profit);
        _profit->Load();
        _panel->AddChild(*_profit);

        _upgradeForMoney = &UpgradeButton("UpgradeForMoney", DialogButton::Resource::Money,
                                          building.UpgradeMoneyCost());
        _panel->AddChild(*_upgradeForMoney);
        _upgradeForStars = &UpgradeButton("UpgradeForStars", DialogButton::Resource::Stars,
                                          building.UpgradeStarsCost());
        SizeStarsButton();
    } else {
        // The "ok" button takes the stars button's pointer, so the stacking and the final shift
        // below serve both forms without a branch.
        _upgradeForStars = &Part<DialogButton>("Ok", *_panel);
        _upgradeForStars->Load(Dialogs::OK, DialogButton::Resource::None, -1, Palette::MoneyGreen);
        _upgradeForStars->OnPressed.Add([self](KButton&) {
            if (BuildingUpgradeDialog* dialog = self.Get()) {
                dialog->InvokeClosing(DialogResult::Negative);
            }
        });
    }
    _panel->AddChild(*_upgradeForStars);
    // Every row has to be in the panel by now: the height read next and the picture's position
    // used for the boxes both depend on the stacked result.
    _panel->Sort();

    const float panelHeight = _panel->Size().y;
    _back->SetSize({width, panelHeight + 40});

    // Moves the picture from the middle to IconInset from the left edge. With a width of 900 and a
    // picture 200 wide the shift is -350 + 56 = -294, so the picture starts at -394, 56 inside the
    // edge at -450.
    MoveLocal(*_icon, {(icon.x - width) * 0.5f + IconInset, 0, 0});
    const platform::Vector3 at = _icon->transform().Position();
    // The picture must already be in its final place, since the boxes are set from its position.
    // Half of both widths puts a box's left edge on the picture's right edge. For boxes 101 high
    // the centres lie 49.5 above and 50.5 below the picture's centre, so they overlap by 1 and
    // show no gap.
    _levelBack->transform().SetPosition(at + platform::Vector3{(box.x + icon.x) * 0.5f, box.y * 0.5f - 1, -0.1f});
    _infoBack->transform().SetPosition(at + platform::Vector3{(box.x + icon.x) * 0.5f, -box.y * 0.5f, -0.1f});

    MoveLocal(*_upgradeForStars, {0, 20, 0});
    if (!offered) {
        MoveLocal(*_hint, {0, 10, 0});
    }

    _closeButton = &Part<KSpriteButton>("CloseButton", *_back);
    _closeButton->CollectionPath = Atlases::Gameplay;
    _closeButton->NormalSpritePath = "CloseButton";
    _closeButton->SetNormalColor(Palette::Gray);
    _closeButton->Load();
    const platform::Vector2 close = _closeButton->Size();
    _closeButton->transform().SetLocalPosition(
        {width * 0.5f - 25 - close.x, panelHeight * 0.5f - 10 - close.y, -0.1f});
    _closeButton->OnPressed.Add([self](KButton&) {
        if (BuildingUpgradeDialog* dialog = self.Get()) {
            // The default answer is read at the press, so a value set after Load still counts.
            dialog->InvokeClosing(dialog->DefaultCloseAnswer);
        }
    });
    KGUI::Load();
}

// Both buttons lead to the same handler, which raises the level without asking which currency was
// used.
DialogButton& BuildingUpgradeDialog::UpgradeButton(const char* name, DialogButton::Resource resource, int cost) {
    DialogButton& button = Part<DialogButton>(name, *_panel);
    button.Load(LangLibrary::GetText("Building.Upgrade"), resource, cost);
    button.OnPressed.Add([this](KButton& pressed) { OnUpgradePressed(pressed); });
    return button;
}

// Needs both buttons. The stars button takes the money button's width so that the pair lines up,
// and has to be sized again whenever a new cost may have changed that width.
void BuildingUpgradeDialog::SizeStarsButton() {
    _upgradeForStars->SetSize({_upgradeForMoney->Size().x, DialogButton::SIZE.y});
}

void BuildingUpgradeDialog::OnUpgradePressed(KButton&) {
    // Touch goes off first, so a second press can't raise the level again while the controls are
    // still flipping; the callback given to UpdateView turns it back on.
    SetTouch(false);
    _building->SetLevel(_building->Level() + 1);
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlaySfx(UpgradeSfx, true);
    }
    AnalyticsHelper::Instance().LogBuildingUpgradeEvent(_building);
    // Going from 8 to 9 refreshes the dialog, going from 9 to 10 closes it. The early return also
    // keeps UpdateView from asking for the effect and costs of a level beyond the top.
    if (_building->Level() >= MAX_LEVEL) {
        InvokeClosing(DialogResult::Positive);
        return;
    }
    UpdateView([] { SetTouch(true); });
}

// Effect, profit text and level are read once here and copied into the changes, while the two
// costs are read from the building when their flip makes the change. The values 0.1 to 0.5 stagger
// the flips from the buttons up to the level box.
void BuildingUpgradeDialog::UpdateView(std::function<void()> callback) {
    int count = 0;
    std::string profit;
    const BuildingParam param = Param(_building->GetInfo(count, profit));
    const int level = _building->Level();
    const platform::WeakHandle<BuildingUpgradeDialog> self(this);
    // Wraps a change so that it is dropped if the dialog has gone by the time its flip gets there.
    const auto later = [self](auto change) {
        return [self, change] {
            if (BuildingUpgradeDialog* dialog = self.Get()) {
                change(*dialog);
            }
        };
    };
    Animations::HorizontalFlip(*_upgradeForMoney, 0.1f, later([](BuildingUpgradeDialog& d) {
        d._upgradeForMoney->UpdateCost(d._building->UpgradeMoneyCost());
    }));
    Animations::HorizontalFlip(*_upgradeForStars, 0.2f, later([](BuildingUpgradeDialog& d) {
        d._upgradeForStars->UpdateCost(d._building->UpgradeStarsCost());
        // The money button's change belongs to the earlier flip, so its width already reflects the
        // new cost.
        d.SizeStarsButton();
    }));
    Animations::HorizontalFlip(*_profit, 0.3f, later([profit](BuildingUpgradeDialog& d) { d._profit->SetText(profit); }));
    Animations::HorizontalFlip(*_infoBack, 0.4f, later([param, count](BuildingUpgradeDialog& d) {
        d._info->UpdateView(param, count);
    }));
    // The last flip of the series also carries the callback, so touch returns only after the other
    // changes. It is passed without the wrapper because it doesn't use the dialog.
    Animations::HorizontalFlip(*_levelBack, 0.5f,
                               later([level](BuildingUpgradeDialog& d) { d._level->UpdateCounter(level); }),
                               std::move(callback));
}

}  // namespace Alpha
