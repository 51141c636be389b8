/*
 * Builds a centred row of sprites and gives each an endless hop, started a little later than its
 * left neighbour's. Awake fetches the picture and Start builds the dots. Colour and sorting order
 * are kept in fields and the layer on the object itself, so values set before Start are picked up
 * when the dots are made, and later ones are passed on to the existing dots. The action targets in
 * _dots are the handle for both recolouring the dots and stopping their actions.
 */
#include "ui/controls/UIWaitingIndicator.hpp"

#include "game/root/actions/ActionBy.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionRepeatForever.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/SpriteRenderer.hpp"

namespace Alpha {

UIWaitingIndicator& UIWaitingIndicator::Create(platform::SceneObject* owner) {
    platform::SceneObject& object = owner != nullptr ? *owner : platform::SceneObject::Create("WaitingIndicator");
    return object.AddComponent<UIWaitingIndicator>();
}

void UIWaitingIndicator::Awake() {
    _dotSprite = platform::Engine::Get().Resources().Load<platform::SpriteCollection>(DotResource);
    // A missing collection and a collection without the sprite end the same way: an error in the
    // log and a null _dotSprite.
    if (_dotSprite == nullptr || !_dotSprite->HasSprite(DotResource)) {
        platform::Log::Error("Can't load dot sprite");
        _dotSprite = nullptr;
        return;
    }
    // Centred, one texel to one unit: a dot is as large in the world as in its picture.
    platform::SpriteDefinition& dot = _dotSprite->MutableDefinition(_dotSprite->GetSpriteIdByName(DotResource));
    dot.pivot = {0.5f, 0.5f};
    dot.size = {static_cast<float>(dot.cell.width), static_cast<float>(dot.cell.height)};
}

void UIWaitingIndicator::Start() {
    if (DotsCount < 1) {
        DotsCount = 3;
    }
    // Centres the row on the object: three dots stand at x -22, 0 and 22.
    float x = -Spacing * static_cast<float>(DotsCount - 1) / 2.0f;
    // Single-precision sums, as the timing relies on: the tenth dot's delay is already
    // above 1 and its trailing delay the shortest one.
    float d = 0.1f;
    for (int i = 0; i < DotsCount; ++i) {
        platform::SceneObject& object = platform::SceneObject::Create("dot");
        auto& renderer = object.AddComponent<platform::SpriteRenderer>();
        renderer.SetSprite(_dotSprite, DotResource);
        renderer.SetColor(_color);
        renderer.SetSortingOrder(_sortingOrder);
        object.SetLayer(LayerId());
        // Parented before scale and position are set, as both are meant relative to the indicator.
        object.SetParent(&Object(), false);
        object.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        object.transform().SetLocalPosition({x, 0.0f, 0.0f});
        auto target = std::make_shared<ActionSpriteRendererTarget>(renderer, true);
        // One round is wait d, rise 0.3 s, fall 0.5 s, wait 1 - d. The two waits add up to 1 s, so
        // the first dot (0.1 and 0.9) and the third (0.3 and 0.7) both take 1.8 s and keep their
        // distance in time round after round. Rise and fall are relative moves of equal height, so
        // a dot ends each round where it began and does not drift.
        target->RunAction(std::make_shared<ActionRepeatForever>(std::make_unique<ActionSequence>(
            std::make_unique<ActionDelay>(d),
            std::make_unique<ActionEaseBackOut>(std::make_unique<ActionPositionBy>(platform::Vector3{0, HopHeight, 0}, 0.3f),
                                                1.70158f),
            std::make_unique<ActionEaseBounceOut>(
                std::make_unique<ActionPositionBy>(platform::Vector3{0, -HopHeight, 0}, 0.5f)),
            std::make_unique<ActionDelay>(1.0f - d))));
        _dots.push_back(std::move(target));
        x += Spacing;
        // Changing this step alters the lag between neighbours, not the length of a round.
        d += 0.1f;
    }
}

void UIWaitingIndicator::OnDestroy() {
    // The dots (children) are already gone; their actions are stopped by target all the same.
    for (const auto& dot : _dots) {
        dot->StopAllActions();
    }
}

// Before Start the list is empty and only the field changes; Start then gives the stored colour to
// the new dots.
void UIWaitingIndicator::SetColor(platform::Color color) {
    _color = color;
    for (const auto& dot : _dots) {
        // The action target can outlive its renderer, so the pointer is checked before use.
        if (platform::SpriteRenderer* renderer = dot->Target()) {
            renderer->SetColor(color);
        }
    }
}

void UIWaitingIndicator::SetSortingOrder(int order) {
    _sortingOrder = order;
    for (const auto& dot : _dots) {
        if (platform::SpriteRenderer* renderer = dot->Target()) {
            renderer->SetSortingOrder(order);
        }
    }
}

int UIWaitingIndicator::LayerId() const {
    return Object().Layer();
}

// The dots are objects of their own, so the layer is set on each of them as well as on the
// indicator.
void UIWaitingIndicator::SetLayerId(int layer) {
    Object().SetLayer(layer);
    for (const auto& dot : _dots) {
        if (platform::SpriteRenderer* renderer = dot->Target()) {
            renderer->Object().SetLayer(layer);
        }
    }
}

}  // namespace Alpha
