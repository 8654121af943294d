#pragma once

#include <functional>

// The system beep, the program's one sound for "that did not work".
namespace platform {

void beep();

// Tests count the beeps instead of sounding them; an empty function restores the sound.
void setBeepCapture(std::function<void()> capture);

} // namespace platform
