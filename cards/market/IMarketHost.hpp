#pragma once

namespace Alpha {

// What the market uses of the gameplay scene's root: app/ installs it, and it answers as
// absent outside the gameplay scene (the market opened from the menu).
class IMarketHost {
public:
    virtual ~IMarketHost() = default;

    // Whether a gameplay root exists now.
    virtual bool InGame() const = 0;
    // Whether money for a rewarded video may be offered now (the root's rule: two turns
    // after the last one watched, and a video ready).
    virtual bool IsAbleToShowVungle() const = 0;
    // Records the turn a rewarded video was watched for money.
    virtual void SetLastVungleTurn(int turn) = 0;
    // Fades out the head-up display's own rewarded-video button.
    virtual void HideVungleButton() = 0;
    // Opens the pending card packs one after another.
    virtual void LoadCardsSplash() = 0;
    // Draws the head-up display's stars counter over the market (true) or back in its panel.
    virtual void RaiseStarsCounter(bool raised) = 0;

    // The installed host, or null; null also means no gameplay root.
    static IMarketHost* Installed() { return s_installed; }
    static void Install(IMarketHost* host) { s_installed = host; }

    // Whether the market offers its rewarded-video tile: only inside a game, by the root's rule.
    static bool VideoOffered() {
        const IMarketHost* host = InGameHost();
        return host != nullptr && host->IsAbleToShowVungle();
    }

    // The installed host when a gameplay root exists now, else null.
    static IMarketHost* InGameHost() {
        return s_installed != nullptr && s_installed->InGame() ? s_installed : nullptr;
    }

private:
    static inline IMarketHost* s_installed = nullptr;
};

}  // namespace Alpha
