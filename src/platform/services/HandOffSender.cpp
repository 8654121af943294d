/*
 * Passes a hand-off address from a second start to the listener over a local socket. addressIn
 * picks the address from the arguments. send checks it, connects, writes a length-prefixed
 * message, then waits for the bytes to leave and for the disconnect, each wait bounded by WaitMs.
 */
#include "platform/services/HandOffSender.h"

#include "platform/services/HandOffListener.h"

#include <QLocalSocket>
#include <QtEndian>

namespace platform {

QUrl HandOffSender::addressIn(int argc, char** argv)
{
    // Skips the program name; the first strictly parsed argument with the listener's scheme wins.
    for (int i = 1; i < argc; ++i) {
        const QUrl address = QUrl::fromEncoded(QByteArray(argv[i]), QUrl::StrictMode);
        if (address.scheme() == HandOffListener::Scheme)
            return address;
    }
    return {};
}

bool HandOffSender::send(const QUrl& address, const QString& path)
{
    if (!HandOffListener::isHandOffAddress(address))
        return false;
    const QByteArray text = address.toEncoded();
    uchar header[4];
    // The prefix is the encoded byte count in four big-endian bytes, e.g. a 30-byte address gives
    // 00 00 00 1E.
    qToBigEndian<quint32>(quint32(text.size()), header);
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(HandOffListener::WaitMs))
        return false;
    socket.write(reinterpret_cast<const char*>(header), 4);
    socket.write(text);
    // A local socket may take everything at once, and waiting then reports a failure.
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(HandOffListener::WaitMs))
            return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(HandOffListener::WaitMs);
    return true;
}

} // namespace platform
