#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkRequest;

// One HTTP request at a time, with the rules both sharing services share: redirects are not followed
// (a 3xx fails), only a 2xx answer succeeds, an answer over 1 MiB fails, a stalled transfer times out.
// Our own abort fails with ShareCancelled and nothing else does: Qt ends a time-out with the same error
// as an abort, so aborts are flagged. Results arrive on the main thread.
class HttpExchange : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MaxAnswer = 1 << 20;

    explicit HttpExchange(QNetworkAccessManager& network, QObject* parent = nullptr);
    ~HttpExchange() override;

    // Milliseconds without progress after which a transfer fails (60 s unless set).
    void setTransferTimeout(int ms) { timeoutMs_ = ms; }

    // Starting a request drops the one in flight without a word.
    void get(QNetworkRequest request);
    // Takes `form` over.
    void post(QNetworkRequest request, QHttpMultiPart* form);
    // Ends the request in flight, which fails with ShareCancelled.
    void abort();
    bool isRunning() const { return bool(reply_); }

signals:
    void succeeded(const QByteArray& body);
    void failed(int code);
    void uploadProgress(qint64 sent, qint64 total);

private:
    QNetworkRequest prepared(QNetworkRequest request) const;
    void track(QNetworkReply* reply);
    void drop();
    void finished(QNetworkReply* reply);
    int failureOf(QNetworkReply* reply) const;

    QNetworkAccessManager& network_;
    int timeoutMs_ = 60000;
    QPointer<QNetworkReply> reply_;
    bool aborted_ = false;
    bool tooLarge_ = false;
};
