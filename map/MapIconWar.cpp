/*
 * Runs three kinds of animation side by side: every bomb along the slanted line, the bombs' common
 * carrier along the same line, and the explosion. The carrier's sequence, or a wait of the same
 * length, ends the cycle. Bombs and carrier are put back where they stood when the cycle began,
 * because the next one reads its starting points from their current positions.
 */
#include "map/MapIconWar.hpp"

#include "game/root/actions/ActionTransformTarget.hpp"
#include "map/map_actions.hpp"
#include "map/map_parts.hpp"
#include "platform/engine/SceneObject.hpp"

#include <cmath>
#include <numbers>

namespace Alpha {

using namespace MapActions;

platform::Vector3 MapIconWar::BombPosition(platform::Vector3 p, float distance) {
    // At -135 degrees cosine and sine are both about -0.707, so a distance of 30 moves p by about
    // (-21.2, -21.2).
    const float angle = BombAngleDegrees * std::numbers::pi_v<float> / 180.0f;
    return {p.x + distance * std::cos(angle), p.y + distance * std::sin(angle), p.z};
}

void MapIconWar::Awake() {
    // The asset's children in order, before anything else parents to the icon.
    const std::vector<MapObject*> parts = AdoptParts(*this, "");
    if (parts.empty()) {
        return;
    }
    _explosion = parts.front();
    _explosion->SetScale({0, 0, 0});
    _explosion->SetOpacity(0.0f);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        MapObject& bomb = *parts[i];
        _bombs.push_back(&bomb);
        // Read before the opacity is zeroed below, since the fade-in returns to the asset's own
        // value.
        _bombsOpacity.push_back(bomb.Opacity());
        // Starts 30 before the asset's place: the cycle's first move of 30 arrives there, and its
        // second ends 30 beyond.
        bomb.SetPosition(BombPosition(bomb.Position(), -30.0f));
        bomb.SetOpacity(0.0f);
    }
    if (!_bombs.empty()) {
        // Only the first bomb's parent drifts; a bomb under another parent would not be carried
        // along.
        if (platform::Transform* parent = _bombs.front()->transform().Parent()) {
            _bombsParent = std::make_shared<ActionTransformTarget>(*parent);
        }
    }
}

void MapIconWar::PlayCycle() {
    for (std::size_t k = 0; k < _bombs.size(); ++k) {
        MapObject* bomb = _bombs[k];
        const platform::Vector3 p = bomb->Position();
        platform::WeakHandle<MapObject> handle(bomb);
        // Bomb k is back at p after 2.1 + 0.05 * k s, index 7 at 2.45 s. One still under way when
        // the 2.5 s cycle ends would give the next cycle a shifted p.
        Play(*bomb, InTurn(Wait(0.05f * static_cast<float>(k)),
                           Eased<ActionEaseExponentialOut>(
                               AtOnce(Fade(_bombsOpacity[k], 0.6f), MoveTo(BombPosition(p, 30.0f), 0.8f))),
                           Wait(0.5f),
                           Eased<ActionEaseExponentialIn>(AtOnce(Fade(0.0f, 0.6f), MoveTo(BombPosition(p, 60.0f), 0.8f))),
                           Then([handle, p] {
                               if (MapObject* b = handle.Get()) {
                                   b->SetPosition(p);
                               }
                           })));
    }
    if (_bombsParent) {
        const platform::Vector3 q = _bombsParent->Position();
        // The drift runs from 12 before q to 12 past it, then returns to q at once, when the bombs
        // have faded out.
        const platform::Vector3 from = BombPosition(q, -12.0f);
        _bombsParent->SetPosition(from);
        auto parent = _bombsParent;
        Play(*_bombsParent, InTurn(MoveTo(BombPosition(from, 24.0f), 2.5f), Then([parent, q] { parent->SetPosition(q); }),
                                   Then(EndOfCycle())));
    } else {
        Play(*this, InTurn(Wait(2.5f), Then(EndOfCycle())));
    }
    if (_explosion != nullptr) {
        _explosion->SetScale({0, 0, 0});
        _explosion->SetOpacity(0.0f);
        Play(*_explosion,
             InTurn(Wait(0.2f),
                    AtOnce(Eased<ActionEaseExponentialOut>(Fade(1.0f, 0.4f)),
                           Eased<ActionEaseBackOut>(Grow(1.0f, 0.4f), 1.70158f)),
                    Wait(1.3f), Eased<ActionEaseExponentialOut>(AtOnce(Fade(0.0f, 0.3f), Grow(2.0f, 0.4f)))));
    }
}

void MapIconWar::OnIconDestroyed() {
    if (_bombsParent) {
        // The drift plays on the separate target rather than on a map object, so it is stopped
        // here by hand.
        _bombsParent->StopAllActions();
    }
}

}  // namespace Alpha
