#pragma once

namespace Alpha::test {

// Fills the gameplay root's empty army hall slot with the stand-in of this folder; a slot a
// built subsystem filled stays as it is.
void InstallGameplayStandIns();

}  // namespace Alpha::test
