#pragma once

#include "framework/core/OstraFoundation.hpp"
#include "framework/core/dialogs/AlertDialog.hpp"
#include "framework/core/dialogs/RateDialog.hpp"
#include "framework/core/notifications/LocalNotifications.hpp"
#include "framework/core/sharing/Sharing.hpp"
#include "framework/core/toasts/ToastsManager.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/native/JavaCall.hpp"
#include "tests/framework/core/FrameworkFixture.hpp"

#include <string>
#include <vector>

namespace Ostra::testing {

// The framework fixture with every native service forgotten before and after, and helpers
// to start the framework and read the bridge's call log as text.
class NativeServicesFixture : public FrameworkFixture {
protected:
    NativeServicesFixture() { ResetServices(); }
    ~NativeServicesFixture() override { ResetServices(); }

    static void ResetServices() {
        LocalNotifications::ResetInstance();
        Sharing::ResetInstance();
        NativeDialogs::AlertDialog::ResetInstance();
        NativeDialogs::RateDialog::ResetInstance();
        NativeToasts::ToastsManager::ResetInstance();
    }

    // Builds and runs a host without plug-ins; the start guard passes from then on. The log
    // of the start's own Java calls is cleared.
    static void StartFramework() {
        OstraFoundation::CreateHost().BuildAndRun();
        platform::JavaBridge::Instance().ClearCallLog();
    }

    // The calls made since the last clear, as "class.method(arguments)", and clears them.
    static std::vector<std::string> TakeCalls() {
        platform::JavaBridge& bridge = platform::JavaBridge::Instance();
        std::vector<std::string> calls;
        for (const platform::JavaCall& call : bridge.CallLog()) {
            calls.push_back(call.ToString());
        }
        bridge.ClearCallLog();
        return calls;
    }

    static void Drain() { platform::JavaBridge::Instance().MainThread()->Drain(); }
};

}  // namespace Ostra::testing
