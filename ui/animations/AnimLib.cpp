/*
 * Loads the card effects' animation library at first need and shares it through one static
 * pointer, which CardEffects fills and Reset empties.
 */
#include "ui/animations/AnimLib.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/sprites/SpriteAnimationLibrary.hpp"

namespace Alpha {
namespace {

std::shared_ptr<platform::SpriteAnimationLibrary>& Kept() {
    static std::shared_ptr<platform::SpriteAnimationLibrary> library;
    return library;
}

}  // namespace

std::shared_ptr<platform::SpriteAnimationLibrary> AnimLib::CardEffects() {
    std::shared_ptr<platform::SpriteAnimationLibrary>& kept = Kept();
    if (kept == nullptr) {
        kept = platform::Engine::Get().Resources().Load<platform::SpriteAnimationLibrary>(CardEffectsPath);
    }
    return kept;
}

void AnimLib::Reset() {
    // Callers that still hold the pointer keep the old library alive.
    Kept().reset();
}

}  // namespace Alpha
