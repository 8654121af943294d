#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/View.h"

#include <QImage>
#include <QString>

// A push button drawn by the view tree: its image (the alternate image while pressed or while its
// state is on), or a title on a rounded face when it has no image; a title wider than the face ends
// in "…" and shows whole as the button's tool tip. It sends its action when the button goes up inside
// it. A disabled button ignores the mouse and looks dimmed.
namespace platform {

class Button : public Control, public View {
    Q_OBJECT
public:
    explicit Button(const Rect& frame = {});

    QImage image() const { return image_; }
    void setImage(const QImage& image);
    QImage alternateImage() const { return alternateImage_; }
    void setAlternateImage(const QImage& image);
    QString title() const { return title_; }
    void setTitle(const QString& title);
    int state() const { return state_; }
    void setState(int state);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isHighlighted() const { return highlighted_; }
    // The whole title while the face shows it cut short; empty otherwise.
    QString toolTip() const;

    void mouseDown(const Event& event) override;
    void mouseDragged(const Event& event) override;
    void mouseUp(const Event& event) override;
    void draw(Graphics& g, Rect dirty) override;

    // Draws `image` centred in `area` at its size in points (its pixel size over its pixel ratio).
    static void drawCentred(Graphics& g, const QImage& image, const Rect& area);

protected:
    // The rounded face a button without an image stands on.
    void drawFace(Graphics& g, const Rect& face) const;

private:
    bool inside(const Event& event) const;
    // The title as it fits on the face, in the font it is drawn with.
    QString shownTitle(const QFont& font) const;

    QImage image_;
    QImage alternateImage_;
    QString title_;
    int state_ = 0;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;
};

} // namespace platform
