/*
 * Draws a face as one tinted sprite on the avatar's own object and three child sprites before it.
 * Both Load and UpdateView pass their indexes through AvatarParts::Resolve and keep the result in
 * _indexes, which then picks the colour and sprite names. _face doubles as the sign that the
 * sprites exist: once it is set, Load only redraws.
 */
#include "screens/gameplay/avatar/Avatar.hpp"

#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/child_control.hpp"

#include <string>

namespace Alpha {

// Four negative indexes make Resolve take every layer from the player.
void Avatar::Load() {
    Load(-1, -1, -1, -1);
}

void Avatar::Load(int skin, int top, int center, int bottom) {
    if (_face != nullptr) {
        UpdateView(skin, top, center, bottom);
        return;
    }
    // Resolving comes before any table access, as a negative index cast to size_t would become a
    // huge one.
    _indexes = AvatarParts::Resolve({skin, top, center, bottom}, Player::RealPlayer());
    _face = &Object().AddComponent<KSprite>();
    _face->SetSortingOrder(SortingOrder());
    _face->SetColor(Palette::SkinColors[static_cast<std::size_t>(_indexes.skin)]);
    _face->Load(Atlases::Gameplay, "Face");
    _top = &AddPart("Top", AvatarParts::Top[static_cast<std::size_t>(_indexes.top)], TOP_OFFSET);
    _center = &AddPart("Center", AvatarParts::Center[static_cast<std::size_t>(_indexes.center)], CENTER_OFFSET);
    _bottom = &AddPart("Bottom", AvatarParts::Bottom[static_cast<std::size_t>(_indexes.bottom)], BOTTOM_OFFSET);
    KGUI::Load();
}

// Separate statements fix the order of the draws; as arguments of one call they could be evaluated
// in any order.
void Avatar::LoadRandom() {
    RandomGenerator& random = Help::Random();
    const int skin = random.Next(static_cast<int>(Palette::SkinColors.size()));
    const int top = random.Next(static_cast<int>(AvatarParts::Top.size()));
    const int center = random.Next(static_cast<int>(AvatarParts::Center.size()));
    const int bottom = random.Next(static_cast<int>(AvatarParts::Bottom.size()));
    Load(skin, top, center, bottom);
}

// Does nothing before the first Load, when there are no sprites to change.
void Avatar::UpdateView(int skin, int top, int center, int bottom) {
    if (_face == nullptr) {
        return;
    }
    _indexes = AvatarParts::Resolve({skin, top, center, bottom}, Player::RealPlayer());
    _face->SetColor(Palette::SkinColors[static_cast<std::size_t>(_indexes.skin)]);
    _top->SetSpriteName(std::string(AvatarParts::Top[static_cast<std::size_t>(_indexes.top)]));
    _center->SetSpriteName(std::string(AvatarParts::Center[static_cast<std::size_t>(_indexes.center)]));
    _bottom->SetSpriteName(std::string(AvatarParts::Bottom[static_cast<std::size_t>(_indexes.bottom)]));
}

// A new part takes over the avatar's current layer and sorting order, so values set before Load
// reach it too.
KSprite& Avatar::AddPart(const char* name, std::string_view sprite, float depth) {
    KSprite& part = AddChildControl<KSprite>(Object(), name, {0, 0, depth});
    part.Object().SetLayer(Object().Layer());
    part.SetSortingOrder(SortingOrder());
    part.Load(Atlases::Gameplay, std::string(sprite));
    return part;
}

platform::Vector2 Avatar::Size() const {
    return _face != nullptr ? _face->Size() : platform::Vector2{};
}

void Avatar::SetSortingOrder(int order) {
    KGUI::SetSortingOrder(order);
    // The pointers are null until Load has run.
    for (KSprite* sprite : {_face, _top, _center, _bottom}) {
        if (sprite != nullptr) {
            sprite->SetSortingOrder(order);
        }
    }
}

void Avatar::SetLayer(int layer) {
    KGUI::SetLayer(layer);
    // The face is left out because it sits on this very object, whose layer the base call handles.
    for (KSprite* sprite : {_top, _center, _bottom}) {
        if (sprite != nullptr) {
            sprite->SetLayer(layer);
        }
    }
}

}  // namespace Alpha
