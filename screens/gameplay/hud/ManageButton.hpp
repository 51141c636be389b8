#pragma once

#include "ui/controls/ContextButton.hpp"

#include <functional>
#include <memory>
#include <optional>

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
    void MoveLabelTo(platform::Vector3 position);

    platform::Color _originalColor;
    // The caption's place beside the icon, kept while it stands alone as the screen's caption.
    std::optional<platform::Vector3> _labelButtonPos;
    std::shared_ptr<IActionTarget> _backTarget;
};

}  // namespace Alpha
