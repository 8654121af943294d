/*
 * Checks passing an address from a second launch to the running program over a local socket:
 * HandOffSender::send writes it, and HandOffListener accepts it and passes it to its callback.
 * Listening bundles a temporary folder, the list of received URLs and a listener on a socket
 * inside that folder. Members are built in declaration order, so dir and received exist before the
 * listener's constructor reads dir.path(). sendRaw and framed let tests send any bytes behind a
 * 4-byte big-endian length, including lengths that disagree with the text.
 */
#include "support/TestSupport.h"
#include "support/WaitUntil.h"

#include "platform/services/HandOffListener.h"
#include "platform/services/HandOffSender.h"

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using platform::HandOffListener;
using platform::HandOffSender;
using testsupport::waitUntil;

namespace {

struct Listening {
    Listening() : listener([this](const QUrl& url) { received.push_back(url); }, dir.path() + "/tavrin-url") {}
    QTemporaryDir dir;
    std::vector<QUrl> received;
    HandOffListener listener;
    QString path() const { return dir.path() + "/tavrin-url"; }
};

// Writes `bytes` raw to the listener and lets it answer.
void sendRaw(const QString& path, const QByteArray& bytes, int settleMs = 100)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write(bytes);
    socket.waitForBytesWritten(1000);
    // Waits up to settleMs for the listener to close the connection; the result is ignored, so a
    // listener that keeps it open only costs the wait.
    waitUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; }, settleMs);
}

QByteArray framed(const QByteArray& text, quint32 length)
{
    uchar header[4];
    // The length is written apart from the text so a test can claim a length the payload does not
    // have.
    qToBigEndian<quint32>(length, header);
    return QByteArray(reinterpret_cast<const char*>(header), 4) + text;
}

} // namespace

TEST(HandOff, AnAddressReachesTheRunningProgram)
{
    Listening l;
    ASSERT_TRUE(l.listener.listen());
    const QUrl address("share-image://callback/social#access_token=abc&state=0f");
    EXPECT_TRUE(HandOffSender::send(address, l.path()));
    ASSERT_TRUE(waitUntil([&] { return !l.received.empty(); }));
    EXPECT_EQ(l.received[0], address);

    char arg0[] = "tavrin";
    char arg1[] = "share-image://callback?oauth_token=x";
    char* argv[] = {arg0, arg1};
    // addressIn reads argv[1] when argc is 2; with argc 1 it gives an empty URL.
    EXPECT_EQ(HandOffSender::addressIn(2, argv), QUrl(arg1));
    EXPECT_TRUE(HandOffSender::addressIn(1, argv).isEmpty());
    // A second listener on the same socket stands aside.
    Listening other;
    HandOffListener second([](const QUrl&) {}, l.path());
    // A second listener on a socket already in use refuses to listen.
    EXPECT_FALSE(second.listen());
}

TEST(HandOff, DropsWhatIsNotAHandOffAddress)
{
    Listening l;
    ASSERT_TRUE(l.listener.listen());
    testsupport::LogCapture log;
    const QByteArray http = "http://127.0.0.1/secret-value";
    // Five bad frames follow: an http address, a 5000-byte payload, an empty one, a header
    // claiming 40 bytes with only 16 sent, and an invalid percent escape. The long 1500 ms settle
    // gives the unfinished frame time to be dropped.
    sendRaw(l.path(), framed(http, quint32(http.size())));
    sendRaw(l.path(), framed(QByteArray(5000, 'a'), 5000));
    sendRaw(l.path(), framed({}, 0));
    sendRaw(l.path(), framed("share-image://cb", 40), 1500); // never completed
    sendRaw(l.path(), framed("share-image://%zz", 17));
    EXPECT_TRUE(l.received.empty());
    // One log line per rejected frame, and none may repeat the rejected text.
    EXPECT_EQ(log.lines().size(), 5);
    EXPECT_FALSE(log.lines().join(' ').contains("secret-value"));
    // send itself fails for an address of another scheme and for an over-long one.
    EXPECT_FALSE(HandOffSender::send(QUrl("https://example.org"), l.path()));
    EXPECT_FALSE(HandOffSender::send(QUrl("share-image://cb/" + QString(5000, 'x')), l.path()));
}

TEST(HandOff, ReplacesASocketNobodyAnswers)
{
    Listening l;
    // A socket file left behind by a program that died.
    const QByteArray name = l.path().toUtf8();
    // Binding creates the socket file, and closing without listening leaves a file no one accepts
    // on, which listen must replace.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(name.size()), sizeof(address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(l.path()));

    ASSERT_TRUE(l.listener.listen());
    EXPECT_TRUE(HandOffSender::send(QUrl("share-image://callback?x=1"), l.path()));
    ASSERT_TRUE(waitUntil([&] { return !l.received.empty(); }));
}

TEST(HandOff, TheSocketLivesInTheRuntimeFolder)
{
    // The path is built from the XDG_RUNTIME_DIR environment variable.
    EXPECT_EQ(HandOffListener::socketPath(), qEnvironmentVariable("XDG_RUNTIME_DIR") + "/tavrin-url");
}
