#pragma once

#include "platform/services/ProgramPaths.h"
#include "render/EffectData.h"
#include "support/TestSupport.h"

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
    }

    void TearDown() override { platform::setResourcesOverride(QString()); }

    void writeFile(const QString& name, const QByteArray& text)
    {
        testsupport::writeFile(folder_.path() + QLatin1Char('/') + name, text);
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
    testsupport::LogCapture log_;
};
