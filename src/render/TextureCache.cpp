/*
 * Holds two most-recently-used lists of decoded pictures, one keyed by path and one by path and
 * size. Each list is capped at kMaxEntries, and both sit behind one mutex in a single process-wide
 * instance. scaled gets its source through texture, so a miss in scaled can fill both lists.
 */
#include "render/TextureCache.h"

#include "modal/Utilities.h"

TextureCache& TextureCache::shared()
{
    static TextureCache cache;
    return cache;
}

// A linear search. Moving a hit to the front is what lets keep's pop_back drop the least recently
// used entry.
template <typename Key> QImage* TextureCache::find(std::list<std::pair<Key, QImage>>& entries, const Key& key)
{
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->first == key) {
            // Most recently used first, so the oldest leaves when the list is full.
            entries.splice(entries.begin(), entries, it);
            return &entries.front().second;
        }
    }
    return nullptr;
}

template <typename Key>
void TextureCache::keep(std::list<std::pair<Key, QImage>>& entries, const Key& key, const QImage& image)
{
    // Callers first check with find, under the same lock, that the key is absent, so a key is
    // never stored twice.
    entries.emplace_front(key, image);
    if (entries.size() > kMaxEntries)
        entries.pop_back();
}

QImage TextureCache::texture(const QString& path)
{
    {
        std::lock_guard guard(mutex_);
        if (QImage* found = find(textures_, path))
            return *found;
    }
    // Decoded outside the lock: another thread may want a picture that is already here.
    const QImage image = LoadCGImageAtPath(path);
    std::lock_guard guard(mutex_);
    // Checked again because another thread may have stored the same path while this one was
    // decoding. In that case the stored copy moves to the front, and this thread's own decode is
    // still the one returned. A null image is stored too, so a file that cannot be read is not
    // decoded again.
    if (!find(textures_, path))
        keep(textures_, path, image);
    return image;
}

QImage TextureCache::scaled(const QString& path, QSize size)
{
    if (size.width() < 1 || size.height() < 1)
        return {};
    const std::pair<QString, QSize> key{path, size};
    {
        std::lock_guard guard(mutex_);
        if (QImage* found = find(scaled_, key))
            return *found;
    }
    const QImage source = texture(path);
    if (source.isNull())
        return {};
    const QImage image = CreateScaledCGImage(source, float(size.width()), float(size.height()));
    // Large results are returned but never stored. For example, 2000×2000 (4,000,000 pixels) is
    // kept, and 2001×2000 is not.
    if (!image.isNull() && qint64(size.width()) * size.height() <= kMaxScaledPixelsKept) {
        std::lock_guard guard(mutex_);
        if (!find(scaled_, key))
            keep(scaled_, key, image);
    }
    return image;
}

void TextureCache::clear()
{
    std::lock_guard guard(mutex_);
    textures_.clear();
    scaled_.clear();
}
