#pragma once

#include "game/root/SceneComponent.hpp"
#include "game/root/actions/ActionRendererTarget.hpp"
#include "platform/engine/Color.hpp"

#include <memory>
#include <vector>

namespace platform {
class SceneObject;
class SpriteCollection;
}  // namespace platform

namespace Alpha {

// A row of dots that hop one after another while something loads or waits for an answer:
// the social button's login and the market's waiting page. The owner creates it, sets its
// layer, colour and order, and destroys it (with its object) when the wait is over.
class UIWaitingIndicator : public SceneComponent {
public:
    static constexpr const char* DotResource = "dot";
    // Units between neighbouring dots, and the height of a hop.
    static constexpr float Spacing = 22.0f;
    static constexpr float HopHeight = 15.0f;

    // Below 1 it becomes 3 when the dots are built.
    int DotsCount = 3;

    // On `owner`, or on a new object "WaitingIndicator" when none is given.
    static UIWaitingIndicator& Create(platform::SceneObject* owner = nullptr);

    platform::Color Color() const { return _color; }
    void SetColor(platform::Color color);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    int LayerId() const;
    void SetLayerId(int layer);

    const std::vector<std::shared_ptr<ActionSpriteRendererTarget>>& Dots() const { return _dots; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<platform::SpriteCollection> _dotSprite;
    std::vector<std::shared_ptr<ActionSpriteRendererTarget>> _dots;
    platform::Color _color = platform::Color::White();
    int _sortingOrder = 0;
};

}  // namespace Alpha
