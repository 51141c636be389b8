// The game with the stand-ins of the subsystems not built yet, for the whole-game scripts.
#include "app/program.hpp"
#include "tests/e2e/fakes/gameplay_stand_ins.hpp"

int main(int argc, char** argv) {
    return app::RunProgram(argc, argv, [](platform::Engine&) { Alpha::test::InstallGameplayStandIns(); });
}
