#pragma once

#include <QByteArray>

// Catalogue files written in code, for the test folders that need a small catalogue of their own:
// records in the catalogue's XML form, wrapped into the two files' documents.
namespace cataloguexml {

// An effect step named `name` that lists under `type`; `arguments` are the xmlarguments attributes.
inline QByteArray effectStep(const QByteArray& name, const QByteArray& type, int code, const QByteArray& arguments)
{
    return "<item name=\"" + name + "\"><xmleffecttype value=\"" + type + "\"/><xmlneffectfunction value=\"" +
           QByteArray::number(code) + "\"/><xmlarguments " + arguments + "/><xmlselected value=\"NO\"/></item>";
}

inline QByteArray light(const QByteArray& name, const QByteArray& image, const QByteArray& arguments)
{
    return "<item name=\"" + name + "\"><xmleffecttype value=\"light\"/><xmleffectimage value=\"" + image +
           "\"/><xmlarguments " + arguments + "/><xmlselected value=\"NO\"/></item>";
}

// A border with eight 30/30 pieces; rule "0" lays the frame over the picture, "1" is the nine-piece
// compositor, and `resize` "1" trims the picture to whole tiles.
inline QByteArray border(const QByteArray& name, const QByteArray& image, const QByteArray& arguments,
                         const QByteArray& rule, const QByteArray& resize = "0")
{
    return "<item name=\"" + name + "\"><xmleffecttype value=\"border\"/><xmleffectimage value=\"" + image +
           "\"/><xmlarguments " + arguments +
           "/><xmlselected value=\"NO\"/>"
           "<xmlframes xmllefttopsize=\"30/30\" xmltopsize=\"30/30\" xmlrighttopsize=\"30/30\" "
           "xmlleftsize=\"30/30\" xmlrightsize=\"30/30\" xmlleftbottomsize=\"30/30\" xmlbottomsize=\"30/30\" "
           "xmlrightbottomsize=\"30/30\"/><xmlframerule rule=\"" +
           rule + "\" resize=\"" + resize + "\"/></item>";
}

// One effect's steps as the effects file groups them.
inline QByteArray group(const QByteArray& name, const QByteArray& items)
{
    return "<group name=\"" + name + "\">" + items + "</group>";
}

// The effects file ("zentroeffect.xml") around its groups.
inline QByteArray effects(const QByteArray& groups)
{
    return "<?xml version=\"1.0\"?><effects>" + groups + "</effects>";
}

// The lights and borders file ("zentrolightborder.xml") around its groups.
inline QByteArray lightsAndBorders(const QByteArray& groups)
{
    return "<?xml version=\"1.0\"?><lightsandborders>" + groups + "</lightsandborders>";
}

} // namespace cataloguexml
