/*
 * Lays QRadioButtons out in a box layout and registers each one in an exclusive QButtonGroup under
 * its tag, so the group's id is the cell's tag. A click reaches clicked, which runs the cell's own
 * action or else the matrix's.
 */
#include "platform/ui/RadioMatrix.h"

#include "platform/ui/ControlsStyle.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>

namespace platform {

RadioMatrix::RadioMatrix(const Rect& frame, Layout layout)
    : NativeView<QWidget>(frame), group_(new QButtonGroup(native())),
      layout_(new QBoxLayout(layout == Layout::Row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, native()))
{
    styleControl(native());
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(2);
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idClicked, this, [this](int tag) { clicked(tag); });
}

void RadioMatrix::addCell(const QString& title, int tag)
{
    auto* button = new QRadioButton(title, native());
    button->setFocusPolicy(Qt::NoFocus);
    group_->addButton(button, tag);
    layout_->addWidget(button);
}

void RadioMatrix::setCellAction(int tag, Action action)
{
    cellActions_[tag] = std::move(action);
}

bool RadioMatrix::selectCellWithTag(int tag)
{
    QRadioButton* button = cell(tag);
    if (!button)
        return false;
    const QSignalBlocker blocker(group_);
    button->setChecked(true);
    return true;
}

int RadioMatrix::selectedTag(int none) const
{
    // On its own, checkedId reports -1 when nothing is checked, and -1 could also be a real tag;
    // testing checkedButton first returns `none` instead.
    return group_->checkedButton() ? group_->checkedId() : none;
}

QRadioButton* RadioMatrix::cell(int tag) const
{
    return qobject_cast<QRadioButton*>(group_->button(tag));
}

void RadioMatrix::clicked(int tag)
{
    // An entry in cellActions_ wins even when its action is empty, and in that case nothing is
    // sent.
    const auto own = cellActions_.find(tag);
    // A copy, because the action may replace itself while it runs.
    if (Action action = own != cellActions_.end() ? own->second : this->action())
        action(this);
}

} // namespace platform
