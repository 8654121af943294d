// Reading the photo-sharing service's answers into nested maps.
#include "sharing/PhotoShareClient.h"

#include "sharing/ShareError.h"

#include <QXmlStreamReader>
#include <vector>

namespace {

// Counts rsp itself, so an element that would open a 33rd open level fails the parse.
constexpr int MaxDepth = 32;

// A later attribute of the same name overwrites an earlier one. A child element closed later
// overwrites an attribute of its name.
void addAttributes(const QXmlStreamAttributes& attributes, QVariantMap& into)
{
    for (const QXmlStreamAttribute& attribute : attributes)
        into.insert(attribute.name().toString(), attribute.value().toString());
}

} // namespace

int PhotoShareClient::parseAnswer(const QByteArray& body, QVariantMap& answer)
{
    QXmlStreamReader xml(body);
    // The root must be rsp. Its stat attribute decides the result only after the whole body has
    // parsed.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("rsp"))
        return ShareCannotParse;
    const QString stat = xml.attributes().value(QLatin1String("stat")).toString();
    // The open elements below "rsp": their maps, names and text so far.
    struct Open {
        QString name;
        QVariantMap map;
        QString text;
    };
    std::vector<Open> open{{QStringLiteral("rsp"), {}, {}}};
    addAttributes(xml.attributes(), open.back().map);
    while (!open.empty()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (open.size() >= MaxDepth)
                return ShareCannotParse;
            open.push_back({xml.name().toString(), {}, {}});
            addAttributes(xml.attributes(), open.back().map);
            break;
        case QXmlStreamReader::Characters:
            open.back().text += xml.text();
            break;
        case QXmlStreamReader::EndElement: {
            Open done = std::move(open.back());
            open.pop_back();
            // Text that is all white space, such as indentation between children, is dropped.
            // Other text is kept untrimmed under _text.
            if (!done.text.trimmed().isEmpty())
                done.map.insert(QStringLiteral("_text"), done.text);
            // The closed rsp becomes the answer. Any other element becomes an entry in its
            // parent's map under its own name, so of several siblings with one name only the last
            // remains.
            if (open.empty())
                answer = std::move(done.map);
            else
                open.back().map.insert(done.name, done.map);
            break;
        }
        case QXmlStreamReader::Invalid:
            return ShareCannotParse;
        default:
            break;
        }
    }
    // Nothing but white space and comments may follow the answer.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return ShareCannotParse;
    // Malformed trailing content fails the parse. Only running out of data after rsp has closed is
    // let through.
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return ShareCannotParse;
    if (stat == QLatin1String("ok"))
        return 0;
    if (stat != QLatin1String("fail"))
        return ShareCannotParse;
    bool number = false;
    const int code =
        answer.value(QStringLiteral("err")).toMap().value(QStringLiteral("code")).toString().toInt(&number);
    // A fail answer returns its err element's code attribute, so code="5" gives 5. A missing,
    // non-numeric or non-positive code gives ShareCannotParse, which keeps 0 for success.
    return number && code > 0 ? code : ShareCannotParse;
}
