/*
 * Talks to the photo-sharing service through one HttpExchange. callMethod and loginAddress build
 * signed query addresses, upload builds a signed multipart form around a file, and each answer
 * goes through parseAnswer. Each request stores its tag in tag_, and completed or failed carries
 * that tag back. The exchange runs one request at a time, so a new call replaces both the request
 * in flight and the tag. A signature is the MD5 of the secret followed by the byte-sorted argument
 * names and values.
 */
#include "sharing/PhotoShareClient.h"

#include "sharing/HttpExchange.h"
#include "sharing/ShareError.h"
#include "sharing/SharingSettings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <algorithm>
#include <utility>
#include <vector>

PhotoShareClient::PhotoShareClient(QString apiKey, QString secret, QUrl service, QObject* parent)
    : QObject(parent), apiKey_(std::move(apiKey)), secret_(std::move(secret)), service_(std::move(service)),
      network_(new QNetworkAccessManager(this)), exchange_(new HttpExchange(*network_, this))
{
    connect(exchange_, &HttpExchange::succeeded, this, &PhotoShareClient::answered);
    // Transport failures arrive with the tag of the latest call, so completed and failed both tell
    // the caller which call ended.
    connect(exchange_, &HttpExchange::failed, this, [this](int code) { emit failed(tag_, code); });
    connect(exchange_, &HttpExchange::uploadProgress, this, &PhotoShareClient::uploadProgress);
}

PhotoShareClient::~PhotoShareClient() = default;

QString PhotoShareClient::sign(const QString& secret, const Arguments& arguments)
{
    // QMap orders QStrings by UTF-16 code unit, which is not byte order for every character: sort the
    // UTF-8 bytes themselves.
    std::vector<std::pair<QByteArray, QByteArray>> pairs;
    for (auto it = arguments.begin(); it != arguments.end(); ++it)
        if (it.key() != QLatin1String("api_sig"))
            pairs.emplace_back(it.key().toUtf8(), it.value().toUtf8());
    // For example, with secret s and arguments {b: 2, A: 1}, the names sort by byte as A then b,
    // and the hashed text is sA1b2.
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QByteArray text = secret.toUtf8();
    for (const auto& [name, value] : pairs)
        text += name + value;
    // toHex gives 32 lowercase hexadecimal characters for the 16-byte digest.
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

void PhotoShareClient::setTransferTimeout(int ms)
{
    exchange_->setTransferTimeout(ms);
}

QUrl PhotoShareClient::signedAddress(const QString& path, Arguments arguments) const
{
    // api_key joins the arguments before signing, so the signature covers it. insert replaces any
    // api_key the caller passed.
    arguments.insert(QStringLiteral("api_key"), apiKey_);
    const QString signature = sign(secret_, arguments);
    arguments.insert(QStringLiteral("api_sig"), signature);
    QByteArray query;
    // The query lists the pairs, api_sig among them, in QMap's key order, each name and value
    // percent-encoded and joined by &.
    for (auto it = arguments.begin(); it != arguments.end(); ++it)
        query += (query.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(it.key()) + '=' +
                 QUrl::toPercentEncoding(it.value());
    QUrl address = SharingSettings::join(service_, path);
    // The query is already percent-encoded, and StrictMode parses it as given.
    address.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return address;
}

void PhotoShareClient::callMethod(const QString& method, const Arguments& arguments, int tag)
{
    Arguments all = arguments;
    // The method is added to a copy, so the caller's map stays untouched. A method key already in
    // it is replaced.
    all.insert(QStringLiteral("method"), method);
    tag_ = tag;
    // Any request in flight is dropped without being reported, and its tag is replaced by this
    // one.
    exchange_->get(QNetworkRequest(signedAddress(QStringLiteral("/services/rest/"), all)));
}

QUrl PhotoShareClient::loginAddress(const QString& frob) const
{
    // Asks for write permission for the given frob. Only the address is built here; no request is
    // sent.
    return signedAddress(QStringLiteral("/services/auth/"),
                         {{QStringLiteral("perms"), QStringLiteral("write")}, {QStringLiteral("frob"), frob}});
}

void PhotoShareClient::upload(const QString& path, int tag)
{
    // The tag is set first, so the unreadable-file failure below carries this call's tag.
    tag_ = tag;
    auto* file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        emit failed(tag, ShareFileUnreadable);
        return;
    }
    const Arguments fields{{QStringLiteral("api_key"), apiKey_}, {QStringLiteral("auth_token"), authToken}};
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // The file becomes the form's child and the form becomes the reply's, so the file is closed
    // and freed when the reply is deleted.
    file->setParent(form);
    auto addField = [form](const QString& name, const QString& value) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        form->append(part);
    };
    for (auto it = fields.begin(); it != fields.end(); ++it)
        addField(it.key(), it.value());
    // Only api_key and auth_token are signed; the photo part is not part of the signature.
    addField(QStringLiteral("api_sig"), sign(secret_, fields));
    QHttpPart photo;
    photo.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"photo\""));
    photo.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/png"));
    photo.setBodyDevice(file);
    form->append(photo);
    exchange_->post(QNetworkRequest(SharingSettings::join(service_, QStringLiteral("/services/upload/"))), form);
}

void PhotoShareClient::abort()
{
    exchange_->abort();
}

bool PhotoShareClient::isRunning() const
{
    return exchange_->isRunning();
}

void PhotoShareClient::answered(const QByteArray& body)
{
    QVariantMap answer;
    // parseAnswer returns 0 for an ok answer. Otherwise it returns a ShareError code or the
    // service's own positive error code, and either goes out through failed.
    const int code = parseAnswer(body, answer);
    if (code == 0)
        emit completed(tag_, answer);
    else
        emit failed(tag_, code);
}
