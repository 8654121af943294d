/*
 * Tests PolledJob, which runs work on another thread and hands the result to a receiver at the
 * first clock poll, at its period, after the work returns. ManualClock makes the polls happen
 * exactly at the advanced times. Gate holds the work until the test opens it, so a test can check
 * states while the work is still running.
 */
#include "platform/services/PolledJob.h"
#include "platform/ui/Application.h"

#include <QString>
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

using namespace platform;

namespace {

// Work that returns only once the test opens the gate.
class Gate {
public:
    // Sets the flag under the lock and notifies after releasing it; a waiter that arrives later
    // sees the flag and does not block.
    void open()
    {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // The predicate form rechecks open_ on every wakeup, so spurious wakeups and an open before
    // the wait are both handled.
    void pass()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

} // namespace

TEST(PolledJob, DeliversOnceAtTheFirstPollAfterTheWorkReturned)
{
    ManualClock clock;
    Gate gate;
    std::vector<std::pair<int, double>> delivered;
    PolledJob<int> job(
        clock, 0.5,
        [&] {
            gate.pass();
            return 42;
        },
        [&](int result) { delivered.emplace_back(result, clock.now()); });

    // Polls fall at 0.5 and 1.0 while the work is blocked, so they deliver nothing.
    clock.advance(1.0); // two polls while the work runs
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(job.isFinished());

    gate.open();
    // join makes sure the work has returned before the checks, without running the receiver
    // itself.
    job.join();
    EXPECT_TRUE(job.isFinished());
    EXPECT_TRUE(delivered.empty()); // only a poll delivers

    // The next poll, at 1.5, delivers; later polls do not deliver again.
    clock.advance(0.5);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], std::make_pair(42, 1.5));
    clock.advance(5);
    EXPECT_EQ(delivered.size(), 1u);
}

TEST(PolledJob, APollDueDuringAModalRunWaitsForItsEnd)
{
    ManualClock clock;
    std::optional<int> delivered;
    PolledJob<int> job(
        clock, 0.3, [] { return 7; }, [&](int result) { delivered = result; });
    job.join();
    {
        // A poll that falls due inside a modal scope is held, and delivers only once the held
        // timers are released after the scope ends.
        ModalScope modal;
        clock.advance(1);
        EXPECT_FALSE(delivered);
    }
    Clock::releaseHeldTimers();
    EXPECT_EQ(delivered, 7);
}

TEST(PolledJob, TheReceiverMayDestroyTheJob)
{
    ManualClock clock;
    std::unique_ptr<PolledJob<QString>> job;
    QString delivered;
    job = std::make_unique<PolledJob<QString>>(
        clock, 0.5, [] { return QStringLiteral("lists"); },
        [&](QString result) {
            // The receiver destroys the job during delivery, so the job must not touch itself once
            // it has called the receiver.
            job.reset();
            delivered = result;
        });
    job->join();
    clock.advance(0.5);
    EXPECT_EQ(job, nullptr);
    EXPECT_EQ(delivered, "lists");
}

TEST(PolledJob, DestructionJoinsAndDropsTheUndeliveredResult)
{
    ManualClock clock;
    Gate gate;
    bool delivered = false;
    auto job = std::make_unique<PolledJob<int>>(
        clock, 0.5,
        [&] {
            gate.pass();
            return 1;
        },
        [&](int) { delivered = true; });
    gate.open();
    // The result is ready but never polled, so the destructor discards it and no later clock
    // advance delivers it.
    job.reset(); // joins the worker
    clock.advance(2);
    EXPECT_FALSE(delivered);
}
