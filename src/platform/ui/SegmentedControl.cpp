/*
 * Builds the segments as checkable QToolButtons in a horizontal layout and an exclusive
 * QButtonGroup, with each button's id equal to its index, so the group's checkedId is the selected
 * segment. Any click sends the action. Changes made from code run with the group's signals
 * blocked.
 */
#include "platform/ui/SegmentedControl.h"

#include "platform/ui/ControlsStyle.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>

namespace platform {

SegmentedControl::SegmentedControl(const Rect& frame, const QStringList& labels)
    : NativeView<QWidget>(frame), group_(new QButtonGroup(native())), layout_(new QHBoxLayout(native()))
{
    styleControl(native());
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    group_->setExclusive(true);
    setSegmentCount(int(labels.size()));
    for (int i = 0; i < labels.size(); ++i)
        setLabel(labels[i], i);
    // The clicked id is not passed on; the action reads it back through selectedSegment.
    connect(group_, &QButtonGroup::idClicked, this, [this] { sendAction(); });
}

int SegmentedControl::segmentCount() const
{
    // Counts the group's buttons, which are exactly the buttons setSegmentCount made.
    return int(group_->buttons().size());
}

void SegmentedControl::setSegmentCount(int count)
{
    const QSignalBlocker blocker(group_);
    // Segments are removed from the end, so the remaining ids stay 0..count-1; a selection on a
    // removed segment is lost.
    while (segmentCount() > count) {
        QAbstractButton* last = group_->button(segmentCount() - 1);
        group_->removeButton(last);
        delete last;
    }
    while (segmentCount() < count) {
        auto* button = new QToolButton(native());
        button->setProperty("segment", true);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The id is the count before adding, so a new button gets the next index.
        group_->addButton(button, segmentCount());
        layout_->addWidget(button);
    }
}

QString SegmentedControl::labelForSegment(int segment) const
{
    QToolButton* button = segmentButton(segment);
    return button ? button->text() : QString();
}

void SegmentedControl::setLabel(const QString& label, int segment)
{
    if (QToolButton* button = segmentButton(segment))
        button->setText(label);
}

void SegmentedControl::setImage(const QImage& image, int segment)
{
    QToolButton* button = segmentButton(segment);
    if (!button)
        return;
    const QPixmap pixmap = QPixmap::fromImage(image);
    button->setIcon(pixmap);
    // The icon size is in points: a 2x picture 40 pixels wide gives an icon 20 wide.
    button->setIconSize(pixmap.deviceIndependentSize().toSize());
}

int SegmentedControl::selectedSegment() const
{
    return group_->checkedId();
}

void SegmentedControl::setSelectedSegment(int segment)
{
    // Segment -1, or any index with no button, falls through to clearing every segment.
    const QSignalBlocker blocker(group_);
    if (QToolButton* button = segmentButton(segment)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button on; clearing them all needs it off for a moment.
    group_->setExclusive(false);
    for (QAbstractButton* button : group_->buttons())
        button->setChecked(false);
    group_->setExclusive(true);
}

QToolButton* SegmentedControl::segmentButton(int segment) const
{
    return qobject_cast<QToolButton*>(group_->button(segment));
}

} // namespace platform
