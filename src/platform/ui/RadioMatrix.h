#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/NativeView.h"

#include <QWidget>
#include <map>

class QBoxLayout;
class QButtonGroup;
class QRadioButton;

// A group of radio cells, one row or one column, each known by its tag; exactly one is chosen once
// any is. A click chooses its cell and sends that cell's own action, or the matrix's action when the
// cell has none, with the matrix as sender. Choosing from code sends nothing.
namespace platform {

class RadioMatrix : public Control, public NativeView<QWidget> {
    Q_OBJECT
public:
    enum class Layout { Row, Column };

    explicit RadioMatrix(const Rect& frame = {}, Layout layout = Layout::Column);

    void addCell(const QString& title, int tag);
    void setCellAction(int tag, Action action);

    // Chooses the cell with `tag`; false when there is none (the choice stays).
    bool selectCellWithTag(int tag);
    // The chosen cell's tag; `none` when no cell is chosen yet.
    int selectedTag(int none = -1) const;

    QRadioButton* cell(int tag) const;

private:
    void clicked(int tag);

    QButtonGroup* group_;
    QBoxLayout* layout_;
    std::map<int, Action> cellActions_;
};

} // namespace platform
