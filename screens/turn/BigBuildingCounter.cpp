/*
 * Drives a building's button through its unbuilt and built states. Below level 1 a press queues
 * the build offer, and a positive answer books the build, refreshes number and picture and plays
 * the puff; from level 1 on it queues the upgrade dialog, whose closing refreshes the number. The
 * answers arrive later through weak handles, so a button destroyed in the meantime is skipped. The
 * load with a building has to come before any press, as it sets the pointers the handlers use.
 */
#include "screens/turn/BigBuildingCounter.hpp"

#include "core/buildings/Building.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/session/GameSession.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/turn/BuildingUpgradeDialog.hpp"
#include "screens/turn/build_effects.hpp"
#include "screens/turn/queue_dialog.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>

namespace Alpha {
namespace {

// The level from which the oil derricks count for the "BlackGold" achievement.
constexpr int kBlackGoldLevel = 2;

// A key "Bank" gives "BankIconInactive" below level 1 and "BankIcon" from level 1 on.
std::string IconName(const Building& building) {
    return building.KeyName + "Icon" + (building.Level() < 1 ? "Inactive" : "");
}

}  // namespace

void BigBuildingCounter::Load() {
    throw platform::NotSupportedError("Loading BigBuildingCounter without parameters doesn't supported!");
}

void BigBuildingCounter::Load(Building& building, int regionId) {
    // Only the address is kept and it is read again at each press, so the building must outlive
    // the button.
    _building = &building;
    _regionId = regionId;
    CollectionPath = Atlases::Gameplay;
    NormalSpritePath = IconName(building);
    KSpriteButton::Load();

    _icon = &AddChildControl<KSprite>(Object(), "CounterBack", {45, -45, -0.1f});
    // A layer or order set before this load reached only the base, since the setters below skip
    // children that don't exist yet; so both children take the present values here.
    _icon->SetLayer(Layer());
    _icon->SetSortingOrder(SortingOrder());
    _icon->SetColor(Palette::Red);
    _icon->Load(Atlases::Gameplay, "ButtonCounter");

    // A child of the badge, so the number moves along with it; the offset is from the badge's
    // centre.
    _counter = &AddChildControl<KText>(_icon->Object(), "Counter", {0, -4, -4});
    _counter->SetLayer(Layer());
    _counter->SetSortingOrder(SortingOrder());
    _counter->FontPath = "Fonts/Stavrel";
    _counter->SetHorizontalAlignment(HorizontalAlignment::Center);
    _counter->SetVerticalAlignment(VerticalAlignment::Center);
    _counter->SetFontSize(36);
    _counter->SetColor(platform::Color::White());
    _counter->SetText(std::to_string(building.Level()));
    _counter->Load();

    // Each load adds another handler, so a button is to be loaded once: after two loads a press
    // would queue two dialogs.
    OnPressed.Add([this](KButton& button) { OnPress(button); });
}

void BigBuildingCounter::OnPress(KButton&) {
    const platform::WeakHandle<BigBuildingCounter> self(this);
    if (_building->Level() < 1) {
        QueueDialog(Dialogs::Build(*_building, [self](DialogResult result) {
            if (BigBuildingCounter* counter = self.Get(); counter != nullptr && result == DialogResult::Positive) {
                counter->OnBuilt();
            }
        }));
        return;
    }
    // Taken before the dialog opens, because the level may have risen by the time it closes. Level
    // 9 still passes true as the second argument, level 10 passes false.
    const int levelBefore = _building->Level();
    QueueDialog(BuildingUpgradeDialog::Show(*_building, levelBefore < MAX_LEVEL, [self, levelBefore](DialogResult) {
        if (BigBuildingCounter* counter = self.Get()) {
            counter->OnUpgradeClosed(levelBefore);
        }
    }));
}

void BigBuildingCounter::OnBuilt() {
    // Booked first, because the number and the icon's name are read from the building again
    // afterwards.
    ApplyBuild(*_building, _regionId);
    _counter->SetText(std::to_string(_building->Level()));
    NormalSpritePath = IconName(*_building);
    // Follows the change of path, so that the normal state is set with the new picture's name
    // already in place.
    SetState(States::Normal());
    PlayPuff();
}

void BigBuildingCounter::OnUpgradeClosed(int levelBefore) {
    const int level = _building->Level();
    _counter->SetText(std::to_string(level));
    if (_building->KeyName != Building::OIL_DERRICKS) {
        return;
    }
    if (GameSession* session = GameSession::Current()) {
        // Keeps the session's highest level: with 4 on record, derricks at level 2 leave it at 4.
        session->MaxOilDerricsLevel = std::max(session->MaxOilDerricsLevel, level);
    }
    // Counted once, by the upgrade that reaches the level: merely closing the dialog again
    // must not count.
    if (levelBefore < kBlackGoldLevel && level >= kBlackGoldLevel) {
        AchievementProgress::IncreaseBy("BlackGold", 1);
    }
}

// Purely visual: when the effect is missing, that is logged and the build stands.
void BigBuildingCounter::PlayPuff() {
    const auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(PuffEffect);
    if (asset == nullptr) {
        platform::Log::Error(std::string("The effect \"") + PuffEffect + "\" is missing");
        return;
    }
    platform::SceneObject& puff = asset->Instantiate();
    // The puff is made without the button as its parent, so it takes the button's world position,
    // moved by -0.1 in depth, and the button's layer for its whole subtree.
    puff.transform().SetPosition(Object().transform().Position() + platform::Vector3{0, 0, -0.1f});
    puff.SetLayerRecursively(Layer());
}

void BigBuildingCounter::SetSortingOrder(int order) {
    KSpriteButton::SetSortingOrder(order);
    // The badge stands for both children here, since the load creates the two together.
    if (_icon != nullptr) {
        _icon->SetSortingOrder(order);
        _counter->SetSortingOrder(order);
    }
}

void BigBuildingCounter::SetLayer(int layer) {
    KSpriteButton::SetLayer(layer);
    if (_icon != nullptr) {
        _icon->SetLayer(layer);
        _counter->SetLayer(layer);
    }
}

void BigBuildingCounter::SetColor(platform::Color color) {
    KSpriteButton::SetColor(color);
    if (_icon != nullptr) {
        // The casts give both pointers one common type, which the braced list needs. An alpha of
        // 0.5 leaves the badge red and the number white, each half transparent.
        for (KGUI* part : {static_cast<KGUI*>(_icon), static_cast<KGUI*>(_counter)}) {
            platform::Color own = part->Color();
            own.a = color.a;
            part->SetColor(own);
        }
    }
}

}  // namespace Alpha
