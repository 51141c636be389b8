#pragma once

#include "game/root/SceneComponent.hpp"
#include "game/root/actions/ActionKitTarget.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/sprites/SpriteAnchor.hpp"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class SceneObject;
class SlicedSprite;
}  // namespace platform

namespace Alpha {

class KGUI;
class KText;

// A speech cloud: a nine-sliced sprite sized around a content control (normally a text),
// with a small "next" label in its corner. It pops in and shrinks away with elastic
// animations and keeps the game's touch input off while it animates, so a tap cannot skip
// what is not fully shown. The tutorial presenter builds one per step; the reputation hint
// builds the thin variant.
class TalkCloud : public SceneComponent {
public:
    using Callback = std::function<void()>;

    // Side and top slice borders and margins, as fractions of the sprite's width.
    static constexpr float BORDER = 0.4f;
    // The bottom slice border, and the bottom margin factor of a thin cloud.
    static constexpr float THIN_BORDER = 0.22f;
    static constexpr int ORDER = 3;
    // Room under the text for the "tap to continue" line, so that a last line of text
    // that runs under it stays readable.
    static constexpr float NEXT_LABEL_ROOM = 16.0f;
    static constexpr const char* NextLabelKey = "Tutorial.NextLabel";

    // A child "Cloud" of `parent` at `localPosition`, built around `content` (which moves
    // under the cloud's sprite). With `buildCollider` a press anywhere on the screen closes
    // it. It does not animate by itself.
    static TalkCloud& Create(platform::SceneObject& parent, KGUI& content, platform::Vector3 localPosition,
                             const std::string& atlas, const std::string& sprite, platform::Color cloudColor,
                             bool buildCollider, bool thin, platform::SpriteAnchor anchor);

    // Pops in over 0.5 s, then runs `callBack` (may be empty).
    void AnimateIn(Callback callBack);
    // Shrinks away over 0.4 s, waits `callBackDelay` seconds, runs `callBack` and removes
    // the cloud. Ignored, with its callback, once the cloud is closing.
    void Destroy(Callback callBack, float callBackDelay);

    // The sprite's bounds.
    platform::Vector2 Size() const;
    int Layer() const;
    // The cloud, its label and its content (through the content's own Layer).
    void SetLayer(int layer);

    bool IsDestroying() const { return _destroying; }
    platform::SlicedSprite* Sprite = nullptr;
    KGUI* Content = nullptr;
    KText* NextLabel = nullptr;

protected:
    void OnDestroy() override;

private:
    void Load(const std::string& atlas, const std::string& sprite, platform::Color cloudColor, bool buildCollider);
    void LoadNextLabel(float width);
    void BuildCollider();
    // Touch off while an animation of this cloud runs, on again when it ends or the cloud
    // goes (a cloud destroyed mid-animation with its scene must not leave touch off).
    void HoldTouch();
    void ReleaseTouch();

    std::shared_ptr<ActionSpriteTarget> _cloudTarget;
    bool _destroying = false;
    bool _thin = false;
    bool _holdingTouch = false;
    platform::SpriteAnchor _anchor = platform::SpriteAnchor::LowerLeft;
};

}  // namespace Alpha
