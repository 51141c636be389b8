#pragma once

#include "ui/controls/ContextButton.hpp"

#include <functional>
#include <memory>

namespace Alpha {


class IActionTarget;

// The audience screen's button that opens the region's management. It turns into the
// screen's caption while the management is open (ToLabel: moved up, its back faded away, the
// caption in black) and back into a button afterwards (ToButton).
class ManageButton : public ContextButton {
public:
    static constexpr platform::Vector3 BUTTON_POS{0.0f, -280.0f, -1.0f};
    static constexpr platform::Vector3 LABEL_POS{0.0f, 375.0f, -2.0f};
    using Callback = std::function<void()>;

    void Load(const std::string& iconName, const std::string& labelKey);
    using ContextButton::Load;

    // Disabled at once; callback when the back has faded.
    void ToLabel(Callback callback = {});
    // Enabled again, and callback, when the back is back.
    void ToButton(Callback callback = {});

protected:
    void OnDestroy() override;

private:
    platform::Color _originalColor;
    std::shared_ptr<IActionTarget> _backTarget;
};

}  // namespace Alpha
