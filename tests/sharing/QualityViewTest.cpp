#include "ExportFixture.h"

#include "platform/services/QtPresenters.h"
#include "render/SaveJob.h"
#include "sharing/QualityView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageWriter>
#include <QLabel>
#include <QSlider>

namespace {

// A save through the export controller with the real accessory, the user's choices made while the
// (scripted) panel is up.
class QualityViewSave : public ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        ewc->qualityview = &view;
    }

    void pickFormat(int index)
    {
        view.popFormat->setCurrentIndex(index);
        emit view.popFormat->activated(index);
    }

    QByteArray head(const QString& path, int n)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
    }

    QualityView view;
};

TEST_F(QualityViewSave, JpegAtNinetyByDefault)
{
    EXPECT_EQ(view.nFormat(), 0);
    EXPECT_FLOAT_EQ(view.nQuality(), 0.9f);
    EXPECT_EQ(view.qualityslide->value(), 90);
    const QString path = root + "/default.jpg";
    ASSERT_EQ(save(path), SaveOutcome::Saved);
    ASSERT_EQ(presenters.savePanels().size(), 1u);
    EXPECT_EQ(presenters.savePanels()[0].accessory, &view);
    EXPECT_EQ(presenters.savePanels()[0].allowedFileTypes, QStringList({"jpg", "tiff", "png"}));
    EXPECT_EQ(head(path, 3), QByteArray::fromHex("ffd8ff"));
}

TEST_F(QualityViewSave, TiffHidesTheQualityAndRequiresTiff)
{
    const QString path = root + "/chosen.tiff";
    const bool plugin = QImageWriter::supportedImageFormats().contains("tiff");
    if (!plugin)
        presenters.scriptAlert(platform::AlertDefault);
    const SaveOutcome outcome = save(path, {}, [&] {
        pickFormat(1);
        EXPECT_EQ(presenters.savePanelAllowedFileTypes(), QStringList({"tiff", "jpg", "png"}));
    });
    for (QWidget* control : {static_cast<QWidget*>(view.quality), static_cast<QWidget*>(view.qualityslide),
                             static_cast<QWidget*>(view.low), static_cast<QWidget*>(view.high)})
        EXPECT_TRUE(control->isHidden());
    if (!plugin) {
        EXPECT_EQ(outcome, SaveOutcome::Failed);
        return;
    }
    EXPECT_EQ(outcome, SaveOutcome::Saved);
    EXPECT_EQ(head(path, 4), QByteArray("II*\0", 4));
    // The choice stays for the next save; PNG shows no quality either, JPEG brings it back.
    pickFormat(2);
    EXPECT_TRUE(view.qualityslide->isHidden());
    pickFormat(0);
    EXPECT_FALSE(view.qualityslide->isHidden());
}

TEST_F(QualityViewSave, TheSliderSetsTheJpegQuality)
{
    ASSERT_EQ(save(root + "/q90.jpg"), SaveOutcome::Saved);
    ASSERT_EQ(save(root + "/q30.jpg", {}, [&] { view.qualityslide->setValue(30); }), SaveOutcome::Saved);
    EXPECT_FLOAT_EQ(view.nQuality(), 0.3f);
    EXPECT_LT(QFileInfo(root + "/q30.jpg").size(), QFileInfo(root + "/q90.jpg").size());
}

// The bytes always match the name: a name typed with the extension of another format the program
// writes is saved in that format, and the menu follows.
TEST_F(QualityViewSave, ATypedExtensionChoosesTheFormatAndTheMenuFollows)
{
    const QByteArray jpeg = QByteArray::fromHex("ffd8ff");
    const QByteArray png = QByteArray::fromHex("89504e47");
    const QByteArray tiff("II*\0", 4);
    const bool tiffPlugin = QImageWriter::supportedImageFormats().contains("tiff");
    struct Case {
        const char* typed;
        int chosen;
        const char* written;
        int format;
        QByteArray magic;
    };
    const Case cases[] = {
        {"photo.png", imageformat::jpeg, "photo.png", imageformat::png, png},
        {"photo.JPEG", imageformat::png, "photo.JPEG", imageformat::jpeg, jpeg},
        {"photo.tif", imageformat::jpeg, "photo.tif", imageformat::tiff, tiff},
    };
    for (const Case& c : cases) {
        if (c.format == imageformat::tiff && !tiffPlugin)
            continue;
        QStringList required;
        const SaveOutcome outcome = save(root + "/" + c.typed, {}, [&] {
            pickFormat(c.chosen);
            required = presenters.savePanelAllowedFileTypes();
        });
        ASSERT_EQ(outcome, SaveOutcome::Saved) << c.typed;
        EXPECT_EQ(required.value(0), SaveJob::requiredFileType(c.chosen)) << "the choice names a plain name";
        EXPECT_EQ(required.size(), 3) << "a name typed with another format's extension is kept as typed";
        EXPECT_EQ(head(root + "/" + c.written, 4).left(c.magic.size()), c.magic) << c.typed;
        EXPECT_FALSE(QFileInfo::exists(root + "/" + c.typed + "." + SaveJob::requiredFileType(c.chosen))) << c.typed;
        EXPECT_EQ(view.nFormat(), c.format) << c.typed;
        EXPECT_EQ(view.popFormat->currentIndex(), c.format) << "the menu follows: " << c.typed;
        EXPECT_EQ(view.qualityslide->isHidden(), c.format != imageformat::jpeg) << c.typed;
    }
}

// A cancelled panel changes nothing: neither the format nor the quality chosen in it stays for the
// next save or for the copy that is mailed.
TEST_F(QualityViewSave, ACancelledPanelChangesNothing)
{
    EXPECT_EQ(save(QString(), {},
                   [&] {
                       pickFormat(imageformat::png);
                       view.qualityslide->setValue(30);
                   }),
              SaveOutcome::Cancelled);
    EXPECT_EQ(view.nFormat(), imageformat::jpeg);
    EXPECT_EQ(view.popFormat->currentIndex(), imageformat::jpeg);
    EXPECT_FLOAT_EQ(view.nQuality(), 0.9f);
    EXPECT_EQ(view.qualityslide->value(), 90);
    EXPECT_FALSE(view.qualityslide->isHidden());

    // What a save was written with stays; a cancelled choice after it goes.
    ASSERT_EQ(save(root + "/kept.png", {}, [&] { pickFormat(imageformat::png); }), SaveOutcome::Saved);
    EXPECT_EQ(save(QString(), {}, [&] { pickFormat(imageformat::jpeg); }), SaveOutcome::Cancelled);
    EXPECT_EQ(view.nFormat(), imageformat::png);
    EXPECT_EQ(view.popFormat->currentIndex(), imageformat::png);
}

// The real save panel, never run: the accessory sits in a row of its own under the file list and
// comes back to its owner afterwards.
TEST(QualityViewPanel, TheAccessoryFitsTheSavePanel)
{
    QualityView view;
    QFileDialog panel;
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    platform::QtPresenters::attachAccessory(panel, &view);
    auto* grid = qobject_cast<QGridLayout*>(panel.layout());
    ASSERT_NE(grid, nullptr);
    const int index = grid->indexOf(&view);
    ASSERT_GE(index, 0);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, grid->rowCount() - 1);
    EXPECT_EQ(columnSpan, grid->columnCount());
    platform::QtPresenters::requireFileTypes(panel, {SaveJob::requiredFileType(1)});
    EXPECT_EQ(panel.defaultSuffix(), "tiff");
    platform::QtPresenters::detachAccessory(panel, &view);
    EXPECT_EQ(view.parentWidget(), nullptr);
}

} // namespace
