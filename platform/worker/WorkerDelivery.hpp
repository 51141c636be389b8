#pragma once

namespace platform {

// When a worker job's result reaches the frame loop. AsReady: at the first Poll that finds
// the job done, wherever the thread's timing puts that (a window's real time). FirstPoll:
// the first Poll after Run waits for the job, so that the result arrives on the same frame
// every run, whatever the machine's load (fixed-step runs).
enum class WorkerDelivery { AsReady, FirstPoll };

// The delivery of the jobs that workers start from now on: AsReady unless the composition
// root chose FirstPoll for a fixed-step run. Main thread.
inline WorkerDelivery& DeliveryOfNewJobs() {
    static WorkerDelivery delivery = WorkerDelivery::AsReady;
    return delivery;
}

}  // namespace platform
