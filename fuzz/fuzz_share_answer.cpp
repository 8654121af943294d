// The photo-sharing service's answers, read into the nested maps the upload steps look into.
#include "FuzzSupport.h"

#include "sharing/PhotoShareClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    QVariantMap answer;
    PhotoShareClient::parseAnswer(fuzz::bytesOf(data, size), answer);
    return 0;
}
