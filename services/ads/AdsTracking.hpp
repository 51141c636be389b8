#pragma once

#include <functional>

namespace platform {
class Component;
}

namespace Toolbox::Ads {

// Asks the operating system whether the user allows ad tracking, once per run from the
// loading screen, and answers on the main thread: the reply is handed over through the
// native bridge's main-thread queue (drained by the foundation once per frame), so it
// arrives in a later frame. The first reply counts; later ones are ignored. With no reply
// after ReplyTimeoutSeconds of real time the answer is false, so the start-up always goes
// on. A platform that refuses the request (the desktop) answers false inside the call.
// Nothing is delivered once `mainTreadTarget` is destroyed.
class AdsTracking {
public:
    static constexpr float ReplyTimeoutSeconds = 10.0f;

    static void GetConsentOption(platform::Component& mainTreadTarget, std::function<void(bool)> consented);
};

}  // namespace Toolbox::Ads
