// The catalogue as the program reads it at start: the same bytes as the effects file and as the
// lights and borders file, found in the resources folder.
#include "FuzzSupport.h"

#include "platform/services/ProgramPaths.h"
#include "render/EffectData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::writeScratch(QStringLiteral("zentroeffect.xml"), bytes);
    fuzz::writeScratch(QStringLiteral("zentrolightborder.xml"), bytes);
    platform::setResourcesOverride(fuzz::scratch().path());

    const EffectData catalogue;
    return 0;
}
