#pragma once

#include <QImage>
#include <functional>

// The effect browser and the category buttons as the canvas drives them. After a load the canvas
// asks for new thumbnails, made on the preview thread, and hears when they are ready.
class CanvasBrowserLink {
public:
    virtual ~CanvasBrowserLink() = default;

    // Starts the rebuild of the thumbnails of `currentimage` (a copy taken on the main thread) on the
    // preview thread; `ended` runs on the main thread once they are built.
    virtual void startReloadImageDate(const QImage& currentimage, std::function<void()> ended) = 0;
    // Shows what the rebuild built (main thread, after `ended`).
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
