#pragma once

#include "ui/controls/KSprite.hpp"

#include <memory>

namespace platform {
class Texture;
}  // namespace platform

namespace Alpha {

class Avatar;
class KText;

// One tile of the result screen's friends' row: a social-network picture or an avatar over
// the number of turns; the leader's tile is tinted and grows a crown once it has flipped in.
class FriendControl : public KSprite {
public:
    // At least 1.
    int Turns = 1;

    // `picture` may be none: then the player's own avatar when `player`, else a random one.
    void Load(std::shared_ptr<platform::Texture> picture, int turns, bool player, bool leader);
    // Refused: a tile needs its result.
    void Load() override;
    using KSprite::Load;
    // Flips in vertically after `delay`; a leader's crown follows a second later.
    void AnimateIn(float delay);

    bool Leader() const { return _leader; }
    Alpha::Avatar* Avatar() const { return _avatar; }
    KText* TurnsText() const { return _turns; }
    KSprite* Crown() const { return _crown; }

private:
    void ShowCrown();

    Alpha::Avatar* _avatar = nullptr;
    platform::SceneObject* _icon = nullptr;
    KText* _turns = nullptr;
    bool _leader = false;
    KSprite* _crown = nullptr;
};

}  // namespace Alpha
