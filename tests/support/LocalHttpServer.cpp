/*
 * Serves scripted HTTP on the loopback address. accept registers each connection with a read
 * buffer. read collects bytes until a request's headers and announced body have arrived, parses
 * the request, records it, asks the path's handler for an answer and passes it to respond, at once
 * or after a delay. respond either writes the answer and closes the connection, or plays a stall
 * or an abrupt close. parseMultipart splits form bodies, which handlers read through
 * HttpRequest::part.
 */
#include "LocalHttpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace testsupport {

namespace {

// Any status without a phrase here goes out with "Status" as its phrase, so 500 is sent as "500
// Status".
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

// Returns the value of `name=` among the ;-separated pieces, with surrounding quotes removed. Each
// piece is trimmed and must start with the name, so "name" never matches inside "filename=...".
// The size check keeps a lone '"' from counting as a quoted value.
QByteArray headerParameter(const QByteArray& header, const QByteArray& name)
{
    for (QByteArray piece : header.split(';')) {
        piece = piece.trimmed();
        if (piece.startsWith(name + '=')) {
            QByteArray value = piece.mid(name.size() + 1);
            if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

} // namespace

// Returns the first part with that name. The pointer points into `parts`, so it stays usable only
// while the request and its parts are unchanged.
const FormPart* HttpRequest::part(const QString& name) const
{
    for (const FormPart& p : parts)
        if (p.name == name)
            return &p;
    return nullptr;
}

// The QTcpServer is a child of this object and is deleted with it.
LocalHttpServer::LocalHttpServer() : server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
}

LocalHttpServer::~LocalHttpServer() = default;

bool LocalHttpServer::start()
{
    // Port 0 lets the system choose; the chosen port is kept for url().
    if (!server_->listen(QHostAddress::LocalHost, 0))
        return false;
    port_ = server_->serverPort();
    return true;
}

void LocalHttpServer::close()
{
    server_->close();
    // The sockets are copied first because abort can emit disconnected, whose handler erases from
    // buffers_. Looping over buffers_ directly would change the map under the loop.
    std::vector<QTcpSocket*> open;
    for (const auto& [socket, buffer] : buffers_)
        open.push_back(socket);
    for (QTcpSocket* socket : open)
        socket->abort();
}

QUrl LocalHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
}

void LocalHttpServer::answer(const QString& path, const HttpAnswer& answer)
{
    // The answer is copied into the handler. A later answer or handle call for the same path
    // replaces it.
    handlers_[path] = [answer](const HttpRequest&) { return answer; };
}

void LocalHttpServer::handle(const QString& path, Handler handler)
{
    handlers_[path] = std::move(handler);
}

std::vector<HttpRequest> LocalHttpServer::requestsTo(const QString& path) const
{
    std::vector<HttpRequest> found;
    for (const HttpRequest& request : requests_)
        if (request.path == path)
            found.push_back(request);
    return found;
}

void LocalHttpServer::accept()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // Creating the empty buffer at once lets close() abort connections that have not sent
        // anything yet.
        buffers_[socket];
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            buffers_.erase(socket);
            // The socket is deleted later rather than here because this code runs inside one of
            // its own signals.
            socket->deleteLater();
        });
    }
}

void LocalHttpServer::read(QTcpSocket* socket)
{
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    // Waits for the blank line that ends the headers; until it arrives the bytes stay buffered for
    // the next readyRead.
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    HttpRequest request;
    // "GET /p?a=1 HTTP/1.1" gives method GET, path "/p" and raw query "a=1". Header lines still
    // end in \r after the split on \n, and trimming removes it.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    const QByteArray target = first.value(1);
    const qsizetype mark = target.indexOf('?');
    request.path = QString::fromUtf8(mark < 0 ? target : target.left(mark));
    request.rawQuery = mark < 0 ? QByteArray() : target.mid(mark + 1);
    request.query = QUrlQuery(QString::fromLatin1(request.rawQuery));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // Without Content-Length the body is empty. With one, the request waits until the whole body
    // is buffered, and the consumed bytes are then removed from the buffer.
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.remove(0, headerEnd + 4 + length);
    const QByteArray type = request.headers.value("content-type");
    if (type.startsWith("multipart/form-data"))
        request.parts = parseMultipart(type, request.body);
    // The request is recorded and onRequest is told before any handler runs, so requests that end
    // in 404 are recorded too.
    requests_.push_back(request);
    if (onRequest)
        onRequest(request);
    const auto handler = handlers_.find(request.path);
    HttpAnswer answer;
    if (handler == handlers_.end()) {
        answer.status = 404;
        answer.body = "not found";
    } else {
        answer = handler->second(request);
    }
    if (answer.delayMs > 0) {
        // The QPointer becomes null if the socket is deleted during the delay, for example after
        // the client hangs up. The timer's context object cancels it if the server goes first.
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(answer.delayMs, this, [this, guarded, answer] {
            if (guarded)
                respond(guarded, answer);
        });
    } else {
        respond(socket, answer);
    }
}

void LocalHttpServer::respond(QTcpSocket* socket, const HttpAnswer& answer)
{
    // Stall sends nothing and keeps the connection open; CloseAtOnce resets the connection without
    // a response.
    if (answer.behaviour == HttpAnswer::Stall)
        return;
    if (answer.behaviour == HttpAnswer::CloseAtOnce) {
        socket->abort();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
    head += "Content-Type: " + answer.contentType + "\r\n";
    // Truncate announces more than it sends: a 100-byte body is announced as 210 bytes, and the
    // connection closes after the 100.
    const qsizetype announced =
        answer.behaviour == HttpAnswer::Truncate ? answer.body.size() * 2 + 10 : answer.body.size();
    head += "Content-Length: " + QByteArray::number(announced) + "\r\n";
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    // Each written answer closes its connection, so every request needs a connection of its own.
    head += "Connection: close\r\n\r\n";
    socket->write(head + answer.body);
    socket->flush();
    socket->disconnectFromHost();
}

std::vector<FormPart> LocalHttpServer::parseMultipart(const QByteArray& contentType, const QByteArray& body)
{
    std::vector<FormPart> parts;
    const QByteArray boundary = headerParameter(contentType, "boundary");
    if (boundary.isEmpty())
        return parts;
    // Each part runs from the CRLF after a delimiter to the CRLF before the next one, and a
    // delimiter followed by "--" ends the body. For the body --B\r\nContent-Disposition:
    // form-data; name="a"\r\n\r\nhi\r\n--B-- this yields one part named a with body hi.
    const QByteArray delimiter = "--" + boundary;
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        at += delimiter.size();
        if (body.mid(at, 2) == "--")
            break;
        at += 2; // CRLF after the delimiter
        const qsizetype next = body.indexOf("\r\n" + delimiter, at);
        if (next < 0)
            break;
        const QByteArray whole = body.mid(at, next - at);
        const qsizetype split = whole.indexOf("\r\n\r\n");
        FormPart part;
        for (const QByteArray& line : whole.left(split).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                part.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        const QByteArray disposition = part.headers.value("content-disposition");
        part.name = QString::fromUtf8(headerParameter(disposition, "name"));
        // hasFilename tells an empty filename="" apart from no filename field at all, since both
        // leave filename empty.
        part.hasFilename = disposition.contains("filename=");
        part.filename = QString::fromUtf8(headerParameter(disposition, "filename"));
        part.body = whole.mid(split + 4);
        parts.push_back(part);
        // next + 2 skips the CRLF and lands on the next delimiter.
        at = next + 2;
    }
    return parts;
}

} // namespace testsupport
