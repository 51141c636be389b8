#pragma once

#include "game/root/actions/ActionInterval.hpp"

namespace Alpha {

// Only takes its duration; used inside sequences.
class ActionDelay final : public ActionInterval {
public:
    explicit ActionDelay(float duration) : ActionInterval(duration) {}

    void Update(float) override {}
};

}  // namespace Alpha
