/*
 * Runs one network request at a time. Each get or post first drops any reply in flight, sets
 * manual redirects and the transfer time-out on the request, and tracks the new reply in reply_.
 * On finish, failureOf turns the abort flag, the size flag, Qt's error and the HTTP status into a
 * share error code, or 0. finished then emits failed or succeeded with the body.
 */
#include "sharing/HttpExchange.h"

#include "sharing/ShareError.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

HttpExchange::HttpExchange(QNetworkAccessManager& network, QObject* parent) : QObject(parent), network_(network) {}

HttpExchange::~HttpExchange()
{
    drop();
}

QNetworkRequest HttpExchange::prepared(QNetworkRequest request) const
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs_);
    return request;
}

void HttpExchange::get(QNetworkRequest request)
{
    drop();
    track(network_.get(prepared(std::move(request))));
}

void HttpExchange::post(QNetworkRequest request, QHttpMultiPart* form)
{
    drop();
    QNetworkReply* reply = network_.post(prepared(std::move(request)), form);
    // Parenting the form to the reply keeps the form alive for the whole upload, and it goes away
    // with the reply's deleteLater.
    form->setParent(reply);
    track(reply);
}

void HttpExchange::abort()
{
    if (!reply_)
        return;
    aborted_ = true;
    reply_->abort();
}

void HttpExchange::track(QNetworkReply* reply)
{
    reply_ = reply;
    aborted_ = false;
    tooLarge_ = false;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        // The flag stops a second abort on later chunks. It also makes failureOf report a bad
        // answer instead of the cancel that an abort would otherwise give.
        if (reply->bytesAvailable() > MaxAnswer && !tooLarge_) {
            tooLarge_ = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpExchange::uploadProgress);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void HttpExchange::drop()
{
    if (QNetworkReply* reply = reply_) {
        reply_ = nullptr;
        // Disconnecting before the abort keeps the abort's finished signal away from finished, so
        // a dropped request is never reported.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpExchange::finished(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply != reply_)
        return;
    reply_ = nullptr;
    const int failure = failureOf(reply);
    if (failure != 0) {
        emit failed(failure);
        return;
    }
    const QByteArray body = reply->readAll();
    if (body.size() > MaxAnswer)
        emit failed(ShareBadServerResponse);
    else
        emit succeeded(body);
}

int HttpExchange::failureOf(QNetworkReply* reply) const
{
    if (aborted_)
        return ShareCancelled;
    if (tooLarge_)
        return ShareBadServerResponse;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    switch (reply->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return ShareTimedOut;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
        return ShareCannotConnect;
    default:
        return status.isValid() ? ShareBadServerResponse : ShareConnectionLost;
    }
    const int code = status.toInt();
    // For example, a 302 that was not followed fails here, while a 204 succeeds.
    return code >= 200 && code <= 299 ? 0 : ShareBadServerResponse;
}
