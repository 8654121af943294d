#include "platform/services/RealClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace platform {

struct RealClock::Impl {
    QElapsedTimer elapsed;
    // Owned by the application, so that it goes with the event loop it runs on even when the clock
    // outlives the application (the shared clock is a static).
    QPointer<QTimer> wake;
};

RealClock::RealClock() : impl_(std::make_unique<Impl>())
{
    impl_->elapsed.start();
    impl_->wake = new QTimer(QCoreApplication::instance());
    impl_->wake->setSingleShot(true);
    impl_->wake->setTimerType(Qt::PreciseTimer);
    QObject::connect(impl_->wake, &QTimer::timeout, [this] { fireDue(now()); });
}

RealClock::~RealClock()
{
    delete impl_->wake.data();
}

double RealClock::now() const
{
    return impl_->elapsed.nsecsElapsed() / 1e9;
}

void RealClock::nextDueChanged(bool any, double due)
{
    if (!impl_->wake)
        return;
    if (!any) {
        impl_->wake->stop();
        return;
    }
    const double wait = std::max(0.0, due - now());
    impl_->wake->start(static_cast<int>(std::ceil(wait * 1000)));
}

} // namespace platform
