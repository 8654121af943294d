/*
 * Remembers resource pictures by path and target size under one mutex, decoding outside the lock
 * and keeping pictures up to a byte cap.
 */
#include "render/BrowserThumbnailCache.h"

#include "modal/Utilities.h"

QImage BrowserThumbnailCache::picture(const QString& path)
{
    return scaled(path, QSize());
}

QImage BrowserThumbnailCache::scaled(const QString& path, QSize size)
{
    // A valid but empty size such as 0 x 40 gives null without reading or caching anything.
    if (size.isValid() && size.isEmpty())
        return {};
    const Key key{path, size.width(), size.height()};
    {
        std::lock_guard guard(mutex_);
        if (auto found = pictures_.find(key); found != pictures_.end())
            return found->second;
        // Counted before the decode, so two threads that miss the same key together both decode it
        // and both count it.
        ++decodeCount_;
    }
    // Decoded outside the lock: the other threads need not wait for this file.
    QImage image = LoadCGImageAtPath(path);
    if (size.isValid() && !image.isNull())
        image = CreateScaledCGImage(image, float(size.width()), float(size.height()));
    keep(key, image);
    return image;
}

void BrowserThumbnailCache::keep(const Key& key, const QImage& image)
{
    std::lock_guard guard(mutex_);
    if (bytesKept_ + image.sizeInBytes() > kMaxBytesKept)
        return;
    // emplace keeps an entry another thread stored first; the bytes are added only for a new
    // insert.
    if (pictures_.emplace(key, image).second)
        bytesKept_ += image.sizeInBytes();
}

int BrowserThumbnailCache::decodeCount() const
{
    std::lock_guard guard(mutex_);
    return decodeCount_;
}
