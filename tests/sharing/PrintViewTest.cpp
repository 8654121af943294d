/*
 * Tests PrintView by giving it a PrintPresenter whose runPrintPanel receives the view's printer.
 * That presenter records the margins it sees and points the printer at an A4 PDF file, or returns
 * false to cancel. Page counts read back from the PDF check three things: the orientation chosen
 * in the panel drives the layout, the margins handed in are zero, and the image is dropped after
 * printing or cancelling. A second presenter checks that the printer keeps the panel's choices
 * between prints. A raster test checks that drawRect snaps the frame to whole pixels.
 */
#include "sharing/PrintView.h"
#include "sharing/PrintPresenter.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// The print panel answered by the test: a PDF file on A4 in the chosen orientation, or a cancel.
class PdfPresenter : public PrintPresenter {
public:
    QString path;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool accept = true;
    std::optional<QMarginsF> margins;

    bool runPrintPanel(QPrinter& printer) override
    {
        // The margins are read before anything is changed, to capture what the view set up before
        // showing the panel.
        margins = printer.pageLayout().margins();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientation);
        return accept;
    }
};

class PrintViewPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = testsupport::makeTempFolder(dir);
        presenter.path = root + "/print.pdf";
    }

    int pageCount() const
    {
        QFile f(presenter.path);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        // Page objects are counted by their exact dictionary text. The newline keeps the /Type
        // /Pages tree node from matching. A missing file counts as zero.
        return int(f.readAll().count("/Type /Page\n"));
    }

    QTemporaryDir dir;
    QString root;
    PdfPresenter presenter;
    // Declared after presenter, because members initialize in declaration order and the view is
    // built from it.
    PrintView view{presenter};
};

TEST_F(PrintViewPdf, PagesFollowTheOrientation)
{
    struct Case {
        QSize image;
        QPageLayout::Orientation orientation;
        int pages;
    };
    // On a portrait page, 3000x1000 is fitted to the width at 595/3000 and is about 198 points
    // tall, so it takes one page. In landscape the same picture is fitted to the height at 0.595,
    // becomes 1785 points wide and is cut into three pages.
    const Case cases[] = {
        {{1000, 3000}, QPageLayout::Portrait, 3},
        {{3000, 1000}, QPageLayout::Landscape, 3},
        {{3000, 1000}, QPageLayout::Portrait, 1},
        {{600, 400}, QPageLayout::Portrait, 1},
    };
    for (const Case& c : cases) {
        // Removed first so each case counts only its own output.
        QFile::remove(presenter.path);
        presenter.orientation = c.orientation;
        view.printImage(testsupport::cornerImage(c.image.width(), c.image.height()));
        EXPECT_EQ(pageCount(), c.pages) << c.image.width() << "x" << c.image.height();
        // No margins, and the view lets the picture go once printed.
        ASSERT_TRUE(presenter.margins.has_value());
        EXPECT_TRUE(presenter.margins->isNull());
        EXPECT_TRUE(view.img().isNull());
    }
}

TEST_F(PrintViewPdf, ACancelledPanelPrintsNothing)
{
    presenter.accept = false;
    view.printImage(testsupport::cornerImage(100, 100));
    EXPECT_FALSE(QFile::exists(presenter.path));
    EXPECT_TRUE(view.img().isNull());
}

// What the user chose in the panel (printer, paper, orientation) is what the panel shows the next time.
TEST_F(PrintViewPdf, TheChosenSettingsStayForTheNextPrint)
{
    struct Seen {
        QString file;
        QPageLayout::Orientation orientation;
        QPageSize::PageSizeId paper;
    };
    class Remembering : public PrintPresenter {
    public:
        std::vector<Seen> seen;
        bool runPrintPanel(QPrinter& printer) override
        {
            seen.push_back(
                {printer.outputFileName(), printer.pageLayout().orientation(), printer.pageLayout().pageSize().id()});
            // Only the first panel changes the settings. The second records what it is handed,
            // which is whatever the first left on the printer.
            if (seen.size() == 1) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(file);
                printer.setPageSize(QPageSize(QPageSize::A5));
                printer.setPageOrientation(QPageLayout::Landscape);
            }
            return true;
        }
        QString file;
    } remembering;
    remembering.file = root + "/first.pdf";
    PrintView printing(remembering);
    printing.printImage(testsupport::cornerImage(300, 200));
    printing.printImage(testsupport::cornerImage(300, 200));
    ASSERT_EQ(remembering.seen.size(), 2u);
    EXPECT_EQ(remembering.seen[1].file, remembering.file);
    EXPECT_EQ(remembering.seen[1].orientation, QPageLayout::Landscape);
    EXPECT_EQ(remembering.seen[1].paper, QPageSize::A5);
}

TEST(PrintView, DrawsThePictureTopLeftIntoItsIntegralFrame)
{
    PdfPresenter unused;
    PrintView view(unused);
    view.setCGImage(testsupport::cornerImage(4, 2));
    // The frame is rounded outward: left 0.4 and top 0.6 go down to 0, while right 3.6 and bottom
    // 1.7 go up to 4 and 2. The 4x2 picture therefore lands pixel for pixel.
    view.setFrame(QRectF(0.4, 0.6, 3.2, 1.1));
    QImage canvas(6, 4, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    view.drawRect(painter, QRectF(0, 0, 6, 4));
    painter.end();
    // Made integral: (0, 0) to (4, 2), one pixel per picture pixel.
    EXPECT_EQ(canvas.pixel(0, 0), testsupport::cornerImage(4, 2).pixel(0, 0));
    EXPECT_EQ(canvas.pixel(3, 1), testsupport::cornerImage(4, 2).pixel(3, 1));
    // Pixels just right of and below the frame keep the black fill.
    EXPECT_EQ(canvas.pixel(4, 0), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(0, 2), qRgb(0, 0, 0));
}

} // namespace
