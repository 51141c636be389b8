#pragma once

#include "services/analytics/HireTarget.hpp"
#include "ui/controls/KSlicedButton.hpp"

#include <string>

namespace Alpha {

class KSprite;

// The region management's hire button: security for the home region, a mayor elsewhere, an
// icon and a caption on a button in the target's colour.
class HireButton : public KSlicedButton {
public:
    static constexpr float HEIGHT = 91.0f;

    // Raises NotImplementedError: the button needs its target.
    void Load() override;
    void Load(HireTarget target);
    // The caption, with the button sized to it again.
    void UpdateText(const std::string& text);

    Alpha::HireTarget HireTarget() const { return _target; }
    KSprite* Icon() const { return _icon; }

private:
    void Fit();

    KSprite* _icon = nullptr;
    Alpha::HireTarget _target = HireTarget::Mayor;
};

}  // namespace Alpha
