/*
 * Answers a script's questions by asking the object for the toolkit component that knows, and
 * gives none when there is no such component. The readers share no state, so they can be called in
 * any order; where several components could answer, the order of the tests decides.
 */
#include "app/control_state.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/SpriteDefinition.hpp"
#include "ui/controls/Counter.hpp"
#include "ui/controls/KButton.hpp"
#include "ui/controls/KCounterText.hpp"
#include "ui/controls/KProgressBar.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/SimpleCounter.hpp"

#include <charconv>

namespace app {

std::optional<bool> ButtonEnabled(const platform::SceneObject& object) {
    const auto* button = object.GetComponent<Alpha::KButton>();
    if (button == nullptr) {
        return std::nullopt;
    }
    return !(button->State() == Alpha::KButton::States::Disabled());
}

std::optional<std::string> ShownSprite(const platform::SceneObject& object) {
    const auto* sprite = object.GetComponent<platform::BaseSprite>();
    // The collection and the id are checked before the current sprite is dereferenced. A sprite
    // that fails either check does not end the search: the control's own sprite name is tried
    // next.
    if (sprite != nullptr && sprite->Collection() && sprite->SpriteId() != platform::SpriteCollection::MissingSpriteId) {
        return sprite->CurrentSprite()->name;
    }
    if (const auto* control = object.GetComponent<Alpha::KSprite>()) {
        return control->SpriteName();
    }
    return std::nullopt;
}

namespace {

ShownNumber Counting(const Alpha::KCounterText& text) {
    ShownNumber number{static_cast<double>(text.ShownValue()), std::nullopt};
    // A text showing 120 on its way to 200 gives 120 counting to 200; once it shows 200 the target
    // is left empty, which is how a script tells that it rests.
    if (text.ShownValue() != text.Value()) {
        number.countingTo = static_cast<double>(text.Value());
    }
    return number;
}

}  // namespace

std::optional<ShownNumber> ShownValue(const platform::SceneObject& object) {
    if (const auto* bar = object.GetComponent<Alpha::KProgressBar>()) {
        return ShownNumber{static_cast<double>(bar->Value()), std::nullopt};
    }
    if (const auto* text = object.GetComponent<Alpha::KCounterText>()) {
        return Counting(*text);
    }
    if (const auto* counter = object.GetComponent<Alpha::Counter>(); counter != nullptr && counter->Text() != nullptr) {
        return Counting(*counter->Text());
    }
    if (const auto* badge = object.GetComponent<Alpha::SimpleCounter>(); badge != nullptr && badge->Counter() != nullptr) {
        const std::string& text = badge->Counter()->Text();
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number: "12" gives 12, but "12/20" stops at the slash and gives
        // none, as does an empty text.
        if (error == std::errc() && end == text.data() + text.size()) {
            return ShownNumber{value, std::nullopt};
        }
    }
    return std::nullopt;
}

}  // namespace app
