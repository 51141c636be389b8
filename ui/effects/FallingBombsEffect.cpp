/*
 * Drops bomb sprites along slanted paths at a fixed interval while emission is on, reusing them
 * through a pool. Update counts the time and calls SpawnBomb, which looks for a free starting
 * place, takes a bomb from the pool and runs its fall; at the end of the fall ReturnBomb hides the
 * bomb and puts it back. _spawned lists the bombs that new ones must keep clear of and that follow
 * colour changes.
 */
#include "ui/effects/FallingBombsEffect.hpp"

#include "core/random.hpp"
#include "framework/core/ColorExtensions.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSprite.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Alpha {

namespace {

constexpr int InitialPool = 5;
// Bounds the search for a free place, so a crowded band costs a few tries and not an endless loop.
constexpr int SpotTries = 3;

}  // namespace

void FallingBombsEffect::Awake() {
    KGUI::Awake();
    for (int i = 0; i < InitialPool; ++i) {
        _pool.push_back(&CreateBomb());
    }
    // Measured on a real bomb, so InitialPool must be at least 1. The path and the spacing test
    // below depend on this size.
    BombSize = _pool.back()->Size();
    const platform::Vector3 screen = Help::TargetScreenSize();
    SetSize({screen.x, screen.y});
    // Equal steps in x and y make a 45 degree path to the lower left. A 1000 x 600 screen and
    // bombs 50 high give (-650, -650).
    _actionOffset = {-screen.y - BombSize.y, -screen.y - BombSize.y, 0.0f};
    // The bombs drift left about as far as they fall, so the band is wider than the screen by its
    // height: 1600 in the same example.
    EmissionWidth = screen.x + screen.y;
}

platform::Color FallingBombsEffect::Color() const {
    return KGUI::Color();
}

void FallingBombsEffect::SetColor(platform::Color color) {
    KGUI::SetColor(color);
    // Pooled bombs are left out; they take the current colour when they are spawned.
    for (KSprite* bomb : _spawned) {
        bomb->SetColor(color);
    }
}

void FallingBombsEffect::SetEmissionEnabled(bool enabled) {
    if (enabled == _emissionEnabled) {
        return;
    }
    _emissionEnabled = enabled;
    if (!enabled) {
        // They fade while they finish their path, and are no longer avoided by new spawns.
        for (KSprite* bomb : _spawned) {
            bomb->RunAction(std::make_shared<ActionOpacityTo>(0.0f, 0.5f));
        }
        _spawned.clear();
    }
}

void FallingBombsEffect::Update() {
    if (!_emissionEnabled) {
        return;
    }
    _emissionTimer += platform::Engine::Get().Time().DeltaTime();
    if (_emissionTimer >= EmissionTime) {
        // Set to zero without carrying the excess over, so a long frame yields one bomb and not a
        // burst.
        _emissionTimer = 0.0f;
        SpawnBomb();
    }
}

KSprite& FallingBombsEffect::CreateBomb() {
    auto& bomb = platform::SceneObject::Create("bomb", &Object()).AddComponent<KSprite>();
    bomb.Load(Atlases::Gameplay, BombSprite);
    if (platform::BaseSprite* sprite = bomb.Sprite()) {
        sprite->SetScale({2.0f, 2.0f, 2.0f});
    }
    bomb.SetActionsLocalMode(true);
    // New bombs are transparent until SpawnBomb gives them the full colour.
    bomb.SetColor(Ostra::ColorExtensions::SetOpacity(Color(), 0.0f));
    ++_created;
    return bomb;
}

KSprite& FallingBombsEffect::GetBomb() {
    // The pool grows on demand: a bomb made here joins it when its fall ends.
    if (_pool.empty()) {
        return CreateBomb();
    }
    KSprite* bomb = _pool.front();
    _pool.pop_front();
    return *bomb;
}

bool FallingBombsEffect::GetRandomPosition(platform::Vector3& position) const {
    position = {0.0f, -BombSize.y / 2.0f, 0.0f};
    const int width = static_cast<int>(EmissionWidth);
    for (int i = 0; i < SpotTries; ++i) {
        position.x = static_cast<float>(Help::Random().Next(0, width)) - EmissionWidth / 2.0f;
        const bool free = std::all_of(_spawned.begin(), _spawned.end(), [&](const KSprite* bomb) {
            const platform::Vector3 at = bomb->Position();
            // Two bombs are clear of each other when they are a full bomb apart on at least one
            // axis. With 50 x 50 bombs, one that has fallen only 35 blocks starting places less
            // than 50 to its left or right.
            return std::fabs(at.x - position.x) >= BombSize.x || std::fabs(at.y - position.y) >= BombSize.y;
        });
        if (free) {
            return true;
        }
    }
    position = {};
    return false;
}

void FallingBombsEffect::SpawnBomb() {
    platform::Vector3 position;
    // With no free place this turn is skipped; the timer is already reset, so the next try comes a
    // full EmissionTime later.
    if (!GetRandomPosition(position)) {
        return;
    }
    KSprite& bomb = GetBomb();
    // Undoes the zero opacity left by CreateBomb or ReturnBomb and picks up a colour changed in
    // the meantime.
    bomb.SetColor(Color());
    bomb.SetPosition(position);
    _spawned.push_back(&bomb);
    bomb.Object().SetActive(true);
    KSprite* spawned = &bomb;
    // The return is the last step of the sequence, so a bomb cannot be reused before its fall is
    // over.
    bomb.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionPositionTo>(position + _actionOffset, Duration),
        std::make_unique<ActionCallFunc>([this, spawned](IActionTarget*) { ReturnBomb(*spawned); })));
}

void FallingBombsEffect::ReturnBomb(KSprite& bomb) {
    bomb.SetColor(Ostra::ColorExtensions::SetOpacity(Color(), 0.0f));
    bomb.Object().SetActive(false);
    // Finds nothing for a bomb dropped from the list when emission was switched off; that bomb
    // still goes back to the pool below.
    std::erase(_spawned, &bomb);
    _pool.push_back(&bomb);
}

}  // namespace Alpha
