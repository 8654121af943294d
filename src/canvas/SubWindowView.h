#pragma once

#include "platform/ui/View.h"

#include <QImage>

// The main window's background: "/mainbgpro.png" from the resources, tiled from the lower-left.
class SubWindowView : public platform::View {
public:
    using View::View;

    void awakeFromNib() override;
    void draw(platform::Graphics& g, platform::Rect dirty) override;

    const QImage& ri() const { return ri_; }

private:
    QImage ri_;
};
