/*
 * Gives KSprite a nine-slice component through the AddSprite hook, while the base keeps the
 * loading steps. Size, border and anchor are held by that component, so before Load the setters do
 * nothing and the getters fall back to a zero size and the middle centre.
 */
#include "ui/controls/KSlicedSprite.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/SlicedSprite.hpp"

namespace Alpha {

platform::BaseSprite& KSlicedSprite::AddSprite() {
    return Object().AddComponent<platform::SlicedSprite>();
}

platform::SlicedSprite* KSlicedSprite::Sliced() const {
    return static_cast<platform::SlicedSprite*>(Sprite());
}

void KSlicedSprite::Load(const std::string& collection, const std::string& sprite) {
    KSprite::Load(collection, sprite);
    // Comes after the base Load, which creates the component; Sliced() is null until then and is
    // not checked here.
    Sliced()->SetAnchor(platform::SpriteAnchor::MiddleCenter);
}

platform::Vector2 KSlicedSprite::Size() const {
    return Sliced() != nullptr ? Sliced()->Dimensions() : platform::Vector2{};
}

void KSlicedSprite::SetSize(platform::Vector2 size) {
    if (Sliced() != nullptr) {
        Sliced()->SetDimensions(size);
    }
}

void KSlicedSprite::SetBorder(float left, float bottom, float right, float top) {
    if (Sliced() != nullptr) {
        Sliced()->SetBorder(left, bottom, right, top);
    }
}

platform::SpriteAnchor KSlicedSprite::Anchor() const {
    return Sliced() != nullptr ? Sliced()->Anchor() : platform::SpriteAnchor::MiddleCenter;
}

void KSlicedSprite::SetAnchor(platform::SpriteAnchor anchor) {
    if (Sliced() != nullptr) {
        Sliced()->SetAnchor(anchor);
    }
}

}  // namespace Alpha
