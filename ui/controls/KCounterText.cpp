#include "ui/controls/KCounterText.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Time.hpp"

#include <string>

namespace Alpha {

void KCounterText::SetValue(std::int32_t value) {
    _actualValue = value;
    Show(value);
}

void KCounterText::ChangeValue(std::int32_t value) {
    _progress = 1.0f;
    _actualValue = value;
    _startedValue = _currentValue;
}

void KCounterText::Update() {
    if (_progress <= 0.0f) {
        return;
    }
    _progress -= 2.0f * platform::Engine::Get().Time().DeltaTime();
    if (_progress > 0.0f) {
        // In 64 bits: the ends may lie the whole int range apart. The step is truncated
        // toward zero, so every shown value lies between the ends.
        const std::int64_t span = static_cast<std::int64_t>(_actualValue) - _startedValue;
        const auto step = static_cast<std::int64_t>(static_cast<double>(1.0f - _progress) * static_cast<double>(span));
        Show(static_cast<std::int32_t>(_startedValue + step));
    } else {
        Show(_actualValue);
    }
}

void KCounterText::Show(std::int32_t value) {
    _currentValue = value;
    SetText(Formatter ? Formatter(value) : std::to_string(value));
}

}  // namespace Alpha
