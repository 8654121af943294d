#pragma once

#include "modal/EngineParams.h"
#include "modal/IMEffectModule.h"
#include "render/EffectData.h"

#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <mutex>

// What the picture sheets share: reading the photograph and running a look the way the program does.
namespace sheets {

// The photograph turned upright, or null with a message on the standard error stream.
inline QImage readPhotograph(const char* path)
{
    QImageReader reader(QString::fromLocal8Bit(path));
    reader.setAutoTransform(true);
    const QImage photo = reader.read();
    if (photo.isNull())
        std::fprintf(stderr, "cannot read %s\n", path);
    return photo;
}

// An effect's steps through the engine at a pixel scale; a step that fails leaves the picture as it was.
inline QImage runEffect(const Effect& effect, QImage picture, double pixelScale = 1.0)
{
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    // Held across the chain: each step starts from the parameters the step before left.
    std::lock_guard lock(IMEffectModule::engineLock());
    engine.setDefaultValue();
    for (const EffectStepPtr& step : effect) {
        EngineParams params = engineParams(*step);
        params.pixelScale = pixelScale;
        const QImage next = engine.run(params, picture);
        if (!next.isNull())
            picture = next;
    }
    return picture;
}

} // namespace sheets
