#pragma once

class QPrinter;

// The print panel, behind an interface so tests choose the printer (a PDF file) without a dialog.
class PrintPresenter {
public:
    virtual ~PrintPresenter() = default;
    // Lets the user set the printer up; false when the print was cancelled.
    virtual bool runPrintPanel(QPrinter& printer) = 0;
};
