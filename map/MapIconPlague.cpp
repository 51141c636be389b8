/*
 * Hides the sign, ring and spots at start-up and restarts them from set scales and opacities in
 * each cycle. The three groups animate independently; only the sign's sequence, or a wait of equal
 * length when it is missing, ends the cycle.
 */
#include "map/MapIconPlague.hpp"

#include "map/map_actions.hpp"
#include "map/map_parts.hpp"

namespace Alpha {

using namespace MapActions;

void MapIconPlague::Awake() {
    _icon1 = AdoptPart(*this, "Icon1");
    _icon2 = AdoptPart(*this, "Icon2");
    _spots = AdoptParts(*this, "Spot");
    for (MapObject* part : {_icon1, _icon2}) {
        if (part != nullptr) {
            part->SetOpacity(0.0f);
        }
    }
    for (MapObject* spot : _spots) {
        spot->SetOpacity(0.0f);
    }
}

void MapIconPlague::PlayCycle() {
    if (MapObject* icon = _icon1) {
        icon->SetOpacity(0.0f);
        icon->SetScale({0, 0, 0});
        // The longer of the paired actions counts: 0.6 + 1.7 + 0.3 + 0.3 = 2.9 s, which the wait
        // below has to match.
        Play(*icon, InTurn(AtOnce(Fade(1.0f, 0.3f), Eased<ActionEaseBackOut>(Grow(1.0f, 0.6f), 1.9f)), Wait(1.7f),
                           Eased<ActionEaseExponentialIn>(AtOnce(Fade(0.0f, 0.3f), Grow(0.0f, 0.3f))), Wait(0.3f),
                           Then(EndOfCycle())));
    } else {
        Play(*this, InTurn(Wait(2.9f), Then(EndOfCycle())));
    }
    if (MapObject* ring = _icon2) {
        ring->SetOpacity(0.5f);
        ring->SetScale({0, 0, 0});
        Play(*ring, AtOnce(Eased<ActionEaseExponentialOut>(Grow(3.0f, 0.8f)), Fade(0.0f, 0.8f)));
    }
    for (std::size_t i = 0; i < _spots.size(); ++i) {
        MapObject& spot = *_spots[i];
        spot.SetOpacity(1.0f);
        spot.SetScale({0, 0, 0});
        // Spot i is done after 2.4 + 0.1 * i s: index 4 at 2.8 s, while from index 6 on a spot
        // would outlast the 2.9 s cycle.
        Play(spot, InTurn(Wait(0.2f + 0.1f * static_cast<float>(i)),
                          AtOnce(Fade(1.0f, 0.3f), Eased<ActionEaseBackOut>(Grow(1.0f, 0.3f), 1.70158f)), Wait(0.9f),
                          Eased<ActionEaseExponentialIn>(AtOnce(Fade(0.0f, 1.0f), Grow(0.5f, 1.0f)))));
    }
}

}  // namespace Alpha
