#pragma once

namespace platform {
class Resources;
}

namespace Alpha {

// Registers the consent dialog's scene asset (GDPRDialog::ASSET_PATH): a white plate with a
// shield, the consent text, the privacy-policy and terms-of-use links, the options and
// accept buttons, and a second plate that explains the player's options with a confirm
// button.
void RegisterGDPRAsset(platform::Resources& resources);

}  // namespace Alpha
