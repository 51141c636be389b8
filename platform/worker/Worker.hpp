#pragma once

#include "platform/io/errors.hpp"
#include "platform/worker/WorkerDelivery.hpp"

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

namespace platform {

// Runs one job off the main thread and hands its result back to the frame loop, which polls
// it once per frame (the battle AI's search). The job works on data it owns (copies, not
// pointers into the scene) and should return soon after its stop token is signalled: the
// thread is always joined, by Poll once the job is done, by Cancel, and by the destructor,
// which drops a result nobody took. Run, Poll and Cancel belong to one thread (the main one).
template <class T>
class Worker {
public:
    using Job = std::function<T(std::stop_token)>;

    Worker() = default;
    ~Worker() { Cancel(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Starts `job` on a thread of its own. Raises InvalidOperationError while an earlier job
    // is still running; the result of a finished one that was never polled is dropped.
    void Run(Job job) {
        if (IsRunning()) {
            throw InvalidOperationError("A worker job is still running.");
        }
        Cancel();
        auto shared = std::make_shared<Shared>();
        _shared = shared;
        _waitOnPoll = DeliveryOfNewJobs() == WorkerDelivery::FirstPoll;
        _thread = std::jthread([shared, job = std::move(job)](std::stop_token stop) {
            std::optional<T> result;
            std::exception_ptr error;
            try {
                result.emplace(job(stop));
            } catch (...) {
                error = std::current_exception();
            }
            {
                const std::lock_guard lock(shared->mutex);
                shared->result = std::move(result);
                shared->error = error;
                shared->done = true;
            }
            shared->finished.notify_all();
        });
    }

    // A job has been started and has not finished yet.
    bool IsRunning() const {
        if (!_shared) {
            return false;
        }
        const std::lock_guard lock(_shared->mutex);
        return !_shared->done;
    }

    // The job's result, once, when it has finished; empty while it runs or when no job is
    // pending (with FirstPoll delivery, the first Poll waits for it). A job that threw
    // rethrows its exception here, on the polling thread.
    std::optional<T> Poll() {
        if (!_shared) {
            return std::nullopt;
        }
        std::optional<T> result;
        std::exception_ptr error;
        {
            std::unique_lock lock(_shared->mutex);
            if (std::exchange(_waitOnPoll, false)) {
                _shared->finished.wait(lock, [this] { return _shared->done; });
            }
            if (!_shared->done) {
                return std::nullopt;
            }
            result = std::move(_shared->result);
            error = _shared->error;
        }
        Cancel();
        if (error) {
            std::rethrow_exception(error);
        }
        return result;
    }

    // Signals the job's stop token, waits for its thread and drops its result.
    void Cancel() {
        if (_thread.joinable()) {
            _thread.request_stop();
            _thread.join();
        }
        _shared.reset();
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        std::optional<T> result;
        std::exception_ptr error;
    };

    std::shared_ptr<Shared> _shared;
    bool _waitOnPoll = false;
    std::jthread _thread;
};

}  // namespace platform
