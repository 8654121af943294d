#pragma once

#include <QImage>
#include <QRectF>
#include <memory>

class PrintPresenter;
class QPainter;
class QPrinter;

// The printing view: the picture at one point per pixel, printed through the print panel on pages
// laid out by printLayout, with no margins. It keeps the picture only while a print runs, and one
// printer for its life, so the printer, paper and orientation chosen stay chosen for the next print.
class PrintView {
public:
    explicit PrintView(PrintPresenter& presenter);
    ~PrintView();
    PrintView(const PrintView&) = delete;
    PrintView& operator=(const PrintView&) = delete;

    void setCGImage(const QImage& picture) { img_ = picture; }
    const QImage& img() const { return img_; }
    QRectF frame() const { return frame_; }
    void setFrame(const QRectF& frame) { frame_ = frame; }

    // Draws the part of the picture inside `dirty` into the frame made integral; nothing without one.
    void drawRect(QPainter& painter, const QRectF& dirty) const;
    // Runs the print panel and, unless it is cancelled, prints the picture.
    void printImage(const QImage& picture);
    // Paints the view's picture on the printer as it is set up: one page per part of the layout.
    bool printPages(QPrinter& printer) const;

private:
    PrintPresenter& presenter_;
    std::unique_ptr<QPrinter> printer_; // made at the first print: finding the printers takes a while
    QImage img_;
    QRectF frame_;
};
