#pragma once

namespace Alpha {

class Gameplay;

// The gameplay root's own buttons answered. The consul button on a petition sells a pack of
// consuls when there is none, else spends one for the petition's hints; anywhere else it
// closes the open screen for the brokers board.
// The avatar button opens the avatar editor and redraws the HUD's face after it; the coins
// counter opens the market on the tyrants' tab.
class GameplayPresses {
public:
    explicit GameplayPresses(Gameplay& root) : _root(root) {}

    void PressConsul();
    void PressAvatar();
    void TapCoins();

private:
    void OpenBrokersBoard();

    Gameplay& _root;
};

}  // namespace Alpha
