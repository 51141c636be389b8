/*
 * Records what the menu does to its backdrop instead of drawing one. Direct calls and glides both
 * go through SetBackgroundOffset, so the current offset and the history stay in step.
 */
#pragma once

#include "game/root/actions/ActionInterval.hpp"
#include "platform/engine/Component.hpp"
#include "screens/shell/IMenuBackground.hpp"

#include <memory>
#include <vector>

namespace Alpha::test {

// The map backdrop as the menu sees it: counts its starts and keeps the offset its glides
// set, every value in order.
class FakeMenuBackground final : public platform::Component, public IMenuBackground {
public:
    void StartBackground() override { ++starts; }
    platform::Vector2 BackgroundOffset() const override { return offset; }
    void SetBackgroundOffset(platform::Vector2 value) override {
        offset = value;
        offsets.push_back(value);
    }
    std::shared_ptr<ActionInterval> ActionBackgroundOffsetTo(platform::Vector2 to, float duration) override {
        return std::make_shared<Glide>(*this, to, duration);
    }

    int starts = 0;
    platform::Vector2 offset{};
    std::vector<platform::Vector2> offsets;

private:
    class Glide final : public ActionInterval {
    public:
        Glide(FakeMenuBackground& map, platform::Vector2 to, float duration)
            : ActionInterval(duration), _map(&map), _to(to) {}
        void Start(IActionTarget& target) override {
            ActionInterval::Start(target);
            // Read at the start of the run, not on construction, so a glide that waits its turn
            // leaves from where the map then stands.
            _from = _map->offset;
        }
        // From (200, 0) to (0, 0), f = 0.25 gives (150, 0).
        void Update(float f) override { _map->SetBackgroundOffset(_from + (_to - _from) * f); }

    private:
        // Not owned: the map must outlive its glides.
        FakeMenuBackground* _map;
        platform::Vector2 _from{};
        platform::Vector2 _to;
    };
};

}  // namespace Alpha::test
