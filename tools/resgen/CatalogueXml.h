/*
 * Writes the two catalogue XML files: one of effects, and one of lights and borders.
 * CatalogueWriter opens the file and starts the document when it is built. Callers then write
 * through xml() and value(), and finish() ends the document, closes the file and reports whether
 * opening and writing both succeeded. Numbers go through number() so the text does not vary
 * between runs or machines.
 */
#pragma once

#include "Borders.h"
#include "Effects.h"

#include "render/EffectKeys.h"

#include <QFile>
#include <QXmlStreamWriter>

// The two catalogue files, written from the same lists the pictures are drawn from.
namespace resgen {

inline QString number(double v)
{
    // Up to 10 significant digits: 0.8 × 65535 gives "52428" and 1.1 gives "1.1".
    return QString::number(v, 'g', 10); // never the process locale
}

class CatalogueWriter {
public:
    explicit CatalogueWriter(const QString& path) : file_(path)
    {
        // A failed open is only remembered here; it is reported by finish(), so callers check that
        // one result.
        ok_ = file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
        xml_.setDevice(&file_);
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(2);
        xml_.writeStartDocument();
    }

    bool finish()
    {
        // writeEndDocument closes any elements still open before the file is closed.
        xml_.writeEndDocument();
        file_.close();
        return ok_ && !xml_.hasError();
    }

    QXmlStreamWriter& xml() { return xml_; }

    void value(const char* element, const QString& v)
    {
        // For example, value("xmlselected", "NO") writes <xmlselected value="NO"/>.
        xml_.writeEmptyElement(QLatin1String(element));
        xml_.writeAttribute(QStringLiteral("value"), v);
    }

private:
    QFile file_;
    QXmlStreamWriter xml_;
    bool ok_ = false;
};

inline void writeColour(QXmlStreamWriter& x, const char* element, const std::optional<Colour>& colour)
{
    // An absent colour writes no element. Channels are written as stored, with no conversion.
    if (!colour)
        return;
    x.writeEmptyElement(QLatin1String(element));
    x.writeAttribute(QStringLiteral("r"), number(colour->r));
    x.writeAttribute(QStringLiteral("g"), number(colour->g));
    x.writeAttribute(QStringLiteral("b"), number(colour->b));
    x.writeAttribute(QStringLiteral("a"), number(colour->a));
}

inline bool writeEffectCatalogue(const QString& path, const std::vector<EffectEntry>& effects)
{
    CatalogueWriter w(path);
    QXmlStreamWriter& x = w.xml();
    x.writeStartElement(QStringLiteral("effects"));
    // One effect element is written per entry and one item per step, and each item repeats the
    // effect's name and kind. For example, "Warm" has two steps, so it gets two items.
    for (const EffectEntry& effect : effects) {
        x.writeStartElement(QStringLiteral("effect"));
        for (const Step& step : effect.steps) {
            x.writeStartElement(QStringLiteral("item"));
            x.writeAttribute(QStringLiteral("name"), effect.name);
            w.value("xmleffecttype", effect.name);
            w.value("xmlneffectfunction", QString::number(step.code));
            // The attributes that follow belong to this empty element, up to the next element
            // written.
            x.writeEmptyElement(QStringLiteral("xmlarguments"));
            x.writeAttribute(QStringLiteral("xmlimchannel"), QString::number(step.channel));
            x.writeAttribute(QStringLiteral("xmlradius"), number(step.r));
            x.writeAttribute(QStringLiteral("xmlsigma"), number(step.s));
            x.writeAttribute(QStringLiteral("xmlbrightness"), number(step.b));
            x.writeAttribute(QStringLiteral("xmlcontrast"), number(step.c));
            x.writeAttribute(QStringLiteral("xmlnenum"), QString::number(step.nenum));
            x.writeAttribute(QStringLiteral("xmlimboolval1"), QString::number(step.flag1));
            x.writeAttribute(QStringLiteral("xmlimboolval2"), QStringLiteral("0"));
            x.writeAttribute(QStringLiteral("xmlkind"), effect.kind);
            writeColour(x, "xmlcolor1", step.colour1);
            writeColour(x, "xmlcolor2", step.colour2);
            w.value("xmlselected", QStringLiteral("NO"));
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    return w.finish();
}

// The item is left open; the caller adds the rest of the entry and closes it with writeEndElement.
inline void writeEntryHead(CatalogueWriter& w, const QString& name, const char* type, const QString& image, int op,
                           const QString& kind)
{
    QXmlStreamWriter& x = w.xml();
    x.writeStartElement(QStringLiteral("item"));
    x.writeAttribute(QStringLiteral("name"), name);
    w.value("xmleffecttype", QLatin1String(type));
    w.value("xmleffectimage", image);
    x.writeEmptyElement(QStringLiteral("xmlarguments"));
    x.writeAttribute(QStringLiteral("xmlnenum"), QString::number(op));
    x.writeAttribute(QStringLiteral("xmlkind"), kind);
}

inline bool writeLightBorderCatalogue(const QString& path, const std::vector<LightEntry>& lights,
                                      const std::vector<BorderEntry>& borders)
{
    CatalogueWriter w(path);
    QXmlStreamWriter& x = w.xml();
    x.writeStartElement(QStringLiteral("lightborder"));
    x.writeStartElement(QStringLiteral("lights"));
    for (const LightEntry& light : lights) {
        // Each light is closed right after its selection flag.
        writeEntryHead(w, light.name, "light", light.image, light.op, light.kind);
        w.value("xmlselected", QStringLiteral("NO"));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("borders"));
    for (const BorderEntry& border : borders) {
        // Every border is written with the Over operation.
        writeEntryHead(w, border.name, "border", border.image, Over, border.kind);
        if (isNinePiece(border)) {
            // The eight size strings are paired with pieceSizeKeys by index, so that key list must
            // not be longer than the eight strings.
            x.writeEmptyElement(QStringLiteral("xmlframes"));
            const QStringList sizes = pieceSizeTexts(border.design);
            for (std::size_t i = 0; i < effectkey::pieceSizeKeys.size(); ++i)
                x.writeAttribute(effectkey::pieceSizeKeys[i], sizes[int(i)]);
        }
        // The rule first, the resize flag second: the reader takes them by position.
        x.writeEmptyElement(QStringLiteral("xmlframerule"));
        // The rule is "1" for nine-piece borders and "0" for frames laid over the picture, the
        // same split that writeBorders uses.
        x.writeAttribute(QStringLiteral("value"), isNinePiece(border) ? QStringLiteral("1") : QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("resize"), border.resize ? QStringLiteral("1") : QStringLiteral("0"));
        w.value("xmlselected", QStringLiteral("NO"));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    return w.finish();
}

} // namespace resgen
