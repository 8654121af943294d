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
    // Held across the chain: the pixel scale is the engine's, not the step's.
    std::lock_guard lock(IMEffectModule::engineLock());
    engine.setDefaultValue();
    engine.setPixelScale(pixelScale);
    for (const EffectStepPtr& step : effect) {
        const QImage next = engine.run(engineParams(*step), picture);
        if (!next.isNull())
            picture = next;
    }
    engine.setPixelScale(1.0);
    return picture;
}

} // namespace sheets
