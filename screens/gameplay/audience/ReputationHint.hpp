#pragma once

#include "game/root/SceneComponent.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace Alpha {

class Region;
class ReputationIcon;

// The consul's hint over an answer of the petition: a row of the factions that would gain
// reputation by it, right to left in faction order, each dropping in. Losses and unchanged
// factions are left out. The gain shown is the pattern's, also for a jailed faction that the
// report will leave unchanged (kept so: the hint tells what the answer offers).
class ReputationHint : public SceneComponent {
public:
    static constexpr const char* ObjectName = "ConsulHint";

    // `repPattern` holds one change per faction of the region, by faction number.
    void Create(Region& region, const std::array<std::int32_t, 6>& repPattern);
    void AnimateIn();

    const std::vector<ReputationIcon*>& Icons() const { return _icons; }

private:
    std::vector<ReputationIcon*> _icons;
};

}  // namespace Alpha
