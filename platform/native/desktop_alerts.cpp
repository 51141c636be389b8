/*
 * Answers alert dialogs and toasts without drawing anything: both are written to the log, and what
 * the desktop adds on top is kept in shared state. An alert reads the preset result during the
 * call and posts it to the callback through the main-thread queue, while toasts collect their
 * texts for a later query. The method lambdas hold that state by shared pointer, so it outlives
 * the maker functions that create it.
 */
#include "platform/native/desktop_service_classes.hpp"

#include "platform/io/Log.hpp"
#include "platform/native/JavaProxy.hpp"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace platform {

namespace {

// The buttons of "show" by their int, as the framework numbers them.
const char* ButtonsName(std::int32_t buttons) {
    // The value is used for the log text alone, so an unlisted number changes nothing about the
    // answer.
    switch (buttons) {
        case 0: return "OK";
        case 1: return "OK, Cancel";
        case 2: return "Yes, No";
        case 3: return "Yes, No, Cancel";
        default: return "unknown buttons";
    }
}

constexpr std::int32_t ResultOk = 1;

}  // namespace

JavaClassDefinition DesktopAlertDialogClass(const std::shared_ptr<MainThreadQueue>& mainThread) {
    // Made anew for each definition, so two bridges do not see each other's preset result. It is
    // atomic because "show" and "setDesktopResult" may run on different threads.
    auto result = std::make_shared<std::atomic<std::int32_t>>(ResultOk);
    JavaClassDefinition alert("org.ostra.foundation.dialogs.AlertDialog");
    alert
        .Method("show",
                [mainThread, result](const std::vector<JavaValue>& arguments) {
                    const std::int32_t buttons = arguments.at(2).AsInt();
                    // Read once, so the logged and the delivered answer agree even if the preset
                    // changes before the queue is drained.
                    const std::int32_t answer = result->load();
                    Log::Info("Alert dialog '" + StringOrEmpty(arguments.at(0)) + "': " +
                              StringOrEmpty(arguments.at(1)) + " [" + ButtonsName(buttons) + "] answers " +
                              std::to_string(answer));
                    if (!arguments.at(3).IsNull()) {
                        // The captured shared pointer keeps the callback alive until the drain.
                        // With a null callback nothing is posted and the dialog is only logged.
                        mainThread->Post([proxy = arguments.at(3).AsProxy(), answer] {
                            proxy->Invoke("onResult", {JavaValue(answer)});
                        });
                    }
                    return JavaValue();
                })
        .Method("setDesktopResult", [result](const std::vector<JavaValue>& arguments) {
            result->store(arguments.at(0).AsInt());
            return JavaValue();
        });
    return alert;
}

JavaClassDefinition DesktopToastsManagerClass() {
    struct Shown {
        std::mutex mutex;
        JavaValue::StringArray texts;
    };
    auto shown = std::make_shared<Shown>();
    JavaClassDefinition toasts("org.ostra.foundation.toasts.ToastsManager");
    toasts
        .Method("showText",
                [shown](const std::vector<JavaValue>& arguments) {
                    const std::string text = StringOrEmpty(arguments.at(0));
                    Log::Info("Toast: " + text);
                    // Taken after the logging, so the lock covers just the list.
                    std::lock_guard lock(shown->mutex);
                    shown->texts.push_back(text);
                    return JavaValue();
                })
        .Method("shownTexts", [shown](const std::vector<JavaValue>&) {
            std::lock_guard lock(shown->mutex);
            // The returned value holds its own copy of the list, made while the lock is still
            // held; later toasts do not alter it.
            return JavaValue(shown->texts);
        });
    return toasts;
}

}  // namespace platform
