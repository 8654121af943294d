#include "modal/TextureCache.h"

#include "modal/Utilities.h"
#include "platform/io/ImageIOScaled.h"

#include <QFileInfo>

namespace {

// Header-only entries hold no pixels, yet a catalogue of thousands must not grow the list for ever.
constexpr std::size_t kMaxEntries = 256;

} // namespace

TextureCache& TextureCache::shared()
{
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache(qint64 maxBytes) : maxBytes_(maxBytes) {}

bool TextureCache::keyFor(const QString& path, QSize size, Form form, Key* key)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return false;
    *key = Key{path, info.lastModified(), info.size(), size, form};
    return true;
}

TextureCache::Entry* TextureCache::find(const Key& key)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->key == key) {
            entries_.splice(entries_.begin(), entries_, it);
            return &entries_.front();
        }
    }
    return nullptr;
}

void TextureCache::keep(Entry entry)
{
    const qint64 size = entry.image.sizeInBytes();
    // One picture over a quarter of the budget (a full-size render's scaled copy) would push out
    // everything the next click needs.
    if (size > maxBytes_ / 4)
        return;
    for (const Entry& kept : entries_) {
        if (kept.key == entry.key)
            return; // another thread made it meanwhile
    }
    bytes_ += size;
    entries_.push_front(std::move(entry));
    // Making any copy again costs about one decode of its file, whatever its size, so a small one (a
    // browser thumbnail's texture) is worth far more per byte than a screen-sized one: the large leave
    // first, the least recently used of them first.
    const qint64 large = maxBytes_ / 64;
    for (auto it = entries_.end(); bytes_ > maxBytes_ && it != entries_.begin();) {
        --it;
        if (it->image.sizeInBytes() > large) {
            bytes_ -= it->image.sizeInBytes();
            it = entries_.erase(it);
        }
    }
    while (bytes_ > maxBytes_ || entries_.size() > kMaxEntries) {
        bytes_ -= entries_.back().image.sizeInBytes();
        entries_.pop_back();
    }
}

QImage TextureCache::texture(const QString& path)
{
    Key key;
    if (!keyFor(path, QSize(), Form::Decoded, &key))
        return {};
    {
        std::lock_guard lock(mutex_);
        if (Entry* e = find(key))
            return e->image;
    }
    // Decoded outside the lock: two threads may both decode one picture, but neither waits on the other.
    const QImage image = LoadCGImageAtPath(path);
    std::lock_guard lock(mutex_);
    keep(Entry{key, image, image.size()});
    return image;
}

QImage TextureCache::scaled(const QString& path, QSize size)
{
    Key key;
    if (size.width() < 1 || size.height() < 1 || !keyFor(path, size, Form::Stretched, &key))
        return {};
    Key sourceKey = key;
    sourceKey.size = QSize();
    sourceKey.form = Form::Decoded;
    QImage source;
    {
        std::lock_guard lock(mutex_);
        if (Entry* e = find(key))
            return e->image;
        for (const Entry& kept : entries_) {
            if (kept.key == sourceKey)
                source = kept.image;
        }
    }
    const bool decoded = source.isNull();
    if (decoded)
        source = LoadCGImageAtPath(path);
    if (source.isNull())
        return {};
    const QImage image = CreateScaledCGImage(source, float(size.width()), float(size.height()));
    std::lock_guard lock(mutex_);
    // A source decoded only to make a copy is kept only when small: a texture file is asked for at a
    // few sizes at most (the thumbnails', the screen's, a save's), and each such size is kept itself.
    if (decoded && source.sizeInBytes() <= maxBytes_ / 64)
        keep(Entry{sourceKey, source, source.size()});
    if (!image.isNull())
        keep(Entry{key, image, image.size()});
    return image;
}

QSize TextureCache::pictureSize(const QString& path)
{
    Key key;
    if (!keyFor(path, QSize(), Form::Header, &key))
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

QImage TextureCache::covering(const QString& path, QSize decodeSize)
{
    Key key;
    if (!keyFor(path, decodeSize, Form::Covering, &key))
        return {};
    {
        std::lock_guard lock(mutex_);
        if (Entry* e = find(key))
            return e->image;
    }
    const QImage image = platform::readImageFileScaled(path, decodeSize).image;
    std::lock_guard lock(mutex_);
    keep(Entry{key, image, image.size()});
    return image;
}

void TextureCache::clear()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
    bytes_ = 0;
}
