#pragma once

#include "FakeCanvas.h"

#include "controller/IMEffectController.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "modal/TextureCache.h"
#include "platform/services/Clock.h"
#include "platform/services/FakePresenters.h"
#include "platform/services/ProgramPaths.h"
#include "render/EffectData.h"
#include "support/CatalogueXml.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

// A tiny catalogue, its textures and frames in a resources folder of the test's own, and the real
// carrier and controller over a recording canvas.
//
// Effects: 0 negate then a step that fails; 1 the darkening effect (negate); 2 negate.
// Lights and borders: 0 "/lighttexture03.jpg", 1 "/lighttexture07.jpg", 2 a missing texture (all
// composed with Dst, so the result is the picture under the texture); 3 a plain frame (rule "0");
// 4 a nine-piece frame (rule "1", 30/30 pieces); 5 the same frame trimmed to whole tiles.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kNegate = 115;

    void SetUp() override
    {
        root = testsupport::makeTempFolder(dir);
        writeFile("zentroeffect.xml", effectsXml());
        writeFile("zentrolightborder.xml", lightsAndBordersXml());
        QImage texture(64, 64, QImage::Format_ARGB32_Premultiplied);
        texture.fill(QColor(200, 180, 40));
        ASSERT_TRUE(texture.save(root + "/lighttexture03.jpg", "JPG"));
        ASSERT_TRUE(texture.save(root + "/lighttexture07.jpg", "JPG"));
        QImage frame(90, 90, QImage::Format_ARGB32_Premultiplied);
        frame.fill(QColor(255, 0, 0));
        ASSERT_TRUE(frame.save(root + "/frame0.png", "PNG"));
        ASSERT_TRUE(frame.save(root + "/frame9.png", "PNG"));
        platform::setResourcesOverride(root);
        TextureCache::shared().clear();

        catalogue = std::make_unique<EffectData>();
        ASSERT_EQ(catalogue->effectarray().size(), 3u);
        ASSERT_EQ(catalogue->lightandborderarray().size(), 6u);
        carrier = std::make_unique<EffectCarriedView>(platform::Rect(0, 0, 400, 300), presenters);
        imageview = std::make_unique<EffectImageView>();
        carrier->setImageview(imageview.get());
        canvas.setCarrier(carrier.get());
        carrier->setSuperView(&canvas);
        controller = std::make_unique<IMEffectController>(*catalogue, TextureCache::shared(), fakes);
        controller->setEcview(carrier.get());
        controller->setSuperview(&canvas);
        carrier->awakeFromNib();
        controller->awakeFromNib();
        canvas.calls.clear();
    }

    void TearDown() override
    {
        platform::setResourcesOverride(QString());
        TextureCache::shared().clear();
    }

    // The carrier as a load leaves it, without reading a file: the picture fitted, the base built.
    void showPicture(const QImage& picture)
    {
        canvas.updateViewFromLoadImage({double(picture.width()), double(picture.height())});
        carrier->updateCropSizeImage(picture);
        controller->renderSelectionChange();
        canvas.calls.clear();
    }

    // Opens `path` through the carrier's open panel, waits for its decode on the worker (polling on
    // a clock of its own) and makes the read file the document with the controller's part of the
    // reset after a load, as the canvas does.
    void openThroughPanel(const QString& path)
    {
        platform::ManualClock clock;
        platform::Clock::setShared(&clock);
        presenters.scriptOpenPanel({path});
        CarriedDocument read;
        carrier->loadImage([&read](CarriedDocument document) { read = std::move(document); });
        QElapsedTimer waited;
        waited.start();
        while (carrier->isDecoding() && waited.elapsed() < 60000) {
            QThread::msleep(2);
            clock.advance(0.1);
        }
        platform::Clock::setShared(nullptr);
        ASSERT_FALSE(carrier->isDecoding());
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        carrier->document().open(read);
        carrier->showLoadedPicture(read.image, read.pixelSize, false);
        carrier->document().setIsloadimage(true);
        controller->clearAllData();
        controller->removeSelectState();
        carrier->loadImageOk();
        controller->showAdjustments();
        controller->setIsChanges(false);
    }

    void select(int index, bool selected) { catalogue->lightandborderarray()[index]->setSelected(selected); }

    void writeFile(const QString& name, const QByteArray& data) { testsupport::writeFile(root + "/" + name, data); }

    static QByteArray step(const char* name, int code)
    {
        return cataloguexml::effectStep(name, "effect", code,
                                        "xmlimchannel=\"0\" xmlradius=\"0\" xmlsigma=\"0\" xmlbrightness=\"0\" "
                                        "xmlcontrast=\"0\" xmlnenum=\"0\" xmlimboolval1=\"0\" xmlimboolval2=\"0\"");
    }

    static QByteArray effectsXml()
    {
        using namespace cataloguexml;
        return effects(group("A", step("A1", kNegate) + step("A2", 9999)) + group("Dark", step("D1", kNegate)) +
                       group("B", step("B1", kNegate)));
    }

    static QByteArray lightsAndBordersXml()
    {
        using namespace cataloguexml;
        const QByteArray lightArguments = "xmlnenum=\"22\"";
        const QByteArray borderArguments = "xmlnenum=\"40\"";
        return lightsAndBorders(group("Lights", light("L03", "/lighttexture03.jpg", lightArguments) +
                                                    light("L07", "/lighttexture07.jpg", lightArguments) +
                                                    light("L05", "/missingtexture05.jpg", lightArguments)) +
                                group("Borders", border("Plain", "/frame0.png", borderArguments, "0") +
                                                     border("Nine", "/frame9.png", borderArguments, "1") +
                                                     border("Trimmed", "/frame9.png", borderArguments, "1", "1")));
    }

    QTemporaryDir dir;
    QString root;
    testsupport::FakeServices fakes;
    platform::FakePresenters presenters;
    FakeCanvas canvas;
    std::unique_ptr<EffectData> catalogue;
    std::unique_ptr<EffectCarriedView> carrier;
    std::unique_ptr<EffectImageView> imageview;
    std::unique_ptr<IMEffectController> controller;
};
