#pragma once

namespace app {

// Drops the run's singletons in the reverse of the order the program makes them, once the
// engine is gone and before `main` returns. Each one's destructor still finds what it was
// made after (the quest manager leaves the event bus; the online stand-ins join their
// threads while what those threads call is alive), and the exit handlers find nothing left
// to destroy: an optimised build does not keep a destroyed slot's pointer cleared, so a
// destructor that reached another singleton from there would read freed memory.
void TearDownGame();

}  // namespace app
