#pragma once

#include "sharing/PrintPresenter.h"

#include <QPointer>

class QWidget;

// Qt's print dialog, run modally inside the modal scope so timers wait for it.
class QtPrintPresenter : public PrintPresenter {
public:
    explicit QtPrintPresenter(QWidget* dialogParent = nullptr) : dialogParent_(dialogParent) {}
    bool runPrintPanel(QPrinter& printer) override;

private:
    QPointer<QWidget> dialogParent_;
};
