// The text the program turns into numbers and shapes: saved rectangles, points and sizes (the crop and
// the tilt-shift frame among them) and the numbers of settings and style records.
#include "FuzzSupport.h"

#include "platform/Geometry.h"
#include "platform/Numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    platform::rectFromString(text);
    platform::pointFromString(text);
    platform::sizeFromString(text);
    platform::intValue(text);
    platform::longLongValue(text);
    platform::doubleValue(text);
    platform::floatValue(text);
    platform::flagValue(text);
    return 0;
}
