/*
 * Keeps the export window's two width and height pairs in step with the canvas's original size:
 * the disk pair (ibwidth, ibheight, chosen by ibmatrix) and the export pair (the exp fields,
 * chosen by ibmatrixexp). upSizeForOutput sets the original and resets both recorded custom sizes
 * to it. textDidChange holds an edited pair to the aspect lock and records it. chooseSize shows
 * either the original, disabled, or the recorded pair, enabled.
 */
#include "controller/ExportWindowController.h"

#include "controller/ExportWindowControllerAspectLock.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <cmath>

// The output sizes: the original size from the canvas, the two custom pairs with their aspect lock
// and the choice between original and custom.

namespace {
// Truncates toward zero, so 1023.9 shows as "1023".
QString number(double side)
{
    return QString::number(int(std::trunc(side)));
}
} // namespace

// Both recorded custom sizes go back to the original too, so a later custom choice starts from
// this picture's size.
void ExportWindowController::upSizeForOutput(QSize size)
{
    const platform::Size original{double(size.width()), double(size.height())};
    setCustomsize(original);
    setCustomnewsize(original);
    setCustomnewsizeexp(original);
    for (QLineEdit* field : {ibwidth, ibwidthexp})
        field->setText(QString::number(size.width()));
    for (QLineEdit* field : {ibheight, ibheightexp})
        field->setText(QString::number(size.height()));
}

bool ExportWindowController::diskSizeIsCustom() const
{
    // Custom only while the matrix's choice is not 0 and both fields read as nonzero; otherwise
    // diskOutputSize gives the truncated original.
    return ibmatrix->checkedId() != 0 && exportsize::intValue(ibwidth->text()) != 0 &&
           exportsize::intValue(ibheight->text()) != 0;
}

QSize ExportWindowController::diskOutputSize() const
{
    if (diskSizeIsCustom())
        return {exportsize::intValue(ibwidth->text()), exportsize::intValue(ibheight->text())};
    return {int(std::trunc(customsize_.width)), int(std::trunc(customsize_.height))};
}

void ExportWindowController::textDidChange(QLineEdit* field)
{
    const bool disk = field == ibwidth || field == ibheight;
    // Only the four size fields take part; any other field is ignored.
    if (!disk && field != ibwidthexp && field != ibheightexp)
        return;
    const bool editedWidth = field == ibwidth || field == ibwidthexp;
    QLineEdit* width = disk ? ibwidth : ibwidthexp;
    QLineEdit* height = disk ? ibheight : ibheightexp;
    const int v = exportsize::intValue(field->text());
    // The lock is worked out from the original size, not from the other field's current text.
    const double originalEdited = editedWidth ? customsize_.width : customsize_.height;
    const double originalPartner = editedWidth ? customsize_.height : customsize_.width;
    const std::optional<int> partner = exportsize::lockedPartner(originalEdited, originalPartner, v);
    // No partner from the lock: both fields of the pair return to the original size and the
    // recorded pair keeps its last value.
    if (!partner) {
        width->setText(number(customsize_.width));
        height->setText(number(customsize_.height));
        return;
    }
    (editedWidth ? height : width)->setText(QString::number(*partner));
    // Example: width edited to 2000 with a partner of 1500, so the height field shows 1500 and the
    // pair is recorded as 2000 by 1500.
    const platform::Size recorded =
        editedWidth ? platform::Size{double(v), double(*partner)} : platform::Size{double(*partner), double(v)};
    if (disk)
        customnewsize_ = recorded;
    else
        customnewsizeexp_ = recorded;
}

void ExportWindowController::fillPair(QLineEdit* width, QLineEdit* height, platform::Size size, bool enabled)
{
    width->setText(number(size.width));
    height->setText(number(size.height));
    width->setEnabled(enabled);
    height->setEnabled(enabled);
}

void ExportWindowController::chooseSize(QButtonGroup* matrix, QLineEdit* width, QLineEdit* height,
                                        platform::Size recorded)
{
    // Choice 0 is the original size, shown truncated and closed to edits.
    if (matrix->checkedId() == 0) {
        fillPair(width, height, customsize_, false);
        return;
    }
    // A recorded pair with a zero side counts as none, so the original fills the enabled fields.
    const bool haveRecorded = recorded.width != 0 && recorded.height != 0;
    fillPair(width, height, haveRecorded ? recorded : customsize_, true);
}

void ExportWindowController::btnChooseSizeQuality(QObject*)
{
    chooseSize(ibmatrix, ibwidth, ibheight, customnewsize_);
}

void ExportWindowController::btnChooseSize(QObject*)
{
    chooseSize(ibmatrixexp, ibwidthexp, ibheightexp, customnewsizeexp_);
}
