/*
 * Draws a progress bar as a background sprite with a clipped copy of the same sprite in front.
 * Value changes go through SetValue to UpdateBar, which turns the fraction into a clip width;
 * Boost drives the same path from a routine, one step a frame.
 */
#include "ui/controls/KProgressBar.hpp"

#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/ClippedSprite.hpp"

#include <algorithm>

namespace Alpha {
namespace {

constexpr int BoostFrames = 40;

// The callback is taken by value so that the coroutine keeps its own copy across frames. Each step
// is computed from start, so rounding does not pile up: from 0.2 with a boost of 0.4, step 10
// gives 0.3 and step 40 gives 0.6. A value set from elsewhere meanwhile is overwritten at the next
// step.
platform::Routine BoostRoutine(KProgressBar& bar, float boostValue, std::function<void()> callback) {
    const float start = bar.Value();
    const float end = start + boostValue;
    for (int k = 1; k <= BoostFrames; ++k) {
        // k * 0.025 is exactly 1 at the last step.
        bar.SetValue(start + (end - start) * static_cast<float>(k) * 0.025f);
        co_await platform::NextFrame();
    }
    if (callback) {
        callback();
    }
}

}  // namespace

void KProgressBar::Load(const std::string& collection, const std::string& sprite) {
    platform::SceneObject& child = platform::SceneObject::Create("Bar", &Object());
    child.SetLayer(Object().Layer());
    child.transform().SetLocalPosition({0.0f, 0.0f, -0.1f});
    _bar = &child.AddComponent<platform::ClippedSprite>();
    _bar->SetSortingOrder(_sortingOrder);
    _bar->SetSprite(LoadCollection(collection), sprite);
    // Called directly because SetValue only stores a value before loading; this draws the stored
    // one.
    UpdateBar();
    KSprite::Load(collection, sprite);
}

void KProgressBar::SetValue(float value) {
    _value = value;
    if (_isLoaded) {
        UpdateBar();
    }
}

void KProgressBar::UpdateBar() {
    if (_bar == nullptr) {
        return;
    }
    // Starts from the current rectangle to keep its origin. A value of 1.3 draws the full bar and
    // -0.2 draws none of it.
    platform::Rect clip = _bar->ClipRect();
    clip.width = std::min(std::max(_value, 0.0f), 1.0f);
    clip.height = 1.0f;
    _bar->SetClipRect(clip);
}

platform::Color KProgressBar::BarColor() const {
    return _bar != nullptr ? _bar->Color() : platform::Color::White();
}

// Before Load there is no bar and the colour is not remembered, so set it afterwards.
void KProgressBar::SetBarColor(platform::Color color) {
    if (_bar != nullptr) {
        _bar->SetColor(color);
    }
}

void KProgressBar::Boost(float boostValue, std::function<void()> callback) {
    StartRoutine(BoostRoutine(*this, boostValue, std::move(callback)));
}

void KProgressBar::SetSortingOrder(int order) {
    KSprite::SetSortingOrder(order);
    if (_bar != nullptr) {
        _bar->SetSortingOrder(order);
    }
}

void KProgressBar::SetLayer(int layer) {
    KSprite::SetLayer(layer);
    if (_bar != nullptr) {
        _bar->Object().SetLayer(layer);
    }
}

}  // namespace Alpha
