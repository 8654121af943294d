/*
 * Runs Qt's print dialog on the printer, parented to the given widget while it lives, otherwise to
 * the active window.
 */
#include "sharing/QtPrintPresenter.h"

#include "platform/ui/ModalScope.h"

#include <QApplication>
#include <QPrintDialog>

bool QtPrintPresenter::runPrintPanel(QPrinter& printer)
{
    platform::ModalScope modal;
    QPrintDialog dialog(&printer, dialogParent_ ? dialogParent_.data() : QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}
