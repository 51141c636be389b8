#pragma once

#include "framework/core/IRoutine.hpp"

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>

namespace Ostra {

// A stepping routine written as a coroutine: every co_yield ends a step. A step yields
// nullptr (nothing), one of the engine's waits (platform::WaitSeconds(1.0f)) or a nested
// routine (another StepRoutine, or any IRoutine). An exception inside a step passes to the
// caller of that MoveNext and ends the routine. It cannot be rewound: Reset raises
// NotSupportedError.
//
//     StepRoutine Sync() { co_yield nullptr; co_yield Upload(); co_yield platform::WaitSeconds(1.0f); }
class StepRoutine final : public IRoutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineYield current;
        std::exception_ptr error;

        StepRoutine get_return_object() { return StepRoutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        std::suspend_always yield_value(std::nullptr_t) {
            current = std::monostate{};
            return {};
        }
        std::suspend_always yield_value(platform::RoutineAwaiter wait) {
            current = std::move(wait);
            return {};
        }
        std::suspend_always yield_value(std::shared_ptr<IRoutine> nested) {
            current = std::move(nested);
            return {};
        }
        std::suspend_always yield_value(StepRoutine&& nested);
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    StepRoutine(StepRoutine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    StepRoutine& operator=(StepRoutine&& other) noexcept;
    StepRoutine(const StepRoutine&) = delete;
    StepRoutine& operator=(const StepRoutine&) = delete;
    ~StepRoutine() override;

    bool MoveNext() override;
    RoutineYield Current() const override;
    void Reset() override;

private:
    explicit StepRoutine(Handle handle) : _handle(handle) {}

    Handle _handle;
};

inline std::suspend_always StepRoutine::promise_type::yield_value(StepRoutine&& nested) {
    current = std::make_shared<StepRoutine>(std::move(nested));
    return {};
}

}  // namespace Ostra
