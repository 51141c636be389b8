#pragma once

namespace Alpha {

// What the market uses of the gameplay scene's root: app/ installs it, and it answers as
// absent outside the gameplay scene (the market opened from the menu).
class IMarketHost {
public:
    virtual ~IMarketHost() = default;

    // Whether a gameplay root exists now.
    virtual bool InGame() const = 0;
    // The turn a rewarded video was last watched for money.
    virtual int LastVungleTurn() const = 0;
    virtual void SetLastVungleTurn(int turn) = 0;
    // Fades out the head-up display's own rewarded-video button.
    virtual void HideVungleButton() = 0;
    // Opens the pending card packs one after another.
    virtual void LoadCardsSplash() = 0;

    // The installed host, or null; null also means no gameplay root.
    static IMarketHost* Installed() { return s_installed; }
    static void Install(IMarketHost* host) { s_installed = host; }

    // The installed host when a gameplay root exists now, else null.
    static IMarketHost* InGameHost() {
        return s_installed != nullptr && s_installed->InGame() ? s_installed : nullptr;
    }

private:
    static inline IMarketHost* s_installed = nullptr;
};

}  // namespace Alpha
