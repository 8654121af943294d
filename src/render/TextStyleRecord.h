#pragma once

#include "platform/Geometry.h"
#include "render/TextArtStyle.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// A text-style record: string keys to string values. Keys keep the order they were first set in, so
// a record written from an object always lists them in one order and style files stay byte-stable.
class TextStyleRecord {
public:
    void set(const QString& key, const QString& value); // replaces a value in its place
    bool contains(const QString& key) const;
    QString value(const QString& key) const; // empty when missing
    QStringList keys() const;
    int size() const { return int(entries_.size()); }

private:
    std::vector<std::pair<QString, QString>> entries_;
};

// What a record carries of a text object besides its text-art style.
struct TextStyleFields {
    QString textstring;
    QString fontname;
    int nfontsize = 0;
    int align_t = 0;
    QString strtexttypeface_t;
    platform::Rect boundRect_t;
    bool isSelected_t = false;
    int selectedIndex_t = -1;
    int ntextStyleSelectIndex_t = 0;
    float xScale_t = 1;
    float yScale_t = 1;
    TextArtStyle style;
};

// Whether `key` is one of the keys a record can hold.
bool isTextStyleKey(const QString& key);

// The three readers: the whole style, the fill part, the outline part.
enum class TextStyleReader { Whole, Fill, Outline };

// R + 256 G + 65536 B of trunc(component x 255) & 0xFF; a grey colour gives its white three times.
quint32 PackedRGBFromColor(const TextArtColor& color);

// Writes every key the writer stores (overwriting those already there, leaving others alone);
// "imagePath_t" only when the object has a fill image path.
void writeTextStyleRecord(const TextStyleFields& fields, TextStyleRecord& record);

// Applies the keys of `reader` to `fields`; a missing key reads as 0, NO, opaque black or the empty
// text, and "imagePath_t" is applied only when present. Numbers that are not numbers read as 0, and
// sizes, blurs, offsets and fractions are held to ranges the renderer can draw. The scales are stored
// as read; the object's scale setters raise them to their minimum.
void readTextStyleRecord(const TextStyleRecord& record, TextStyleReader reader, TextStyleFields& fields);
