#pragma once

#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"

#include <functional>
#include <memory>
#include <utility>

// Short builders for the map's animations, which nest waits, eases, unions and sequences
// deeply; each returns an action not yet run.
namespace Alpha::MapActions {

using Step = std::unique_ptr<ActionInterval>;

inline Step Wait(float seconds) { return std::make_unique<ActionDelay>(seconds); }
inline Step Fade(float opacity, float seconds) { return std::make_unique<ActionOpacityTo>(opacity, seconds); }
inline Step Grow(float scale, float seconds) { return std::make_unique<ActionScaleTo>(scale, seconds); }
inline Step MoveTo(platform::Vector3 to, float seconds) { return std::make_unique<ActionPositionTo>(to, seconds); }
inline Step MoveBy(platform::Vector3 by, float seconds) { return std::make_unique<ActionPositionBy>(by, seconds); }

template <class Ease, class... Parameter>
Step Eased(Step inner, Parameter... parameter) {
    return std::make_unique<Ease>(std::move(inner), parameter...);
}

template <class... Children>
Step InTurn(Children&&... children) {
    return std::make_unique<ActionSequence>(std::forward<Children>(children)...);
}

template <class... Children>
Step AtOnce(Children&&... children) {
    return std::make_unique<ActionUnion>(std::forward<Children>(children)...);
}

// An instant step; an empty function does nothing.
inline std::unique_ptr<ActionCallFunc> Then(std::function<void()> call) {
    return std::make_unique<ActionCallFunc>([call = std::move(call)](IActionTarget*) {
        if (call) {
            call();
        }
    });
}

// Sets the running target's alpha at once, keeping its red, green and blue.
inline std::unique_ptr<ActionCallFunc> OpacityNow(float opacity) {
    return std::make_unique<ActionCallFunc>([opacity](IActionTarget* target) {
        if (target != nullptr) {
            platform::Color color = target->Color();
            color.a = opacity;
            target->SetColor(color);
        }
    });
}

inline void Play(IActionTarget& target, Step action) { target.RunAction(std::shared_ptr<Action>(std::move(action))); }

}  // namespace Alpha::MapActions
