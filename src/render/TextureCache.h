#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <list>
#include <mutex>
#include <utility>

// Decoded textures and frames by path, and their scaled copies by path and size. The resources never
// change while the program runs, so a picture is read once and not again on every click. Safe on any
// thread.
class TextureCache {
public:
    static TextureCache& shared();

    // The picture at `path`; null when it cannot be read (remembered too).
    QImage texture(const QString& path);
    // The picture stretched to `size` (CreateScaledCGImage); null when the picture or size is.
    QImage scaled(const QString& path, QSize size);
    void clear();

private:
    // Full-size renders make scaled copies of many megapixels that are not worth keeping.
    static constexpr qint64 kMaxScaledPixelsKept = 4 * 1000 * 1000;
    static constexpr std::size_t kMaxEntries = 16;

    template <typename Key> static QImage* find(std::list<std::pair<Key, QImage>>& entries, const Key& key);
    template <typename Key>
    static void keep(std::list<std::pair<Key, QImage>>& entries, const Key& key, const QImage& image);

    std::mutex mutex_;
    std::list<std::pair<QString, QImage>> textures_;
    std::list<std::pair<std::pair<QString, QSize>, QImage>> scaled_;
};
