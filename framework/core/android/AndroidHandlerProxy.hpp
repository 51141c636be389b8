#pragma once

#include "framework/core/android/AndroidCallbackDelegate.hpp"
#include "framework/core/android/java_values.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/native/JavaProxy.hpp"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Ostra::Android {

template <class Values, class TAttachment>
class BasicAndroidHandlerProxy;

// A handler behind a Java completion interface that gets the proxy itself, and with it the
// caller's Attachment, before the values T... of onComplete. Written
// AndroidHandlerProxy<T1..Tn, TAttachment> (n from 0 to 7): the attachment's type comes last,
// so the one-argument constructor implements the family's interface for one value fewer
// than the type arguments ("...AndroidCallbackProxy2" for AndroidHandlerProxy<A, B, C>).
//
// As with the callback proxies, the handler runs on the main thread whatever thread Java
// calls on, and an empty handler drops the answer. The proxy must be owned by a
// std::shared_ptr (make it with std::make_shared), which the handed-over call keeps alive.
template <class... T, class TAttachment>
class BasicAndroidHandlerProxy<std::tuple<T...>, TAttachment>
    : public platform::JavaProxy,
      public std::enable_shared_from_this<BasicAndroidHandlerProxy<std::tuple<T...>, TAttachment>> {
    static_assert(sizeof...(T) <= 7, "the handler family passes at most seven values");

public:
    using Handler = std::function<void(BasicAndroidHandlerProxy& proxy, T... values)>;

    static std::string FamilyInterface() { return CallbackInterfacePrefix + std::to_string(sizeof...(T)); }

    BasicAndroidHandlerProxy(Handler handler, TAttachment attachment)
        : BasicAndroidHandlerProxy(FamilyInterface(), std::move(handler), std::move(attachment)) {}
    BasicAndroidHandlerProxy(std::string javaInterface, Handler handler, TAttachment attachment)
        : platform::JavaProxy(std::move(javaInterface)),
          Attachment(std::move(attachment)),
          _handler(std::move(handler)),
          _mainThread(platform::JavaBridge::Instance().MainThread()) {
        Implement("onComplete", sizeof...(T), [this](const std::vector<platform::JavaValue>& arguments) {
            OnComplete(arguments, std::index_sequence_for<T...>{});
            return platform::JavaValue();
        });
    }

    // The caller's value, carried with the proxy to the handler. Main thread only.
    TAttachment Attachment;

private:
    template <std::size_t... I>
    void OnComplete(const std::vector<platform::JavaValue>& arguments, std::index_sequence<I...>) {
        const auto mainThread = _mainThread.lock();
        if (!_handler || !mainThread) {
            return;
        }
        mainThread->Run([self = this->shared_from_this(), ... values = FromJava<T>(arguments[I])]() mutable {
            self->_handler(*self, std::move(values)...);
        });
    }

    Handler _handler;
    // Weak, as the callback proxies' (AndroidCallbackProxyBase.hpp): queued work holds the
    // proxy, so a strong reference back to the queue would be a cycle.
    std::weak_ptr<platform::MainThreadQueue> _mainThread;
};

namespace detail {

// Splits T1..Tn, TAttachment into the values' tuple and the attachment's type.
template <class... Ts>
struct SplitAttachment;

template <class TAttachment>
struct SplitAttachment<TAttachment> {
    using Values = std::tuple<>;
    using Attachment = TAttachment;
};

template <class First, class... Rest>
struct SplitAttachment<First, Rest...> {
    using Values = decltype(std::tuple_cat(std::declval<std::tuple<First>>(),
                                           std::declval<typename SplitAttachment<Rest...>::Values>()));
    using Attachment = typename SplitAttachment<Rest...>::Attachment;
};

}  // namespace detail

template <class... Ts>
using AndroidHandlerProxy = BasicAndroidHandlerProxy<typename detail::SplitAttachment<Ts...>::Values,
                                                     typename detail::SplitAttachment<Ts...>::Attachment>;

// The handler of AndroidHandlerProxy<Ts...>: the proxy, then the values.
template <class... Ts>
using AndroidHandlerDelegate = typename AndroidHandlerProxy<Ts...>::Handler;

}  // namespace Ostra::Android
