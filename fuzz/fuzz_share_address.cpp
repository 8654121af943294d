// A "share-image" address as a second start of the program finds it among its arguments, and the check
// before it is handed over.
#include "FuzzSupport.h"

#include "platform/services/HandOffListener.h"
#include "platform/services/HandOffSender.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    QByteArray argument = fuzz::bytesOf(data, size);
    argument.truncate(argument.indexOf('\0') < 0 ? argument.size() : argument.indexOf('\0'));
    char name[] = "tavrin";
    char* argv[] = {name, argument.data(), nullptr};
    const QUrl address = platform::HandOffSender::addressIn(2, argv);
    platform::HandOffListener::isHandOffAddress(address);
    return 0;
}
