#pragma once

#include "platform/ui/View.h"

#include <memory>

class TextStyleImageView;

namespace platform {
class NotificationCenter;
}

// One icon of a text-style gallery: the icon, and above it the selection frame, shown while the icon
// is the gallery's selected one. Every press posts "updateSelectTextStyleItem" with the box as object;
// the gallery's owner decides what the press selects.
class TextViewBox : public platform::View {
public:
    static const QString SelectNotification;

    TextViewBox(const platform::Rect& frame, platform::NotificationCenter& notifications);
    ~TextViewBox() override;

    void awakeFromNib() override;
    // A single click counts 1, a double or longer click 2; anything else 0, and is not posted.
    void mouseDown(const platform::Event& event) override;

    TextStyleImageView* getTsi() const { return tsi_.get(); }
    bool isselect() const { return isselect_; }
    void setIsselect(bool selected) { isselect_ = selected; }
    int ndoubleclick() const { return ndoubleclick_; }
    void setNdoubleclick(int count) { ndoubleclick_ = count; }
    void setLayerShow();
    void setLayerHide();
    bool isLayerShown() const;

private:
    class SelectionFrame;

    platform::NotificationCenter& notifications_;
    std::unique_ptr<TextStyleImageView> tsi_;
    std::unique_ptr<SelectionFrame> selectlayer_;
    bool isselect_ = false;
    int ndoubleclick_ = 0;
};
