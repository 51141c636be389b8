#pragma once

namespace Alpha::test {

// Fills the gameplay root's empty slots of the world map and the army hall with the
// stand-ins of this folder; slots a built subsystem filled stay as they are.
void InstallGameplayStandIns();

}  // namespace Alpha::test
