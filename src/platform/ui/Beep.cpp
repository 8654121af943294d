#include "platform/ui/Beep.h"

#include <QApplication>

namespace platform {

namespace {

// Main thread only, like every caller of beep().
BeepRecorder* recorder = nullptr;

} // namespace

void beep()
{
    if (recorder)
        ++recorder->count_;
    else
        QApplication::beep();
}

BeepRecorder::BeepRecorder() : previous_(recorder)
{
    recorder = this;
}

BeepRecorder::~BeepRecorder()
{
    recorder = previous_;
}

} // namespace platform
