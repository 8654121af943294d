#pragma once

#include "app/ShellExportLink.h"
#include "sharing/ExportWindowController.h"

// The export controller as the shell reaches it: the save a prompt asks for, and whether one runs.
class ExportShellLink : public ShellExportLink {
public:
    explicit ExportShellLink(ExportWindowController& exporter) : exporter_(exporter) {}

    void saveToDisk(std::function<void(SaveOutcome)> onEnded) override { exporter_.saveToDisk(std::move(onEnded)); }
    bool isSaving() const override { return exporter_.isSaving(); }
    void afterSave(std::function<void()> then) override { exporter_.afterSave(std::move(then)); }

private:
    ExportWindowController& exporter_;
};
