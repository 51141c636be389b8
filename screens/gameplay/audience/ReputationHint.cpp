/*
 * Builds a centred row of icons for the factions that gain by an answer and lets them drop in.
 * Create picks the gains from the pattern, places the icons by their loaded widths and then starts
 * AnimateIn.
 */
#include "screens/gameplay/audience/ReputationHint.hpp"

#include "core/random.hpp"
#include "core/world/Region.hpp"
#include "screens/gameplay/audience/ReputationIcon.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/child_control.hpp"

#include <string>

namespace Alpha {
namespace {

constexpr double MaxDropDelay = 0.5;

void MoveX(ReputationIcon& icon, float x) {
    MoveLocal(icon, {x, 0, 0});
}

}  // namespace

// Icons are appended to _icons, so this is meant to run once per hint. With no gains the hint
// stays empty.
void ReputationHint::Create(Region& region, const std::array<std::int32_t, 6>& repPattern) {
    for (std::size_t i = 0; i < region.Factions.size() && i < repPattern.size(); ++i) {
        if (repPattern[i] <= 0 || region.Factions[i] == nullptr) {
            continue;
        }
        ReputationIcon& icon = AddChildControl<ReputationIcon>(Object(), std::to_string(i), {});
        // The shade follows the faction's number, not its place in the row.
        icon.Load(*region.Factions[i], repPattern[i], i % 2 == 0);
        _icons.push_back(&icon);
    }
    if (_icons.empty()) {
        return;
    }
    // Two icons may differ in width: each is offset by half the other's, so with 80 and 80 they
    // stand at 40.5 and -40.5.
    if (_icons.size() == 2) {
        const float w0 = _icons[0]->Size().x;
        const float w1 = _icons[1]->Size().x;
        MoveX(*_icons[0], (w1 + 1) / 2);
        MoveX(*_icons[1], -(w0 + 1) / 2);
    } else {
        // Right to left in faction order, 1 unit apart, centred on the hint.
        const float n = static_cast<float>(_icons.size());
        const float w = _icons[0]->Size().x;
        // Three icons of width 80 start at (242 - 80) / 2 = 81, then 0 and -81; a single one lands
        // on 0.
        MoveX(*_icons[0], ((w * n + n - 1) - w) / 2);
        for (std::size_t k = 1; k < _icons.size(); ++k) {
            const float previous = _icons[k - 1]->transform().LocalPosition().x;
            const float x = previous - (_icons[k - 1]->Size().x + _icons[k]->Size().x) / 2 - 1;
            platform::Vector3 local = _icons[k]->transform().LocalPosition();
            _icons[k]->transform().SetLocalPosition({x, 0, local.z});
        }
    }
    AnimateIn();
}

void ReputationHint::AnimateIn() {
    for (ReputationIcon* icon : _icons) {
        Animations::DropDown(*icon, static_cast<float>(Help::Random().NextDouble() * MaxDropDelay));
    }
}

}  // namespace Alpha
