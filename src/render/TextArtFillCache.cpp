/*
 * Keeps decoded fill pictures and picture sizes in one list, most recently used in front, behind a
 * single mutex. Each lookup builds a key from the file's path, modification time and byte size and
 * searches under the lock; on a miss the file is read with the lock released and the result stored
 * through keep, which evicts from the back.
 */
#include "render/TextArtFillCache.h"

#include "platform/ImageIOScaled.h"

#include <QFileInfo>

TextArtFillCache& TextArtFillCache::shared()
{
    static TextArtFillCache cache;
    return cache;
}

TextArtFillCache::TextArtFillCache(qint64 maxBytes) : maxBytes_(maxBytes) {}

bool TextArtFillCache::keyFor(const QString& path, QSize decodeSize, bool headerOnly, Key* key)
{
    const QFileInfo info(path);
    // Only regular files: a pipe or a device is never opened, so it cannot block a render.
    if (path.isEmpty() || !info.isFile())
        return false;
    *key = Key{path, info.lastModified(), info.size(), decodeSize, headerOnly};
    return true;
}

TextArtFillCache::Entry* TextArtFillCache::find(const Key& key)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->key == key) {
            // Splicing moves the hit to the front without a copy; callers read the entry before
            // the lock is released.
            entries_.splice(entries_.begin(), entries_, it);
            return &entries_.front();
        }
    }
    return nullptr;
}

void TextArtFillCache::keep(Entry entry)
{
    // A picture larger than the whole cap is not kept. Size-only entries hold a null image and
    // count zero bytes, so only the 256-entry limit bounds them.
    const qint64 size = entry.image.sizeInBytes();
    if (size > maxBytes_)
        return;
    bytes_ += size;
    entries_.push_front(std::move(entry));
    while (bytes_ > maxBytes_ || entries_.size() > 256) {
        bytes_ -= entries_.back().image.sizeInBytes();
        entries_.pop_back();
    }
}

QSize TextArtFillCache::pictureSize(const QString& path)
{
    Key key;
    if (!keyFor(path, QSize(), true, &key))
        return {};
    {
        std::lock_guard lock(mutex_);
        if (Entry* e = find(key))
            return e->size;
    }
    QSize size = platform::readImageFileSize(path);
    if (!platform::imageSizeAllowed(size))
        size = QSize();
    std::lock_guard lock(mutex_);
    keep(Entry{key, QImage(), size});
    return size;
}

QImage TextArtFillCache::picture(const QString& path, QSize decodeSize)
{
    Key key;
    if (!keyFor(path, decodeSize, false, &key))
        return {};
    {
        std::lock_guard lock(mutex_);
        if (Entry* e = find(key))
            return e->image;
    }
    // Decoded outside the lock: two threads may both decode one picture, but neither waits on the other.
    const QImage image = platform::readImageFileScaled(path, decodeSize).image;
    std::lock_guard lock(mutex_);
    // A failed decode is kept as a null image too, so the file is not decoded again until its time
    // or size changes.
    keep(Entry{key, image, image.size()});
    return image;
}

void TextArtFillCache::clear()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
    bytes_ = 0;
}
