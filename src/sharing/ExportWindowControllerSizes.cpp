/*
 * Keeps the two pairs of size fields in step with the OutputSizes value sizes_. A new original
 * size resets both pairs and rewrites all four fields; a typed edit goes through sizes_.edit; a
 * radio choice goes through sizes_.choose. The fields are then rewritten from the pair's shown
 * size. No size is read back from a field, except the edited field's own text, which
 * exportsize::intValue parses. The disk pair feeds saves through diskSizeIsCustom and
 * diskOutputSize, and the mail pair feeds mail and uploads.
 */
#include "sharing/ExportWindowController.h"

#include "sharing/ExportWindowControllerAspectLock.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <cmath>

// The output sizes: the fields show the OutputSizes value, the user's edits and choices change it.

namespace {
// Truncates toward zero, the same way OutputSizes truncates the size it writes, so 1333.9 shows as
// 1333.
QString number(double side)
{
    return QString::number(int(std::trunc(side)));
}
} // namespace

void ExportWindowController::upSizeForOutput(QSize size)
{
    sizes_.reset(platform::Size{double(size.width()), double(size.height())});
    showPair(sizes_.disk, ibwidth, ibheight);
    showPair(sizes_.mail, ibwidthexp, ibheightexp);
}

bool ExportWindowController::diskSizeIsCustom() const
{
    return sizes_.isCustom(sizes_.disk);
}

QSize ExportWindowController::diskOutputSize() const
{
    return sizes_.outputSize(sizes_.disk);
}

bool ExportWindowController::mailSizeIsCustom() const
{
    return sizes_.isCustom(sizes_.mail);
}

QSize ExportWindowController::mailOutputSize() const
{
    return sizes_.outputSize(sizes_.mail);
}

void ExportWindowController::textDidChange(QLineEdit* field)
{
    const bool disk = field == ibwidth || field == ibheight;
    if (!disk && field != ibwidthexp && field != ibheightexp)
        return;
    OutputSizePair& pair = disk ? sizes_.disk : sizes_.mail;
    QLineEdit* width = disk ? ibwidth : ibwidthexp;
    QLineEdit* height = disk ? ibheight : ibheightexp;
    // An accepted edit keeps the user's text where it was typed; a snap-back rewrites both fields.
    const bool accepted = sizes_.edit(pair, field == width, exportsize::intValue(field->text()));
    showPair(pair, width, height, accepted ? field : nullptr);
}

void ExportWindowController::showPair(const OutputSizePair& pair, QLineEdit* width, QLineEdit* height,
                                      QLineEdit* except)
{
    if (width != except)
        width->setText(number(pair.shown.width));
    if (height != except)
        height->setText(number(pair.shown.height));
}

void ExportWindowController::chooseSize(OutputSizePair& pair, QButtonGroup* matrix, QLineEdit* width, QLineEdit* height)
{
    // The sheet registers Original size as id 0 and Custom size as id 1. The fields can only be
    // typed in while the custom size is chosen.
    sizes_.choose(pair, matrix->checkedId() != 0);
    showPair(pair, width, height);
    width->setEnabled(pair.custom);
    height->setEnabled(pair.custom);
}

void ExportWindowController::btnChooseSizeQuality(QObject*)
{
    chooseSize(sizes_.disk, ibmatrix, ibwidth, ibheight);
}

void ExportWindowController::btnChooseSize(QObject*)
{
    chooseSize(sizes_.mail, ibmatrixexp, ibwidthexp, ibheightexp);
}
