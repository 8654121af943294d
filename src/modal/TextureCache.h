#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <list>
#include <mutex>

// Pictures read from files: textures, frames, thumbnails and text fills, each kept as it is used (as
// decoded, stretched to a size, or decoded to cover a size). A file is known by its path, modification
// time and byte size, so an edited file is read again; only regular files are read, so a pipe or a
// device never blocks a render. The kept pixels stay under a byte budget, the least recently used
// going first, screen-sized copies before thumbnail-sized ones; a large file decoded only to make a
// copy is not kept, since the copies are what is asked for again. Safe on any thread.
class TextureCache {
public:
    static constexpr qint64 kDefaultBudget = qint64(16) << 20;

    // The one the render chain and the engine's looks share.
    static TextureCache& shared();
    explicit TextureCache(qint64 maxBytes = kDefaultBudget);

    // The picture at `path` as decoded; null when it cannot be read.
    QImage texture(const QString& path);
    // The picture stretched to `size` (CreateScaledCGImage); null when the picture or size is.
    QImage scaled(const QString& path, QSize size);
    // The picture's own pixel size, read from its header; invalid when the path names no regular file
    // holding a picture within the program's limits.
    QSize pictureSize(const QString& path);
    // The picture decoded to cover `decodeSize` (never enlarged); null when it cannot be read.
    QImage covering(const QString& path, QSize decodeSize);

    void clear();

private:
    enum class Form { Decoded, Stretched, Covering, Header };
    struct Key {
        QString path;
        QDateTime modified;
        qint64 bytes = 0;
        QSize size;
        Form form = Form::Decoded;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        QImage image;
        QSize size;
    };
    static bool keyFor(const QString& path, QSize size, Form form, Key* key);
    // The entry made most recently used, or null.
    Entry* find(const Key& key);
    void keep(Entry entry);

    qint64 maxBytes_;
    qint64 bytes_ = 0;
    std::mutex mutex_;
    std::list<Entry> entries_;
};
