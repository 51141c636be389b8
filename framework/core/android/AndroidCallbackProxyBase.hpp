#pragma once

#include "framework/core/android/AndroidCallbackDelegate.hpp"
#include "framework/core/android/java_values.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/native/JavaProxy.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ostra::Android {

// The base of the proxies that hand the Java side's answer to a delegate. Java may call a
// proxy on any of its threads; the delegate always runs on the engine's main thread, handed
// over through the bridge's main-thread queue (at once when the call itself comes from that
// queue's drain), so the callers' delegates may touch scene and game state. An empty delegate
// is accepted and the answer dropped.
//
// A proxy keeps its delegate, and what it captured, for as long as the bridge keeps the
// proxy for the Java side. Make proxies on the main thread.
template <class... T>
class AndroidCallbackProxyBase : public platform::JavaProxy {
    static_assert(sizeof...(T) <= 8, "the callback family passes at most eight values");

public:
    using platform::JavaProxy::Invoke;

protected:
    AndroidCallbackProxyBase(std::string javaInterface, AndroidCallbackDelegate<T...> callback)
        : platform::JavaProxy(std::move(javaInterface)),
          _callback(std::move(callback)),
          _mainThread(platform::JavaBridge::Instance().MainThread()) {}

    // Calls the delegate with the values on the main thread; nothing when it is empty.
    void Invoke(T... values) const {
        const auto mainThread = _mainThread.lock();
        if (!_callback || !mainThread) {
            return;
        }
        mainThread->Run([callback = _callback, ... values = std::move(values)]() mutable {
            callback(std::move(values)...);
        });
    }

    // Declares the Java interface's method `name` with one parameter per value, each
    // converted to its type (FromJava) and passed to Invoke.
    void ImplementWithInvoke(std::string name) {
        Implement(std::move(name), sizeof...(T), [this](const std::vector<platform::JavaValue>& arguments) {
            InvokeWith(arguments, std::index_sequence_for<T...>{});
            return platform::JavaValue();
        });
    }

private:
    template <std::size_t... I>
    void InvokeWith(const std::vector<platform::JavaValue>& arguments, std::index_sequence<I...>) const {
        Invoke(FromJava<T>(arguments[I])...);
    }

    AndroidCallbackDelegate<T...> _callback;
    // Weak: work waiting in the queue holds this proxy, and a strong reference back would
    // keep both alive for ever once the bridge that owns the queue is gone. With the queue
    // gone there is no main-thread drain left to run the answer.
    std::weak_ptr<platform::MainThreadQueue> _mainThread;
};

}  // namespace Ostra::Android
