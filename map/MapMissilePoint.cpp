#include "map/MapMissilePoint.hpp"

#include "map/MapMissilePointStrite.hpp"
#include "map/MapSprite.hpp"
#include "map/map_actions.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/sprites/BaseSprite.hpp"

#include <string>

namespace Alpha {

using namespace MapActions;

namespace {

// A circle that waits for its first pulse (scale 0) or has faded out of its last draws
// nothing, and is left out of the picture meanwhile: a still item under the moving ones
// would be kept with the screen's still part, only to change under it as it pulses again
// or goes.
void SetDrawn(MapMissilePointStrite& circle, bool drawn) {
    if (platform::BaseSprite* sprite = circle.Sprite()) {
        if (platform::MeshRenderer* renderer = sprite->Renderer()) {
            renderer->SetEnabled(drawn);
        }
    }
}

}  // namespace

void MapMissilePoint::Awake() {
    for (std::size_t i = 0; i < _sprites.size(); ++i) {
        auto& sprite = platform::SceneObject::Create(std::to_string(i), &Object()).AddComponent<MapMissilePointStrite>();
        sprite.Owner = this;
        sprite.Load(MapSprite::MapAtlas, "Circle");
        sprite.SetActionsLocalMode(true);
        sprite.transform().SetLocalPosition({0, 0, 0});
        sprite.SetScale({0, 0, 0});
        SetDrawn(sprite, false);
        _sprites[i] = &sprite;
    }
}

std::unique_ptr<ActionCallFunc> MapMissilePoint::EmitAgain(MapMissilePointStrite& sprite) {
    return Then([self = platform::WeakHandle<MapMissilePoint>(this),
                 circle = platform::WeakHandle<MapMissilePointStrite>(&sprite)] {
        if (self && circle) {
            self->Emit(*circle);
        }
    });
}

void MapMissilePoint::Run() {
    _isRunned = true;
    for (std::size_t i = 0; i < _sprites.size(); ++i) {
        MapMissilePointStrite& sprite = *_sprites[i];
        Play(sprite, InTurn(Wait(_duration / 3.0f * static_cast<float>(i)),
                            EmitAgain(sprite)));
    }
}

void MapMissilePoint::Emit(MapMissilePointStrite& sprite) {
    SetDrawn(sprite, _isRunned);
    if (!_isRunned) {
        return;
    }
    sprite.StopAllActions();
    sprite.SetScale({0, 0, 0});
    sprite.SetColor({1, 0, 0, 1});
    Play(sprite, InTurn(Eased<ActionEaseSinOut>(AtOnce(Grow(2.0f, _duration), Fade(0.0f, _duration))),
                        EmitAgain(sprite)));
}

void MapMissilePoint::Stop(bool destroy) {
    _isRunned = false;
    if (destroy) {
        platform::Destroy(&Object(), _duration + 0.1f);
    }
}

}  // namespace Alpha
