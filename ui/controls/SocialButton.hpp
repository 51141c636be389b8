#pragma once

#include "ui/controls/KSlicedButton.hpp"

namespace Alpha {

class UIWaitingIndicator;

// A square sliced button in the social network's blue (the share buttons): while Waiting,
// its caption gives way to a busy indicator and touches are refused.
class SocialButton : public KSlicedButton {
public:
    static constexpr float SIZE = 114.0f;

    // Owners set the atlas, sprite, font and text before and may set another size after.
    void Load() override;

    bool Waiting() const { return _waitingIndicator != nullptr; }
    void SetWaiting(bool waiting);
    UIWaitingIndicator* Indicator() const { return _waitingIndicator; }

private:
    UIWaitingIndicator* _waitingIndicator = nullptr;
};

}  // namespace Alpha
