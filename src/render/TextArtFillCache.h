#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <list>
#include <mutex>

// Fill pictures of text objects, decoded at the size they are drawn. A file is known by its path,
// modification time and byte size, so an edited file is read again; the kept pixels stay under a
// byte cap, the least recently used going first. Safe on any thread.
class TextArtFillCache {
public:
    static TextArtFillCache& shared();
    explicit TextArtFillCache(qint64 maxBytes = qint64(64) << 20);

    // The picture's own pixel size; invalid when the path names no regular file holding a picture
    // within the program's limits.
    QSize pictureSize(const QString& path);
    // The picture decoded to cover `decodeSize` (never enlarged); null when it cannot be read.
    QImage picture(const QString& path, QSize decodeSize);
    void clear();

private:
    struct Key {
        QString path;
        QDateTime modified;
        qint64 bytes = 0;
        QSize decodeSize;
        bool headerOnly = false;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        QImage image;
        QSize size;
    };
    static bool keyFor(const QString& path, QSize decodeSize, bool headerOnly, Key* key);
    Entry* find(const Key& key);
    void keep(Entry entry);

    qint64 maxBytes_;
    qint64 bytes_ = 0;
    std::mutex mutex_;
    std::list<Entry> entries_;
};
