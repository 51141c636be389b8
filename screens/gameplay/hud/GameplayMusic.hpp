#pragma once

namespace Alpha {

class World;

// The gameplay root's choice of background music by the state of the world: war music while
// any region is at war, the event theme while any suffers a cataclysm or a plague, else the
// ordinary music. Asking for the kind that already plays changes nothing.
class GameplayMusic {
public:
    enum class BGM { None = 0, Std = 1, Battle = 2, War = 3, Event = 4 };

    // The kind playing; None until the first SetMusic.
    BGM Bgm() const { return _bgm; }

    void UpdateMusic(const World& world);
    // The ordinary music is one of two tracks drawn from the engine's generator.
    void SetMusic(BGM value);

private:
    BGM _bgm = BGM::None;
};

}  // namespace Alpha
