#pragma once

#include "render/AdjustmentKeys.h"

#include <QColor>
#include <QVariant>

// The values that drive the adjustment stages, each under its key's name and with its default. A plain
// value: copying it copies every entry, so the working and committed copies never share anything.
struct AdjustmentArguments {
    double argbright = 0.0;
    double argcontrast = 1.0;
    double argsaturation = 1.0;
    double argexposure = 0.0;
    double argsharpen = 0.0;
    // Noise attenuation in whole steps.
    int argnoise = 0;
    // Vignette radius in pixels of the display picture; -1 until a picture sets it.
    double argvignette = -1.0;
    bool enableargvignette = false;
    // The vignette's outer colour; only its red, green and blue count.
    QColor vignettecolor = QColor::fromRgbF(0.0f, 0.0f, 0.0f, 1.0f);
    double tiltshiftblur = 3.0;
    bool enabletiltshiftblur = false;

    // The entry under `key` as the record holds it: reals as double, "argnoise" as int,
    // "enableargvignette" as the number 1 or 0, "enabletiltshiftblur" as bool, the colour as QColor;
    // an invalid variant for an unknown key.
    QVariant value(const QString& key) const;

    bool operator==(const AdjustmentArguments&) const = default;
};
