#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <mutex>
#include <vector>

// The default notification centre: observers register for a name and, optionally, one sender object;
// posting calls every matching observer synchronously on the posting thread, in registration order.
namespace platform {

struct Notification {
    QString name;
    const void* object = nullptr;
    QVariantMap userInfo;
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    using Token = quint64;

    static NotificationCenter& defaultCenter();

    // object == nullptr observes every sender. owner groups observers for removeObserver(owner).
    Token addObserver(const void* owner, const QString& name, const void* object, Handler handler);
    void removeObserver(Token token);
    void removeObserver(const void* owner);
    void removeObserver(const void* owner, const QString& name, const void* object);

    void postNotification(const QString& name, const void* object = nullptr, const QVariantMap& userInfo = {});

private:
    struct Entry {
        Token token;
        const void* owner;
        QString name;
        const void* object;
        Handler handler;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
    Token next_ = 1;
};

} // namespace platform
