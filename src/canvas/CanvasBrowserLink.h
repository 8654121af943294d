#pragma once

#include <QImage>

// The effect browser and the category buttons as the canvas drives them. After a load the canvas
// asks for new thumbnails on its preview thread and applies them on the main thread once that thread
// has ended.
class CanvasBrowserLink {
public:
    virtual ~CanvasBrowserLink() = default;

    // Runs on the main thread just before the preview thread starts: copies whatever else the
    // rebuild reads (catalogue records, sizes), since the user goes on changing the live ones.
    virtual void prepareReloadImageDate() = 0;
    // Runs on the preview thread: builds the thumbnails of `currentimage` (a copy taken on the main
    // thread) as plain data. Touches no view and no canvas field.
    virtual void reloadImageDate(const QImage& currentimage) = 0;
    // Runs on the main thread after reloadImageDate has returned: shows what it built.
    virtual void reloadImageFinish() = 0;

    // The browser's tabs and the category buttons on or off, with the other tools.
    virtual void availableEffectBtn() = 0;
    virtual void invalidationEffectBtn() = 0;

    // The previous or next browser item is selected and applied.
    virtual void selectFrontItemView() = 0;
    virtual void selectNextItemView() = 0;
    // A random effect, light and border, rendered.
    virtual void btnRandom() = 0;
};
