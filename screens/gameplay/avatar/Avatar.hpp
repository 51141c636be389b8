#pragma once

#include "screens/gameplay/avatar/AvatarParts.hpp"
#include "ui/controls/KGUI.hpp"

namespace Alpha {

class KSprite;

// A ruler's face drawn from four indexes: the face tinted with a skin colour and three parts
// in front of it. The HUD's avatar button, the result screen, the avatar messages and the
// battle's hero portraits show one; callers scale it to their needs.
class Avatar : public KGUI {
public:
    // Depths of the parts in front of the face: the eyes lie front-most, then the hair.
    static constexpr float TOP_OFFSET = -0.2f;
    static constexpr float CENTER_OFFSET = -0.3f;
    static constexpr float BOTTOM_OFFSET = -0.1f;

    // Builds the face once; a negative index stands for the player's stored value of that
    // layer. Loading again redraws like UpdateView.
    void Load(int skin, int top, int center, int bottom);
    // The player's own face.
    void Load() override;
    // A skin, top, center and bottom drawn in that order from the shared generator.
    void LoadRandom();
    // Re-tints the face and renames the part sprites; nothing is created or moved.
    void UpdateView(int skin, int top, int center, int bottom);

    // What is drawn now, negatives resolved and bad indexes mended.
    const AvatarIndexes& Indexes() const { return _indexes; }
    KSprite* Face() const { return _face; }
    KSprite* TopPart() const { return _top; }
    KSprite* CenterPart() const { return _center; }
    KSprite* BottomPart() const { return _bottom; }

    // The face's bounds.
    platform::Vector2 Size() const override;
    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;

private:
    KSprite& AddPart(const char* name, std::string_view sprite, float depth);

    AvatarIndexes _indexes;
    KSprite* _face = nullptr;
    KSprite* _top = nullptr;
    KSprite* _center = nullptr;
    KSprite* _bottom = nullptr;
};

}  // namespace Alpha
