/*
 * Builds a sprite component on the control's object from an atlas path and a sprite name, and
 * keeps it in step with the control's settings. Name, colour and sorting order are stored as they
 * are set, so they can be given before loading; LoadSpriteComponent applies them, and later
 * setters also pass them to the component. Subclasses change the kind of component through
 * AddSprite and reuse the rest.
 */
#include "ui/controls/KSprite.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteCollection.hpp"

namespace Alpha {

platform::BaseSprite* KSprite::Sprite() const {
    return _sprite;
}

void KSprite::Load() {
    throw platform::NotSupportedError(Object().Name() + ": Loading KSprite without parameters doesn't supported!");
}

void KSprite::Load(const std::string& collection, const std::string& sprite) {
    CollectionPath = collection;
    // CollectionPath is assigned first because SetSpriteName reloads at once on a control that is
    // already loaded, and would otherwise look the name up in the old atlas.
    SetSpriteName(sprite);
    LoadSpriteComponent();
}

void KSprite::LoadSpriteComponent() {
    platform::BaseSprite& sprite = AddSprite();
    _sprite = &sprite;
    sprite.SetSprite(LoadCollection(CollectionPath), _spriteName);
    sprite.SetSortingOrder(_sortingOrder);
    sprite.Object().SetLayer(Object().Layer());
    sprite.SetColor(_color);
    if (CalculateNormals) {
        // Either the filter or its mesh may be absent; the normals are then skipped.
        if (auto* filter = Object().GetComponent<platform::MeshFilter>(); filter && filter->SharedMesh()) {
            filter->SharedMesh()->RecalculateNormals();
        }
    }
    if (MakeBoxCollider) {
        Object().AddComponent<platform::BoxCollider>();
    }
    _isLoaded = true;
}

platform::BaseSprite& KSprite::AddSprite() {
    return Object().AddComponent<platform::Sprite>();
}

std::shared_ptr<platform::SpriteCollection> KSprite::LoadCollection(const std::string& path) const {
    return platform::Engine::Get().Resources().Load<platform::SpriteCollection>(path);
}

void KSprite::SetSpriteName(const std::string& name) {
    _spriteName = name;
    if (_isLoaded) {
        ReloadSprite();
    }
}

void KSprite::ReloadSprite() {
    if (platform::BaseSprite* sprite = Sprite()) {
        sprite->SetSprite(LoadCollection(CollectionPath), _spriteName);
    }
}

platform::Vector2 KSprite::Size() const {
    const platform::BaseSprite* sprite = Sprite();
    if (sprite == nullptr) {
        return {};
    }
    const platform::Vector3 size = sprite->GetBounds().size;
    return {size.x, size.y};
}

void KSprite::SetSize(platform::Vector2 size) {
    (void)size;
    throw platform::NotImplementedError("You can not set a KSprite size!");
}

void KSprite::SetColor(platform::Color color) {
    _color = color;
    if (_isLoaded && Sprite() != nullptr) {
        Sprite()->SetColor(color);
    }
}

void KSprite::SetSortingOrder(int order) {
    _sortingOrder = order;
    if (_isLoaded && Sprite() != nullptr) {
        Sprite()->SetSortingOrder(order);
    }
}

void KSprite::SetLayer(int layer) {
    KGUI::SetLayer(layer);
    if (_isLoaded && Sprite() != nullptr) {
        Sprite()->Object().SetLayer(layer);
    }
}

KSprite& KSprite::Clone() {
    platform::SceneObject& copy = platform::SceneObject::Create(Object().Name() + "Copy");
    // The layer has to be in place before Load, which copies it from the object to the sprite.
    copy.SetLayer(Object().Layer());
    copy.SetParent(Object().Parent(), false);
    copy.transform().SetLocalPosition(transform().LocalPosition());
    // The copy is a plain KSprite even when this object is a subclass, and MakeBoxCollider and
    // CalculateNormals keep their defaults on it.
    KSprite& sprite = copy.AddComponent<KSprite>();
    sprite.Load(CollectionPath, _spriteName);
    return sprite;
}

}  // namespace Alpha
