#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/NativeView.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QToolButton;

// A row of equal segments of which at most one is selected; a click on a segment selects it and
// sends the action.
namespace platform {

class SegmentedControl : public Control, public NativeView<QWidget> {
    Q_OBJECT
public:
    explicit SegmentedControl(const Rect& frame = {}, const QStringList& labels = {});

    int segmentCount() const;
    void setSegmentCount(int count);
    QString labelForSegment(int segment) const;
    void setLabel(const QString& label, int segment);
    void setImage(const QImage& image, int segment);

    // -1 when none is selected.
    int selectedSegment() const;
    void setSelectedSegment(int segment);

    QToolButton* segmentButton(int segment) const;

private:
    QButtonGroup* group_;
    QHBoxLayout* layout_;
};

} // namespace platform
