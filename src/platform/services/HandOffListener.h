#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace platform {

// The running program's ear for "share-image" addresses that the desktop hands to a second start of
// it (see HandOffSender). Messages come over a local socket only the user can reach: a 4-byte
// big-endian length, then at most 4 KiB of address. Anything longer, of another scheme, unreadable or
// incomplete after a second is dropped and logged without its content.
class HandOffListener : public QObject {
public:
    static constexpr int MaxAddress = 4096;
    static constexpr int WaitMs = 1000;
    static const QString Scheme; // "share-image"

    // "<runtime folder>/tavrin-url".
    static QString socketPath();
    // Whether `address` may be handed over: a valid "share-image" address of at most 4 KiB.
    static bool isHandOffAddress(const QUrl& address);

    using Route = std::function<void(const QUrl&)>;
    explicit HandOffListener(Route route, QString path = socketPath(), QObject* parent = nullptr);
    ~HandOffListener() override;

    // Starts listening, replacing a socket that no program answers any more; false when another
    // instance listens already or the socket cannot be made.
    bool listen();
    bool isListening() const;

private:
    void accept();
    void read(QLocalSocket* socket);
    void drop(QLocalSocket* socket, const QString& why);

    Route route_;
    QString path_;
    QLocalServer* server_;
};

} // namespace platform
