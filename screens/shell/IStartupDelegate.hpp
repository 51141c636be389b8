#pragma once

namespace Alpha {

// What the loading screen asks of the application delegate: the framework host builder,
// made once before anything else, and the main start-up, run once with the ad-tracking
// answer after the player's consent is on record.
class IStartupDelegate {
public:
    virtual ~IStartupDelegate() = default;
    virtual void CreateHost() = 0;
    virtual void InitAndRun(bool adsTrackingConsented) = 0;
};

}  // namespace Alpha
