/*
 * Receives "share-image" addresses over a QLocalServer socket restricted to the user. listen first
 * probes the path for a running instance. accept adopts each pending connection, gives it a
 * single-shot deadline timer, and calls read whenever data arrives. read waits until the 4-byte
 * length and the whole body are buffered, then validates the address and either routes it or
 * passes the socket to drop, which logs the reason and aborts. Each connection carries one
 * address.
 */
#include "platform/services/HandOffListener.h"

#include "platform/services/SystemLog.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>
#include <utility>

namespace platform {

const QString HandOffListener::Scheme = QStringLiteral("share-image");

QString HandOffListener::socketPath()
{
    // The runtime location is the user's runtime folder from QStandardPaths.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/tavrin-url");
}

bool HandOffListener::isHandOffAddress(const QUrl& address)
{
    // The size limit applies to the encoded form and is the same cap that read enforces on the
    // length header.
    return address.isValid() && address.scheme() == Scheme && address.toEncoded().size() <= MaxAddress;
}

HandOffListener::HandOffListener(Route route, QString path, QObject* parent)
    : QObject(parent), route_(std::move(route)), path_(std::move(path)), server_(new QLocalServer(this))
{
    // UserAccessOption limits access to the socket to the user who owns it.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &HandOffListener::accept);
}

HandOffListener::~HandOffListener() = default;

// Qt moves a socket with access options into place over whatever file is there, so a running
// instance's socket has to be asked for first.
bool HandOffListener::listen()
{
    QLocalSocket probe;
    probe.connectToServer(path_);
    // Connecting within WaitMs means another instance is listening, so that instance's socket is
    // left alone.
    if (probe.waitForConnected(WaitMs))
        return false;
    // Left behind by a program that ended without removing it.
    QLocalServer::removeServer(path_);
    return server_->listen(path_);
}

bool HandOffListener::isListening() const
{
    return server_->isListening();
}

void HandOffListener::accept()
{
    // The loop drains every pending connection, since one newConnection signal can cover several.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Parenting the socket to this listener makes it go away with the listener.
        socket->setParent(this);
        auto* deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        // The deadline timer is a child of the socket and uses the socket as its context, so
        // destroying the socket also ends the timer.
        connect(deadline, &QTimer::timeout, socket, [this, socket] { drop(socket, QStringLiteral("incomplete")); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        deadline->start(WaitMs);
        // Reads at once, for bytes that arrived together with the connection.
        read(socket);
    }
}

void HandOffListener::read(QLocalSocket* socket)
{
    // Peeking leaves the header in the buffer until the whole message is there. Example: a header
    // of 00 00 00 1A gives length 26, so the read waits for 30 bytes.
    if (socket->bytesAvailable() < 4)
        return;
    uchar header[4];
    socket->peek(reinterpret_cast<char*>(header), 4);
    const quint32 length = qFromBigEndian<quint32>(header);
    // A length of zero or above 4096 is dropped at once, without waiting for a body.
    if (length == 0 || length > quint32(MaxAddress)) {
        drop(socket, QStringLiteral("bad length"));
        return;
    }
    if (socket->bytesAvailable() < 4 + qint64(length))
        return;
    socket->skip(4);
    const QByteArray text = socket->read(length);
    // StrictMode makes malformed encodings yield an invalid URL, which the check below then
    // rejects.
    const QUrl address = QUrl::fromEncoded(text, QUrl::StrictMode);
    if (!isHandOffAddress(address)) {
        drop(socket, QStringLiteral("not a share-image address"));
        return;
    }
    // The socket is disconnected from this listener before route_ runs, so later readyRead signals
    // cannot call read again; route_ is called last.
    socket->disconnect(this);
    socket->disconnectFromServer();
    socket->deleteLater();
    route_(address);
}

void HandOffListener::drop(QLocalSocket* socket, const QString& why)
{
    // Only the reason is logged, never the bytes that were received.
    systemLog(QStringLiteral("Dropped a handed-over address (%1)").arg(why));
    socket->disconnect(this);
    // abort closes the connection at once and discards anything still buffered.
    socket->abort();
    socket->deleteLater();
}

} // namespace platform
