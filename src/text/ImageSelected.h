#pragma once

#include "platform/ui/DoubleSlider.h"
#include "platform/ui/NativeView.h"
#include "text/myTextImageObject.h"

#include <QListView>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QStandardItemModel;

namespace platform {
class WorkerThread;
}

// The image browser of the text inspector: an icon list of fill images, either the built-in textures
// (text mode) or the files and folders the user chose. Items are only appended; thumbnails are
// decoded at icon size on a worker thread and arrive on the main thread, and anything that is not a
// picture the program reads (a folder, a FIFO, a broken file) shows a placeholder.
class ImageSelected : public platform::NativeView<QListView> {
public:
    explicit ImageSelected(const platform::Rect& frame = {});
    ~ImageSelected() override;

    bool textMode() const { return textMode_; }
    // Switches the list shown; the other list keeps its items.
    void setTextMode(bool textMode);

    // The addresses chosen, in order: the built-in textures' and the user's.
    QStringList& urlsText() { return urlsText_; }
    QStringList& urls() { return urls_; }
    const std::vector<myTextImageObject>& imagesText() const { return imagesText_; }
    const std::vector<myTextImageObject>& images() const { return images_; }
    // Empties the item list of one mode (the inspector rebuilds it).
    void removeAllImages(bool textMode);

    // Each path becomes items (a folder gives one item per entry, by name, without going deeper),
    // appended to the current mode's list in one step.
    void addImagesWithPaths(const QStringList& paths);
    void addImagesWithPath(const QString& path, bool recursive);
    void addAnImageWithPath(const QString& path);
    // Moves the pending items into the current mode's list and shows them.
    void updateDatasource();

    int numberOfItems() const { return int(shown().size()); }
    const myTextImageObject& itemAtIndex(int index) const { return shown()[size_t(index)]; }

    // Zoom 0.2 (the start) to 1 gives icons 48 to 192 pixels a side. The zoom slider follows.
    void changeZoomValue(double zoom);
    double zoomValue() const { return zoom_; }
    // The zoom slider, 0.2 to 1: moving it zooms the browser. Whoever lays the browser out places it.
    platform::DoubleSlider& slider() { return slider_; }

    // The selected items' indexes, in order. Setting them tells nobody; a selection the user makes
    // runs onSelectionChanged.
    std::vector<int> selectionIndexes() const;
    void setSelectionIndexes(const std::vector<int>& indexes);
    void setOnSelectionChanged(std::function<void()> onChange) { onSelectionChanged_ = std::move(onChange); }

    // For tests: thumbnails still being decoded, and whether an item shows the placeholder.
    bool thumbnailsPending() const;
    bool showsPlaceholder(int index) const;

private:
    const std::vector<myTextImageObject>& shown() const { return textMode_ ? imagesText_ : images_; }
    void reload();
    void decodeThumbnails(const QStringList& paths);

    struct Decoder;

    QStandardItemModel* model_;
    platform::DoubleSlider slider_;
    bool textMode_ = true;
    QStringList urlsText_;
    QStringList urls_;
    std::vector<myTextImageObject> imagesText_;
    std::vector<myTextImageObject> images_;
    std::vector<myTextImageObject> importedImagesText_;
    std::vector<myTextImageObject> importedImages_;
    double zoom_ = 0.2;
    bool settingSelection_ = false;
    std::function<void()> onSelectionChanged_;
    std::shared_ptr<Decoder> decoder_;
};
