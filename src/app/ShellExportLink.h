#pragma once

#include "canvas/CanvasExportLink.h"

// What the shell asks of the export controller besides a save: whether one is running, so that a
// quit never cuts the writing short.
class ShellExportLink : public ExportLink {
public:
    virtual bool isSaving() const = 0;
    // Runs `then` on the main thread when the running save has ended, at once when none runs.
    virtual void afterSave(std::function<void()> then) = 0;
};
