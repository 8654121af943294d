/*
 * Tests Timer on ManualClock and on the real event loop, timers held while a ModalScope is open,
 * ViewAnimator's linear frame motion, and WorkerThread handing work back to the main thread.
 * ManualClock::advance fires everything that falls due in the advanced span, which lets the tests
 * trace exact firing orders.
 */
#include "platform/services/Timer.h"
#include "platform/services/WorkerThread.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace platform;

TEST(Timer, FiresOnTheManualClockInDueOrder)
{
    ManualClock clock;
    std::vector<QString> fired;
    auto slow = Timer::scheduled(clock, 0.3, false, [&] { fired.push_back("slow"); });
    // The last argument is the repeat flag, so slow fires once and fast repeats every 0.15 s.
    auto fast = Timer::scheduled(clock, 0.15, true, [&] { fired.push_back(QString("fast@%1").arg(clock.now())); });
    clock.advance(0.1);
    EXPECT_TRUE(fired.empty());
    clock.advance(0.35);
    // Over 0.45 s, fast is due at 0.15, 0.3 and 0.45 and slow at 0.3; slow's 0.3 firing comes
    // before fast's.
    EXPECT_EQ(fired, (std::vector<QString>{"fast@0.15", "slow", "fast@0.3", "fast@0.45"}));
    // A one-shot timer is no longer valid once it has fired.
    EXPECT_FALSE(slow->isValid());
    fast->invalidate();
    clock.advance(1);
    EXPECT_EQ(fired.size(), 4u);
}

TEST(Timer, ModalRunHoldsTimersThatThenFireOnceInDueOrder)
{
    // The clock starts at 10, so due times here are 10.15, 10.3 and so on.
    ManualClock clock(10);
    std::vector<QString> fired;
    auto oneShot = Timer::scheduled(clock, 0.3, false, [&] { fired.push_back("once"); });
    auto repeating = Timer::scheduled(clock, 0.15, true, [&] { fired.push_back("tick"); });
    {
        ModalScope modal;
        EXPECT_EQ(Application::modalDepth(), 1);
        // Time still passes while the scope is open, so timers fall due but are held.
        clock.advance(1.0); // six ticks and the one-shot fall due while the dialog runs
        EXPECT_TRUE(fired.empty());
        {
            // Closing a nested scope does not release timers; only leaving the outer one does.
            ModalScope nested;
        }
        EXPECT_TRUE(fired.empty());
    }
    EXPECT_EQ(Application::modalDepth(), 0);
    // Held timers fire once each in due order: the tick due at 10.15 before the one-shot due at
    // 10.3.
    EXPECT_EQ(fired, (std::vector<QString>{"tick", "once"}));
    // The repeating timer goes on with its period from now: next tick within 0.15 s, not six at once.
    fired.clear();
    clock.advance(0.15);
    EXPECT_EQ(fired, (std::vector<QString>{"tick"}));
    repeating->invalidate();
    EXPECT_FALSE(oneShot->isValid());
}

// An invalidated held timer is dropped rather than fired on release.
TEST(Timer, InvalidatedWhileHeldNeverFires)
{
    ManualClock clock;
    int fired = 0;
    std::shared_ptr<Timer> timer;
    {
        ModalScope modal;
        timer = Timer::scheduled(clock, 0.1, false, [&] { ++fired; });
        clock.advance(0.2);
        timer->invalidate();
    }
    EXPECT_EQ(fired, 0);
}

TEST(Timer, RealClockWaitsForTheEventLoop)
{
    int fired = 0;
    // Without a clock argument the timer uses real time and fires only while the Qt event loop is
    // pumped; the loop below stops after 5 s.
    auto timer = Timer::scheduled(0.01, false, [&] { ++fired; });
    QElapsedTimer elapsed;
    elapsed.start();
    while (fired == 0 && elapsed.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(fired, 1);
}

TEST(ViewAnimator, MovesTheFrameLinearlyAndStopsWithTheView)
{
    ManualClock clock;
    auto view = std::make_unique<View>(Rect(0, 0, 10, 10));
    ViewAnimator animator(&clock);
    bool done = false;
    animator.animate(view.get(), Rect(100, 50, 30, 10), 0.5, [&] { done = true; });
    // Half of the 0.5 s run puts the origin halfway: x near 50 of 100 and y near 25 of 50.
    clock.advance(0.25);
    EXPECT_NEAR(view->frame().origin.x, 50, 2);
    EXPECT_NEAR(view->frame().origin.y, 25, 1);
    EXPECT_FALSE(done);
    // Time past the end snaps the frame exactly to the target and runs the completion.
    clock.advance(0.3);
    EXPECT_EQ(view->frame(), Rect(100, 50, 30, 10));
    EXPECT_TRUE(done);
    EXPECT_FALSE(animator.isAnimating());

    // The animator must notice the view's destruction and end the animation without touching the
    // view.
    animator.animate(view.get(), Rect(0, 0, 10, 10), 0.5);
    view.reset();
    clock.advance(1); // must not touch the destroyed view
    EXPECT_FALSE(animator.isAnimating());
}

TEST(WorkerThread, ReportsFinishedAndHandsResultsToTheMainThread)
{
    std::atomic<bool> release{false};
    int delivered = 0;
    // The worker spins until released, then posts to the main thread; runOnMain does not run the
    // work on the spot.
    WorkerThread worker([&] {
        while (!release.load())
            QThread::msleep(1);
        Application::runOnMain([&] { ++delivered; });
    });
    EXPECT_FALSE(worker.isFinished());
    release = true;
    worker.join();
    EXPECT_TRUE(worker.isFinished());
    EXPECT_EQ(delivered, 0); // not before the main loop runs
    // Processing pending events runs the posted work on this thread.
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, 1);
}
