#pragma once

#include "render/RenderInputs.h"
#include "render/TextObjects.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// The document as a full-size render needs it, taken on the main thread: the save thread renders
// from this copy and never reads the carrier, the controller or the catalogue while edits go on.
struct RenderSnapshot {
    RenderInputs inputs;
    // The file as it was loaded (not the file at its path, which a save may have replaced).
    QByteArray filebytes;
    // The crop at full resolution, used instead of the file when `iscroped`.
    QImage cropimage;
    bool iscroped = false;
    // With `customsize` set the picture is brought to the requested size.
    bool customsize = false;
    QSize size;
    // The text objects, drawn over the adjusted picture and under the border.
    TextObjectsSnapshot text;
};
