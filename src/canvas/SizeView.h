#pragma once

#include "platform/ui/View.h"

#include <QString>

// The crop rectangle's size in file pixels, drawn on the rectangle's top edge. It draws its own text
// and lets presses through, so it never covers a handle.
class SizeView : public platform::View {
public:
    using View::View;

    void showSizeText(const QString& text);
    const QString& text() const { return text_; }

    platform::View* hitTest(platform::Point) override { return nullptr; }
    void draw(platform::Graphics& g, platform::Rect dirty) override;

private:
    QString text_;
};
