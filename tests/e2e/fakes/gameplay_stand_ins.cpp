#include "tests/e2e/fakes/gameplay_stand_ins.hpp"

#include "platform/engine/SceneObject.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "tests/e2e/fakes/StandInArmyHall.hpp"

namespace Alpha::test {

void InstallGameplayStandIns() {
    GameplayNeighbours neighbours = Gameplay::Neighbours();
    if (!neighbours.ArmyHall) {
        neighbours.ArmyHall = [](platform::SceneObject& parent) {
            auto& hall =
                platform::SceneObject::Create(StandInArmyHall::ObjectName, &parent).AddComponent<StandInArmyHall>();
            return RoutedScreen{&hall, &hall};
        };
    }
    Gameplay::SetNeighbours(std::move(neighbours));
}

}  // namespace Alpha::test
