#pragma once

#include "framework/core/OstraFoundation.hpp"

#include <memory>

namespace Ostra {

// The shape every native service shares: the facade `Service` (static operations over
// protected virtual ...Impl operations) derives from NativeService<Service, Platform>, where
// Platform is the variant this platform makes (an _Android one that calls the Java library,
// or a _Dummy one). The first use of Instance() passes the framework's start guard
// (OstraFoundation::AssertStarted: InvalidOperationError until the framework has started,
// and nothing made, so the next use tries again), then makes the variant and keeps it for
// the run. Main thread only.
template <class Service, class Platform>
class NativeService {
public:
    virtual ~NativeService() = default;

    // Forgets the implementation, so that the next use guards and makes it again (tests).
    static void ResetInstance() { Slot().reset(); }

protected:
    NativeService() = default;

    static Service& Instance() {
        std::unique_ptr<Service>& slot = Slot();
        if (!slot) {
            OstraFoundation::AssertStarted();
            slot = std::make_unique<Platform>();
        }
        return *slot;
    }

private:
    static std::unique_ptr<Service>& Slot() {
        static std::unique_ptr<Service> instance;
        return instance;
    }
};

}  // namespace Ostra
