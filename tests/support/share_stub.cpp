// share-stub: the photo-sharing service and the social network played on 127.0.0.1, for trying the
// mail-and-upload flows by hand. It prints the settings that point the editor at it and ends after ten
// minutes without a request.
#include "FakePhotoService.h"
#include "FakeSocialNetwork.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextStream>
#include <QTimer>

namespace {

// Ten minutes in milliseconds; every request restarts the single-shot timer, so the count runs
// from the last request.
constexpr int IdleMs = 10 * 60 * 1000;

// Builds the text from 32-bit random values, each printed as 8 zero-padded hex digits, then cuts
// it to `digits`; for 16 digits that takes two values.
QString randomHex(int digits)
{
    QString text;
    while (text.size() < digits)
        text += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return text.left(digits);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The photo service gets a random 32-digit key and a 16-digit secret, which are printed below
    // for the settings file.
    testsupport::FakePhotoService photo(randomHex(32), randomHex(16));
    testsupport::FakeSocialNetwork social;
    // If either server cannot listen, the program exits with status 1 before the event loop
    // starts.
    if (!photo.start() || !social.start()) {
        QTextStream(stderr) << "share-stub: could not listen on 127.0.0.1\n";
        return 1;
    }
    QTimer idle;
    idle.setSingleShot(true);
    QObject::connect(&idle, &QTimer::timeout, &app, [] {
        QTextStream(stdout) << "share-stub: ten idle minutes, ending\n";
        QCoreApplication::quit();
    });
    idle.start(IdleMs);
    // Both servers share this handler, so a request to either one keeps the stub alive and logs
    // its method and path.
    auto seen = [&idle](const testsupport::HttpRequest& request) {
        idle.start(IdleMs);
        QTextStream(stdout) << request.method << ' ' << request.path << '\n' << Qt::flush;
    };
    photo.server.onRequest = seen;
    social.server.onRequest = seen;

    QTextStream out(stdout);
    out << "share-stub is serving. Put this in ~/.config/tavrin/sharing.conf:\n\n"
        << "[photo]\n"
        << "apiKey=" << photo.apiKey << '\n'
        << "secret=" << photo.secret << '\n'
        << "serviceAddress=" << photo.address().toString() << '\n'
        << "siteAddress=" << photo.address().toString() << "\n\n"
        << "[social]\n"
        << "appId=" << QRandomGenerator::system()->bounded(100000, 999999) << '\n'
        << "apiAddress=" << social.address().toString() << '\n'
        << "webAddress=" << social.address().toString() << "\n\n"
        << "It ends after ten minutes without a request.\n"
        << Qt::flush;
    // Runs until the idle timer quits the application.
    return app.exec();
}
