/*
 * Prints the view's picture. printImage sets the picture and a frame of one unit per pixel, keeps
 * one high-resolution, full-page printer, and once the presenter's panel is accepted hands it to
 * printPages. printPages asks printLayout for a scale and the picture's parts, then paints each
 * part on its own page through drawRect, which draws only the picture pixels under the part. The
 * picture is cleared after every print, accepted or not.
 */
#include "sharing/PrintView.h"

#include "sharing/PrintLayout.h"
#include "sharing/PrintPresenter.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace {
// Widens a rectangle outward to whole units by flooring left and top and ceiling right and bottom:
// (0.5, 0.5, 2, 2) becomes (0, 0, 3, 3).
QRectF integral(const QRectF& r)
{
    const double left = std::floor(r.left());
    const double top = std::floor(r.top());
    return QRectF(left, top, std::ceil(r.right()) - left, std::ceil(r.bottom()) - top);
}
} // namespace

PrintView::PrintView(PrintPresenter& presenter) : presenter_(presenter) {}

PrintView::~PrintView() = default;

void PrintView::drawRect(QPainter& painter, const QRectF& dirty) const
{
    if (img_.isNull())
        return;
    const QRectF target = integral(frame_);
    const QRectF part = target.intersected(dirty);
    if (part.isEmpty())
        return;
    // The matching part of the picture only, so a page carries no pixels it does not show.
    const double sx = img_.width() / target.width();
    const double sy = img_.height() / target.height();
    // Maps the part from frame units into picture pixels: a frame 200 wide over a picture 100 wide
    // gives sx 0.5, so a part at x 40 and 20 wide reads picture x 20 and 10 wide.
    const QRectF source((part.left() - target.left()) * sx, (part.top() - target.top()) * sy, part.width() * sx,
                        part.height() * sy);
    // Save and restore keep the smoothing hint from staying on the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(part, img_, source);
    painter.restore();
}

void PrintView::printImage(const QImage& picture)
{
    setCGImage(picture);
    setFrame(QRectF(0, 0, float(picture.width()), float(picture.height())));
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Full page with zero margins, so the page rect handed to printLayout is the whole paper,
    // which matches its no-margin layout.
    printer_->setFullPage(true);
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    if (presenter_.runPrintPanel(*printer_))
        printPages(*printer_);
    setCGImage(QImage());
}

bool PrintView::printPages(QPrinter& printer) const
{
    // Device pixels are the painter's own units before scaling, so layout.scale maps picture
    // pixels straight to printer pixels.
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const PrintLayout layout = printLayout(img_.size(), page, printer.pageLayout().orientation());
    if (layout.pages.empty())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // newPage is called only between parts, because begin already opened the first page; a failed
    // newPage stops the loop and end still closes the job.
    bool first = true;
    for (const QRect& part : layout.pages) {
        if (!first && !printer.newPage())
            break;
        first = false;
        painter.save();
        // Scaling then translating puts the part's top-left at the page origin; the clip keeps the
        // neighbouring rows off this page, and since the frame equals the picture size, drawRect's
        // frame units are picture pixels.
        painter.scale(layout.scale, layout.scale);
        painter.translate(-part.topLeft());
        painter.setClipRect(part);
        drawRect(painter, part);
        painter.restore();
    }
    return painter.end();
}
