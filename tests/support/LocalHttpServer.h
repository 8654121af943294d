#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <map>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace testsupport {

// One part of a multipart form.
struct FormPart {
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QString name;
    QString filename;
    bool hasFilename = false;
    QByteArray body;
};

// A request as the server read it.
struct HttpRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
    QByteArray rawQuery;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    std::vector<FormPart> parts; // when the body is multipart/form-data
    const FormPart* part(const QString& name) const;
};

// What the server does with a request.
struct HttpAnswer {
    enum Behaviour { Normal, Stall, CloseAtOnce, Truncate };
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/xml; charset=utf-8";
    QList<std::pair<QByteArray, QByteArray>> headers;
    int delayMs = 0;
    Behaviour behaviour = Normal;
};

// An HTTP/1.1 server on 127.0.0.1 and a port of the system's choice, for tests and the share stub: it
// records every request, parses multipart forms and answers each path as scripted, at once, late,
// never, cut short or by closing. Paths without a script get 404.
class LocalHttpServer : public QObject {
public:
    using Handler = std::function<HttpAnswer(const HttpRequest&)>;

    LocalHttpServer();
    ~LocalHttpServer() override;

    bool start();
    void close();
    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port><path>".
    QUrl url(const QString& path = {}) const;

    void answer(const QString& path, const HttpAnswer& answer);
    void handle(const QString& path, Handler handler);

    const std::vector<HttpRequest>& requests() const { return requests_; }
    std::vector<HttpRequest> requestsTo(const QString& path) const;
    // Told of every request after it is recorded.
    std::function<void(const HttpRequest&)> onRequest;

    // Parses a multipart body with the boundary of `contentType`.
    static std::vector<FormPart> parseMultipart(const QByteArray& contentType, const QByteArray& body);

private:
    void accept();
    void read(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const HttpAnswer& answer);

    QTcpServer* server_;
    quint16 port_ = 0;
    std::map<QString, Handler> handlers_;
    std::map<QTcpSocket*, QByteArray> buffers_;
    std::vector<HttpRequest> requests_;
};

} // namespace testsupport
