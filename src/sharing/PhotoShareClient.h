#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

class HttpExchange;
class QNetworkAccessManager;

// The photo-sharing service's web interface: the API context (key, secret and the tokens of the login)
// and its one request. Calls are signed GETs answered by "<rsp stat=...>" XML, handed on as nested maps
// (an element's text under "_text", attributes by name); a picture goes up as a signed multipart POST.
// Every call carries a tag, which comes back with its answer. One request at a time: a new one drops the
// one in flight.
class PhotoShareClient : public QObject {
    Q_OBJECT
public:
    using Arguments = QMap<QString, QString>;

    PhotoShareClient(QString apiKey, QString secret, QUrl service, QObject* parent = nullptr);
    ~PhotoShareClient() override;

    // Lower-case hex MD5 of the secret followed by each argument's name and value, sorted by name in
    // byte order; "api_sig" and the file are never among them.
    static QString sign(const QString& secret, const Arguments& arguments);

    // The tokens of the login; empty until it succeeds. They never leave the process but in a request.
    QString authToken;
    QString oauthToken;
    bool isAuthorized() const { return !authToken.isEmpty() || !oauthToken.isEmpty(); }

    void setTransferTimeout(int ms);

    // GET "<service>/services/rest/" with `method`, the key, `arguments` and the signature.
    void callMethod(const QString& method, const Arguments& arguments, int tag);
    // The login page for `frob`, asking for write permission.
    QUrl loginAddress(const QString& frob) const;
    // POSTs the file at `path` as the part "photo" typed "image/png", with the key, the auth token and
    // the signature; answered like a call (the answer holds "photoid").
    void upload(const QString& path, int tag);
    // Ends the request in flight; it fails with ShareCancelled.
    void abort();
    bool isRunning() const;

    // The answer of a call as nested maps, or the failure code of a "fail" or unreadable answer.
    static int parseAnswer(const QByteArray& body, QVariantMap& answer);

signals:
    void completed(int tag, const QVariantMap& answer);
    void failed(int tag, int code);
    void uploadProgress(qint64 sent, qint64 total);

private:
    QUrl signedAddress(const QString& path, Arguments arguments) const;
    void answered(const QByteArray& body);

    QString apiKey_;
    QString secret_;
    QUrl service_;
    QNetworkAccessManager* network_;
    HttpExchange* exchange_;
    int tag_ = 0;
};
