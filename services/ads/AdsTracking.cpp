/*
 * Turns an asynchronous system request into one answer on the main thread. A reply, the time-out
 * and a refusal all end in Deliver, which lets the first through. They share one Request, kept
 * alive by whoever still holds it.
 */
#include "services/ads/AdsTracking.hpp"

#include "platform/engine/Application.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/native/JavaBridge.hpp"

#include <atomic>
#include <memory>
#include <string>

namespace Toolbox::Ads {
namespace {

struct Request {
    platform::WeakHandle<platform::Component> target;
    std::function<void(bool)> consented;
    // Set by the first reply, on whatever thread it comes.
    std::atomic<bool> answered{false};
    // Main thread only: the answer went out (reply or time-out).
    bool delivered = false;
};

void Deliver(const std::shared_ptr<Request>& request, bool consented) {
    // Setting `delivered` before the call keeps a late reply or time-out from answering again.
    if (request->delivered || !request->target) {
        return;
    }
    request->delivered = true;
    if (request->consented) {
        request->consented(consented);
    }
}

// Takes the pointer by value, so the request outlives the wait.
platform::Routine TimeOut(std::shared_ptr<Request> request) {
    co_await platform::WaitRealSeconds(AdsTracking::ReplyTimeoutSeconds);
    Deliver(request, false);
}

}  // namespace

void AdsTracking::GetConsentOption(platform::Component& mainTreadTarget, std::function<void(bool)> consented) {
    auto request = std::make_shared<Request>();
    request->target = &mainTreadTarget;
    request->consented = std::move(consented);
    const std::shared_ptr<platform::MainThreadQueue> mainThread = platform::JavaBridge::Instance().MainThread();
    const bool taken = platform::Engine::Get().Application().RequestAdvertisingIdentifierAsync(
        [request, mainThread](const std::string&, bool trackingEnabled, const std::string&) {
            // The exchange is atomic: of several replies on different threads, one sees false and
            // goes on.
            if (request->answered.exchange(true)) {
                return;
            }
            // The time-out doesn't set `answered`, so a late reply is still posted and stops in
            // Deliver.
            mainThread->Post([request, trackingEnabled] { Deliver(request, trackingEnabled); });
        });
    if (!taken) {
        Deliver(request, false);
        return;
    }
    mainTreadTarget.StartRoutine(TimeOut(request));
}

}  // namespace Toolbox::Ads
