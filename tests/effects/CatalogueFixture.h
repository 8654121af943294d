#pragma once

#include "effects/EffectData.h"
#include "platform/ProgramPaths.h"
#include "platform/SystemLog.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A resources folder of the test's own holding hand-written catalogue files, with the system log
// captured while it lives.
class CatalogueFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        platform::setResourcesOverride(folder_.path());
        platform::setSystemLogCapture([this](const QString& line) { log_.append(line); });
    }

    void TearDown() override
    {
        platform::setSystemLogCapture({});
        platform::setResourcesOverride(QString());
    }

    void writeFile(const QString& name, const QByteArray& text)
    {
        QFile file(folder_.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void writeEffects(const QByteArray& text) { writeFile(QStringLiteral("zentroeffect.xml"), text); }
    void writeLightsAndBorders(const QByteArray& text) { writeFile(QStringLiteral("zentrolightborder.xml"), text); }

    // Both files present, so that only the one under test logs anything.
    void writeEmptyCatalogue()
    {
        writeEffects("<effects/>");
        writeLightsAndBorders("<lightborder/>");
    }

    QTemporaryDir folder_;
    QStringList log_;
};
