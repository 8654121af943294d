#pragma once

#include "platform/services/ProgramPaths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A resources folder with the shipped files but a catalogue of four effects that look unlike each other,
// one light and one border, for the tests that open pictures: every load rebuilds every thumbnail. The
// catalogue is read once in a process, so it takes effect only where no test before built the shipped
// one; the application tests hold it for their whole process (SmallCatalogueEnvironment.cpp).
class SmallResources {
public:
    SmallResources()
    {
        const QString shipped = platform::resourcesPath();
        root_ = testsupport::makeTempFolder(dir_);
        for (const QString& name : QDir(shipped).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (!name.startsWith(QLatin1String("zentro")))
                QFile::link(shipped + "/" + name, root_ + "/" + name);
        }
        const QByteArray arguments = "xmlimchannel=\"19\" xmlradius=\"0\" xmlsigma=\"0\" xmlbrightness=\"0\" "
                                     "xmlcontrast=\"0\" xmlnenum=\"1\" xmlimboolval1=\"0\" xmlimboolval2=\"0\"";
        const auto effect = [&](const QByteArray& name, int code) {
            return "<effect><item name=\"" + name + "\"><xmleffecttype value=\"" + name +
                   "\"/><xmlneffectfunction value=\"" + QByteArray::number(code) + "\"/><xmlarguments " + arguments +
                   " xmlkind=\"Basic\"/><xmlselected value=\"NO\"/></item></effect>";
        };
        testsupport::writeFile(root_ + "/zentroeffect.xml",
                               "<?xml version=\"1.0\"?><effects>" + effect("Negative", 115) + effect("Flipped", 64) +
                                   effect("Mirrored", 66) + effect("Equalized", 56) + "</effects>");
        testsupport::writeFile(
            root_ + "/zentrolightborder.xml",
            "<?xml version=\"1.0\"?><lightborder><lights><item name=\"Leak\"><xmleffecttype value=\"light\"/>"
            "<xmleffectimage value=\"/lighttexture03.jpg\"/><xmlarguments xmlnenum=\"45\" xmlkind=\"Leak\"/>"
            "<xmlselected value=\"NO\"/></item></lights><borders><item name=\"Cinema\"><xmleffecttype "
            "value=\"border\"/><xmleffectimage value=\"/frames/cinema.png\"/><xmlarguments xmlnenum=\"40\" "
            "xmlkind=\"Film\"/><xmlframerule value=\"0\" resize=\"0\"/><xmlselected value=\"NO\"/></item></borders>"
            "</lightborder>");
        platform::setResourcesOverride(root_);
    }
    ~SmallResources() { platform::setResourcesOverride(QString()); }

private:
    QTemporaryDir dir_;
    QString root_;
};
