#pragma once

#include "platform/services/Clock.h"
#include "platform/services/Timer.h"
#include "platform/services/WorkerThread.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace platform {

// Work that runs on a worker thread while the main thread polls for its end at a fixed period
// through the clock; a poll that falls due during a modal run waits for the run to end, as every
// timer does. The first poll after the work has returned hands its result to `deliver` on the main
// thread, once, and stops polling. Destroying the job stops the poll and joins the thread; a result
// not yet delivered is then dropped. `deliver` may destroy the job.
template <class Result> class PolledJob {
public:
    using Work = std::function<Result()>;
    using Deliver = std::function<void(Result)>;

    PolledJob(Clock& clock, double period, Work work, Deliver deliver)
        : state_(std::make_shared<State>()), deliver_(std::move(deliver))
    {
        worker_ =
            std::make_unique<WorkerThread>([state = state_, work = std::move(work)] { state->result.emplace(work()); });
        timer_ = Timer::scheduled(clock, period, true, [this] { poll(); });
    }

    ~PolledJob()
    {
        timer_->invalidate();
        worker_->join();
    }

    PolledJob(const PolledJob&) = delete;
    PolledJob& operator=(const PolledJob&) = delete;

    // The work has returned (its result may still wait for the next poll).
    bool isFinished() const { return worker_->isFinished(); }
    // Waits for the work to return; the result still comes with the next poll.
    void join() { worker_->join(); }

private:
    // The result lives apart from the job so that the worker never writes into a destroyed one.
    struct State {
        std::optional<Result> result;
    };

    void poll()
    {
        if (!worker_->isFinished())
            return;
        timer_->invalidate();
        worker_->join();
        Result result = std::move(*state_->result);
        state_->result.reset();
        // Last: the receiver may destroy this job.
        Deliver deliver = std::move(deliver_);
        deliver(std::move(result));
    }

    std::shared_ptr<State> state_;
    Deliver deliver_;
    std::unique_ptr<WorkerThread> worker_;
    std::shared_ptr<Timer> timer_;
};

} // namespace platform
