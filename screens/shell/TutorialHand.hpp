#pragma once

#include "platform/engine/Vector3.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "ui/controls/KSprite.hpp"

#include <vector>

namespace Alpha {

// The pointing hand of the tutorial: one at a time on a root object "Hand" (not under the
// tutorial presenter, so it stays where it was put when the presenter moves on or closes).
// It bobs over a target or glides from one point to another to show a drag. A finite
// animation leaves the hand invisible, still registered, until the next ShowHand or
// DestroyHand.
class TutorialHand : public KSprite {
public:
    static constexpr const char* ObjectName = "Hand";
    static constexpr const char* SpriteName = "Hand";
    static constexpr int Order = 2;

    // The bobbing hand over `position` (its z replaced by -5): `count` bobs, or without end
    // below 1; `flip` mirrors it vertically and reverses the bob. The hand on screen, if
    // any, shrinks away first.
    static void ShowHand(platform::Vector3 position, int count, bool flip);
    // The gliding hand from `from` to `to`, `count` passes or without end below 1.
    static void ShowHand(platform::Vector3 from, platform::Vector3 to, int count, bool flip);
    // Shrinks the hand on screen away, if any.
    static void DestroyHand();
    // The registered hand, or null.
    static TutorialHand* Instance() { return s_instance.Get(); }
    // Hides the hand on screen while a full-screen view lies over what it points at (it is
    // drawn over every scene sprite), and brings it back, still bobbing, when the view goes.
    static void SetCovered(bool covered);

    // Where the hand points, in its parent's space: the bob's rest position, or the
    // glide's start and end.
    const std::vector<platform::Vector3>& Points() const { return _points; }

    // Unregisters the hand; destroys it at once, or after shrinking to nothing in 0.5 s.
    void Destroy(bool animate);

    void Load(platform::Vector3 position, int count, bool flip);
    void Load(platform::Vector3 from, platform::Vector3 to, int count, bool flip);
    // Refused: a hand needs its target.
    void Load() override;
    using KSprite::Load;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static TutorialHand& Create();
    void LoadSprite(bool flip);

    static inline platform::WeakHandle<TutorialHand> s_instance;

    std::vector<platform::Vector3> _points;
};

}  // namespace Alpha
