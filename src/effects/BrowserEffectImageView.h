#pragma once

#include "platform/ui/View.h"

#include <QImage>

namespace platform {
class UserDefaults;
}

// A cell's thumbnail, drawn with rounded corners over a grey backdrop. Made with a frame, it records
// its size as the size thumbnails are rendered at ("BrowseImageWidth", "BrowseImageHeight"), so the
// cell's layout decides it.
class BrowserEffectImageView : public platform::View {
public:
    static constexpr const char* BrowseImageWidth = "BrowseImageWidth";
    static constexpr const char* BrowseImageHeight = "BrowseImageHeight";
    // The thumbnail's corners; the cell's selection ring follows them.
    static constexpr double kCornerRadius = 6;

    BrowserEffectImageView(const platform::Rect& frame, platform::UserDefaults& defaults);

    QImage image() const { return image_; }
    void setImage(const QImage& image);

    void draw(platform::Graphics& g, platform::Rect dirty) override;
    // Clicks and drags belong to the cell.
    platform::View* hitTest(platform::Point) override { return nullptr; }

private:
    QImage image_;
};
