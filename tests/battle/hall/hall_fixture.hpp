#pragma once

// The real army hall on a real gameplay root: the map, the tutorial petition and the other
// screens are the root fixture's recorded stand-ins, the hall itself is the product's. The
// scripted player drags by calling the hall's card handlers with the drag a finger would
// make, as the card views' gestures do.

#include "battle/hall/ArmyHall.hpp"
#include "battle/rules/Card.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/ArmyPartyView.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/battle_assets.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/world/World.hpp"
#include "map/map_asset.hpp"
#include "platform/engine/Engine.hpp"
#include "tests/screens/gameplay/root/GameplayRootFixture.hpp"
#include "screens/shell/TalkCloud.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/effects/effect_assets.hpp"
#include "battle/views/ArmyBuilding.hpp"

#include <memory>
#include <string>

namespace Testing {

class ArmyHallFixture : public GameplayRootFixture {
protected:
    explicit ArmyHallFixture(ScreenShape shape = DesignShape) : GameplayRootFixture(shape) {
        Alpha::RegisterMapAssets(engine.Resources());
        Alpha::RegisterEffectAssets(engine.Resources());
        Alpha::RegisterBattleAssets(engine.Resources());
        Alpha::Help::SetRandom(std::make_unique<Alpha::RandomGenerator>(7));
        Alpha::Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
        Alpha::Player::RealPlayer().SetAutobattleTutorialEnabled(false);
        Alpha::Player::RealPlayer().SetArmyHints(false);
        Alpha::Player::RealPlayer().SetWarTutorialEnabled(false);
        Alpha::Gameplay::SetNeighbours(Slots());
    }
    ~ArmyHallFixture() override { platform::Engine::Get().Time().SetTimeScale(1.0f); }

    Alpha::GameplayNeighbours Slots() override {
        Alpha::GameplayNeighbours slots = GameplayRootFixture::Slots();
        slots.ArmyHall = [](platform::SceneObject& parent) {
            return Alpha::ArmyHall::Create(parent);
        };
        slots.TutorialPetition = [this](platform::SceneObject& parent) {
            RecordedScreen& screen = Make(parent, "Question");
            log.push_back("Question:Tutorial");
            return Alpha::RoutedScreen{&screen, &screen};
        };
        return slots;
    }

    // The root on the map, and a hall made as the map and the central button make it.
    Alpha::ArmyHall& NewHall() {
        if (Alpha::Gameplay::Instance() == nullptr) {
            Session().State = Alpha::GameSession::States::Map;
            StartRoot();
        }
        Alpha::RoutedScreen screen =
            Alpha::Gameplay::Neighbours().ArmyHall(Alpha::Gameplay::Instance()->Object());
        return *dynamic_cast<Alpha::ArmyHall*>(screen.Control);
    }
    Alpha::ArmyHall* Hall() const {
        platform::SceneObject* object = Find("SceneRoot/Army");
        return object != nullptr ? object->GetComponent<Alpha::ArmyHall>() : nullptr;
    }

    Alpha::World& World() { return Session().World(); }
    Alpha::Region& Foreign() {
        for (Alpha::Region& region : World().Regions) {
            if (region.State != Alpha::Region::States::Owned) {
                return region;
            }
        }
        return World().Regions.back();
    }

    // A hand card dragged onto the player's party slot and dropped there, `off` from its centre.
    void PlayToSlot(Alpha::ArmyHall& hall, Alpha::CardView& card, int slot, platform::Vector3 off = {}) {
        const platform::Vector3 to =
            hall.PlayerParty()->transform().Position() + Alpha::ArmyPartyView::SlotOffset(slot) + off;
        hall.Input().OnCardDrag(card, {}, {});
        // The fan turns its cards, so the finger is followed in world units here.
        card.transform().SetPosition({to.x, to.y, card.transform().Position().z});
        hall.Input().OnCardPlayDrop(card, {}, {});
    }
    // A party card's attack dragged to `world` and dropped there.
    void AttackAt(Alpha::ArmyHall& hall, Alpha::CardView& card, platform::Vector3 world) {
        const platform::Vector3 delta = world - card.transform().Position();
        hall.Input().OnCardHitDrag(card, delta, {});
        hall.Input().OnCardHitDrop(card, delta, {});
    }
    // Army building filled automatically and the attack pressed; true once the battle is
    // laid out.
    bool StartAttack(Alpha::ArmyHall& hall) {
        hall.Building()->AutoBuild({});
        if (!FramesUntil([&] { return !hall.Building()->Filling(); }, 3000)) {
            return false;
        }
        hall.AttackButton()->InvokePress();
        return FramesUntil([&] { return hall.IsBattle(); }, 1200);
    }
    // The text of the tutorial step on screen, empty when none shows.
    static std::string TutorShown() {
        Alpha::TutorialControl* tutor = Alpha::TutorialControl::Current();
        if (tutor == nullptr || tutor->Cloud == nullptr) {
            return {};
        }
        return static_cast<Alpha::KText*>(tutor->Cloud->Content)->Text();
    }
    bool Settled(Alpha::ArmyHall& hall, int frames = 600) {
        return FramesUntil([&] { return !hall.Model()->Busy(); }, frames);
    }
};

}  // namespace Testing
