/*
 * Runs the image browser on a QStandardItemModel shown by the list view. Added paths first collect
 * in the current mode's pending list, and updateDatasource moves them into the shown list,
 * rebuilds the model and starts decoding. Each decode runs on its own worker thread that holds
 * only a weak pointer to the shared Decoder, and every result is posted back to the main thread.
 * There it enters a path-keyed thumbnail cache, and the arrived callback sets the icons of
 * matching rows. The cache outlives mode switches and list clears, so reload can give known paths
 * their icons at once.
 */
#include "text/ImageSelected.h"

#include "platform/io/ImageIOScaled.h"
#include "platform/services/WorkerThread.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <algorithm>
#include <cmath>

namespace {

// These bounds match the slider's range; 192 is both the decode size and the largest icon side.
constexpr double kSmallestZoom = 0.2;
constexpr double kLargestZoom = 1.0;
constexpr int kLargestIcon = 192;
// The full path lives in its own role because the item's text is only the file name.
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kPlaceholderRole = Qt::UserRole + 2;
const QStringList kPictureExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                     QStringLiteral("tif"), QStringLiteral("tiff")};

// What the browser shows for a file it cannot draw.
const QImage& placeholder()
{
    // Drawn once, on first use, at the largest icon size; the list view scales it down for smaller
    // zooms.
    static const QImage image = [] {
        QImage img(kLargestIcon, kLargestIcon, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(150, 150, 150), 4));
        p.setBrush(QColor(235, 235, 235));
        p.drawRoundedRect(QRectF(36, 16, 120, 160), 12, 12);
        QFont font;
        font.setPixelSize(90);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(36, 16, 120, 160), Qt::AlignCenter, QStringLiteral("?"));
        return img;
    }();
    return image;
}

} // namespace

// Decodes thumbnails on worker threads and hands each to the main thread. It outlives the browser
// only as long as a worker still holds it; a browser gone stops the work between files.
struct ImageSelected::Decoder {
    // Workers read this between files; the destructor sets it.
    std::atomic<bool> cancelled{false};
    // Raised by the number of paths queued and lowered once per result delivered on the main
    // thread.
    std::atomic<int> pending{0};
    QHash<QString, QImage> thumbnails; // main thread only; a null image marks a placeholder
    std::vector<std::unique_ptr<platform::WorkerThread>> workers;
    std::function<void(const QString&)> arrived;
};

ImageSelected::ImageSelected(const platform::Rect& frame)
    : NativeView<QListView>(frame), model_(new QStandardItemModel(native())), slider_({}, kSmallestZoom, kLargestZoom),
      decoder_(std::make_shared<Decoder>())
{
    QListView* list = native();
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    list->setModel(model_);
    // Sets the starting icon and grid size and puts the slider at the starting zoom.
    changeZoomValue(zoom_);
    slider_.native()->setToolTip(QStringLiteral("Thumbnail size"));
    slider_.setAction([this](QObject*) { changeZoomValue(slider_.doubleValue()); });
    // The list is the connection's context, so the connection ends with the widget; the flag keeps
    // setSelectionIndexes from reporting its own changes.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list, [this] {
        if (!settingSelection_ && onSelectionChanged_)
            onSelectionChanged_();
    });
    decoder_->arrived = [this](const QString& path) {
        // Every row is scanned because the same path can be listed more than once. Only the rows
        // of the mode shown are updated; the other mode picks the image up from the cache on its
        // next reload.
        for (int row = 0; row < model_->rowCount(); ++row) {
            QStandardItem* item = model_->item(row);
            if (item->data(kPathRole).toString() != path)
                continue;
            const QImage thumb = decoder_->thumbnails.value(path);
            item->setIcon(QIcon(QPixmap::fromImage(thumb.isNull() ? placeholder() : thumb)));
            item->setData(thumb.isNull(), kPlaceholderRole);
        }
    };
}

ImageSelected::~ImageSelected()
{
    // Clearing the callback first means a result still posted to the main thread cannot reach this
    // object; the join then waits for every worker to stop at its next file.
    decoder_->cancelled = true;
    decoder_->arrived = nullptr;
    for (auto& worker : decoder_->workers)
        worker->join();
}

void ImageSelected::setTextMode(bool textMode)
{
    if (textMode == textMode_)
        return;
    textMode_ = textMode;
    reload();
}

// Only the shown items are emptied: pending imports and the thumbnail cache stay, and the model is
// rebuilt only when that mode is on screen.
void ImageSelected::removeAllImages(bool textMode)
{
    (textMode ? imagesText_ : images_).clear();
    if (textMode == textMode_)
        reload();
}

void ImageSelected::addImagesWithPaths(const QStringList& paths)
{
    // Non-recursive, and the moving of pending items happens once after all paths, not once per
    // path.
    for (const QString& path : paths)
        addImagesWithPath(path, false);
    updateDatasource();
}

void ImageSelected::addImagesWithPath(const QString& path, bool recursive)
{
    const QFileInfo info(path);
    // Anything that is not a folder is listed as it is, even a non-picture; it gets the
    // placeholder if it cannot be decoded.
    if (!info.isDir()) {
        addAnImageWithPath(path);
        return;
    }
    // Without QDir::Hidden the dot-files stay out: thumbnails and metadata that other programs leave.
    const QDir folder(path);
    const QStringList names =
        folder.entryList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString entry = folder.filePath(name);
        // A folder's other files are no fill: only its pictures are listed.
        if (!QFileInfo(entry).isDir() && !kPictureExtensions.contains(QFileInfo(name).suffix().toLower()))
            continue;
        if (recursive)
            addImagesWithPath(entry, true);
        else
            addAnImageWithPath(entry);
    }
}

void ImageSelected::addAnImageWithPath(const QString& path)
{
    (textMode_ ? importedImagesText_ : importedImages_).push_back({path});
}

void ImageSelected::updateDatasource()
{
    auto& pending = textMode_ ? importedImagesText_ : importedImages_;
    auto& items = textMode_ ? imagesText_ : images_;
    QStringList fresh;
    // Pending items keep their order and go after the items already shown.
    for (const myTextImageObject& o : pending) {
        items.push_back(o);
        fresh.append(o._path);
    }
    pending.clear();
    reload();
    decodeThumbnails(fresh);
}

void ImageSelected::reload()
{
    // Clearing the model would otherwise report a selection change; the old selection is lost on
    // every reload.
    const QSignalBlocker quiet(native()->selectionModel());
    model_->clear();
    for (const myTextImageObject& o : shown()) {
        auto* item = new QStandardItem(QFileInfo(o._path).fileName());
        item->setData(o._path, kPathRole);
        item->setToolTip(o._path);
        const auto known = decoder_->thumbnails.constFind(o._path);
        // A path not decoded yet gets no icon here; arrived sets it later.
        if (known != decoder_->thumbnails.constEnd()) {
            item->setIcon(QIcon(QPixmap::fromImage(known->isNull() ? placeholder() : *known)));
            item->setData(known->isNull(), kPlaceholderRole);
        }
        model_->appendRow(item);
    }
}

void ImageSelected::decodeThumbnails(const QStringList& paths)
{
    QStringList todo;
    for (const QString& path : paths) {
        // Paths already cached and repeats within this call are dropped; a path still being
        // decoded by an earlier worker is not in the cache yet and can be queued again.
        if (!decoder_->thumbnails.contains(path) && !todo.contains(path))
            todo.append(path);
    }
    if (todo.isEmpty())
        return;
    decoder_->pending += int(todo.size());
    std::weak_ptr<Decoder> weak = decoder_;
    // One thread per call; all of them are kept until the destructor joins them.
    auto worker = std::make_unique<platform::WorkerThread>([weak, todo] {
        for (const QString& path : todo) {
            // Locked anew per file, and released at the end of each pass, so nothing here keeps
            // the Decoder alive between files.
            std::shared_ptr<Decoder> d = weak.lock();
            if (!d || d->cancelled)
                return;
            // Only regular files are opened: a FIFO or a device would block or never end.
            QImage thumb;
            // A folder, a FIFO or an unreadable file leaves the image null, and the null is cached
            // as the placeholder mark.
            if (QFileInfo(path).isFile())
                thumb = platform::readImageFileScaled(path, QSize(kLargestIcon, kLargestIcon)).image;
            if (!thumb.isNull())
                thumb = thumb.scaled(kLargestIcon, kLargestIcon, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            platform::Application::runOnMain([weak, path, thumb] {
                std::shared_ptr<Decoder> d = weak.lock();
                if (!d)
                    return;
                --d->pending;
                d->thumbnails.insert(path, thumb);
                if (d->arrived)
                    d->arrived(path);
            });
        }
    });
    decoder_->workers.push_back(std::move(worker));
}

void ImageSelected::changeZoomValue(double zoom)
{
    zoom_ = std::clamp(zoom, kSmallestZoom, kLargestZoom);
    slider_.setDoubleValue(zoom_);
    const int side =
        int(std::lround(48 + (zoom_ - kSmallestZoom) / (kLargestZoom - kSmallestZoom) * (kLargestIcon - 48)));
    native()->setIconSize(QSize(side, side));
    // The grid leaves 16 pixels across and 24 down around the icon for spacing and the file name.
    native()->setGridSize(QSize(side + 16, side + 24));
}

std::vector<int> ImageSelected::selectionIndexes() const
{
    std::vector<int> rows;
    // The model has one column, so each selected index is one row.
    for (const QModelIndex& index : native()->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ImageSelected::setSelectionIndexes(const std::vector<int>& indexes)
{
    settingSelection_ = true;
    QItemSelectionModel* selection = native()->selectionModel();
    selection->clearSelection();
    for (int row : indexes) {
        // Rows outside the model are skipped.
        if (row >= 0 && row < model_->rowCount())
            selection->select(model_->index(row, 0), QItemSelectionModel::Select);
    }
    settingSelection_ = false;
}

bool ImageSelected::thumbnailsPending() const
{
    return decoder_->pending > 0;
}

bool ImageSelected::showsPlaceholder(int index) const
{
    QStandardItem* item = model_->item(index);
    // False for an index outside the model and for an item whose thumbnail has not arrived.
    return item && item->data(kPlaceholderRole).toBool();
}
