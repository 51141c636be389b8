#pragma once

#include "ui/controls/KText.hpp"

#include <cstdint>
#include <functional>

namespace Alpha {

// A text that shows an integer and counts from the shown value to a new one in half a
// second, through Formatter when one is set (money, for example).
class KCounterText : public KText {
public:
    std::function<std::string(std::int32_t)> Formatter;

    // The target value.
    std::int32_t Value() const { return _actualValue; }
    // The value on the screen now: the target once a count is over.
    std::int32_t ShownValue() const { return _currentValue; }
    // Shows the value at once; a count under way goes on from its starting value.
    void SetValue(std::int32_t value);
    // Counts from the value shown now to `value`.
    void ChangeValue(std::int32_t value);

protected:
    void Update() override;

private:
    void Show(std::int32_t value);

    std::int32_t _actualValue = 0;
    std::int32_t _currentValue = 0;
    std::int32_t _startedValue = 0;
    // 1 when a count starts, 0 or less once it is over.
    float _progress = 0.0f;
};

}  // namespace Alpha
