#pragma once

namespace Alpha::test {

// Fills the gameplay root's empty slots of the world map, the army hall and the card-pack
// splash with the stand-ins of this folder; slots a built subsystem filled stay as they are.
void InstallGameplayStandIns();

}  // namespace Alpha::test
