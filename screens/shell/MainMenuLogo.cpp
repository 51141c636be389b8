/*
 * Places the logo's two moving parts from a single number, which SetValue applies directly and
 * ActionValueTo changes over time by calling SetValue on each update.
 */
#include "screens/shell/MainMenuLogo.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "ui/controls/KSprite.hpp"

#include <algorithm>

namespace Alpha {
namespace {

float Lerp(float from, float to, float v) {
    return from + (to - from) * std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void MainMenuLogo::ActionValueTo::Start(IActionTarget& target) {
    ActionInterval::Start(target);
    // Read at the start rather than at creation, so an action begun at 0.2 toward 1 passes 0.6
    // halfway.
    _start = _logo->Value();
}

void MainMenuLogo::ActionValueTo::Update(float f) {
    _logo->SetValue(_start + (_end - _start) * f);
}

void MainMenuLogo::Awake() {
    _name = Object().GetComponent<KSprite>();
    _fist = Object().FindChild("Fist");
    _version = Object().FindChild("Version");
    if (_name == nullptr || _fist == nullptr || _version == nullptr) {
        platform::Log::Error("Main menu logo: the asset lacks its lettering, 'Fist' or 'Version'");
    }
    SetValue(0.0f);
}

// Only the positions are clamped; Value returns the number as given. At 0.5 the fist is at y = 195
// and the ribbon at y = 11. A missing part is skipped.
void MainMenuLogo::SetValue(float value) {
    _value = value;
    if (_fist != nullptr) {
        _fist->transform().SetLocalPosition({8.0f, Lerp(180.0f, 210.0f, value), 0.4f});
    }
    if (_version != nullptr) {
        _version->transform().SetLocalPosition({-72.0f, Lerp(-110.0f, 132.0f, value), 0.2f});
    }
}

platform::Vector2 MainMenuLogo::Size() const {
    return _name != nullptr ? _name->Size() : platform::Vector2{};
}

std::shared_ptr<ActionInterval> MainMenuLogo::CreateActionValueTo(float value, float duration) {
    return std::make_shared<ActionValueTo>(*this, value, duration);
}

}  // namespace Alpha
