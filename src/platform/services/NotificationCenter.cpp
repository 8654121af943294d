/*
 * Keeps observer entries in one list under one mutex and delivers posts to them by name and
 * sender. Each add takes the next value of a counter that starts at 1, so removing by token
 * removes at most one entry. Removing by owner, optionally narrowed by name and sender, may remove
 * many. A post first copies the matching entries, then calls them one by one outside the lock.
 */
#include "platform/services/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::addObserver(const void* owner, const QString& name, const void* object,
                                                          Handler handler)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Token token = next_++;
    entries_.push_back({token, owner, name, object, std::move(handler)});
    return token;
}

void NotificationCenter::removeObserver(Token token)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
}

void NotificationCenter::removeObserver(const void* owner)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
}

void NotificationCenter::removeObserver(const void* owner, const QString& name, const void* object)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(entries_, [&](const Entry& e) {
        // An empty name or a null object widens the match to any name or any sender of that owner.
        return e.owner == owner && (name.isEmpty() || e.name == name) && (!object || e.object == object);
    });
}

void NotificationCenter::postNotification(const QString& name, const void* object, const QVariantMap& userInfo)
{
    // Handlers run outside the lock (they may add or remove observers); one removed by an earlier
    // handler of the same post is skipped.
    std::vector<Entry> matching;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Entry& e : entries_)
            if (e.name == name && (!e.object || e.object == object))
                matching.push_back(e);
    }
    const Notification note{name, object, userInfo};
    for (const Entry& e : matching) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The entries are copies, so the token is what is checked; a handler added during this
            // post is not in the copy and is not called.
            const bool alive =
                std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.token == e.token; });
            if (!alive)
                continue;
        }
        e.handler(note);
    }
}

} // namespace platform
