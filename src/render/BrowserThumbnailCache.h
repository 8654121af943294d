#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <map>
#include <mutex>
#include <tuple>

// The browser's ready-made thumbnails (light and border thumbnail files, "Original.png") by path and
// frame pictures scaled to the thumbnail size by path and size. Resources never change while the
// program runs, so each is decoded once, however many loads rebuild the lists. Only thumbnail-sized
// pictures are kept; a frame's full-size picture is dropped once scaled. Safe on any thread.
class BrowserThumbnailCache {
public:
    // The picture at `path`; null when it cannot be read (remembered too).
    QImage picture(const QString& path);
    // The picture at `path` stretched to `size`; null when the picture or the size is.
    QImage scaled(const QString& path, QSize size);

    // How many files were decoded so far (each at most once).
    int decodeCount() const;

private:
    // Past this many bytes nothing more is kept: thumbnails are small, so only a catalogue of
    // thousands of them gets here.
    static constexpr qint64 kMaxBytesKept = 64 * 1024 * 1024;

    // The path and the scaled size; (-1, -1) for the picture as decoded.
    using Key = std::tuple<QString, int, int>;
    void keep(const Key& key, const QImage& image);

    mutable std::mutex mutex_;
    std::map<Key, QImage> pictures_;
    qint64 bytesKept_ = 0;
    int decodeCount_ = 0;
};
