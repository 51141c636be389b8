#pragma once

#include "game/root/root_neighbours.hpp"

namespace app {

// The start-up's default button click, handed to the button family.
class ButtonClickSound final : public Alpha::IDefaultClickSound {
public:
    void SetDefaultClick(std::shared_ptr<const platform::AudioClip> clip) override;
};

}  // namespace app
