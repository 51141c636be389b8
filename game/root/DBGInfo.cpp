/*
 * Sums the frame times in Update and, once ten frames are in, writes their average and its inverse
 * to the text made in Awake.
 */
#include "game/root/DBGInfo.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/TextMesh.hpp"

#include <cstdio>

namespace Alpha {

void DBGInfo::Awake() {
    auto& text = Object().AddComponent<platform::TextMesh>();
    text.SetAnchor(platform::SpriteAnchor::LowerLeft);
    _text = text;
}

void DBGInfo::Update() {
    _dt += platform::Engine::Get().Time().DeltaTime();
    ++_framesCount;
    if (_framesCount < FramesPerDisplay) {
        return;
    }
    const double frames = static_cast<double>(_framesCount);
    char line[64];
    std::snprintf(line, sizeof line, "T: %.3f\nFPS: %.1f", _dt / frames, frames / _dt);
    if (platform::TextMesh* text = _text.Get()) {
        text->SetText(line);
    }
    // Sum and count restart together, so a display averages only the frames since the previous
    // one.
    _dt = 0.0f;
    _framesCount = 0;
}

}  // namespace Alpha
