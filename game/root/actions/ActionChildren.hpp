#pragma once

#include "game/root/actions/ActionFiniteTime.hpp"

#include <memory>
#include <vector>

namespace Alpha {

class IActionTarget;

// The owned children of a sequence or a union, with the rule that an instantaneous child
// (a callback, an instant, a composite of them: duration 0) fires exactly once per start
// of its composite, however often the composite updates it.
class ActionChildren {
public:
    using List = std::vector<std::unique_ptr<ActionFiniteTime>>;

    explicit ActionChildren(List actions);

    int Count() const { return static_cast<int>(_children.size()); }
    ActionFiniteTime& operator[](int index) const { return *_children[static_cast<std::size_t>(index)].action; }
    float DurationOf(int index) const { return _children[static_cast<std::size_t>(index)].duration; }
    float TotalDuration() const;
    float LongestDuration() const;

    // Forgets which instantaneous children have fired (the composite is starting).
    void Rearm();
    // Updates child `index` with `f`, unless it is instantaneous and has fired already.
    void Update(int index, float f);
    void Start(int index, IActionTarget& target) { (*this)[index].Start(target); }
    void Stop(int index) { (*this)[index].Stop(); }

private:
    struct Child {
        std::unique_ptr<ActionFiniteTime> action;
        float duration;
        bool fired = false;
    };
    std::vector<Child> _children;
};

}  // namespace Alpha
