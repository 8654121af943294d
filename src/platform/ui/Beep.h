#pragma once

// The system's warning sound, for a refused or failed request that has no message of its own.
namespace platform {

void beep();

// While one lives, beeps are counted here instead of sounding, so tests can check them.
class BeepRecorder {
public:
    BeepRecorder();
    ~BeepRecorder();
    BeepRecorder(const BeepRecorder&) = delete;
    BeepRecorder& operator=(const BeepRecorder&) = delete;

    int count() const { return count_; }

private:
    friend void beep();
    BeepRecorder* previous_;
    int count_ = 0;
};

} // namespace platform
