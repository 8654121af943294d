#pragma once

#include "effects/InnerView.h"
#include "effects/OuterView.h"
#include "effects/TmpView.h"
#include "platform/ui/View.h"
#include "render/TiltShiftGeometryModel.h"

#include <QImage>

// The tilt-shift focus editor: it lies over the picture while the tilt-shift panel is open, shows the
// sharp picture inside the focus area and the blurred one outside, with the area's red outlines, and
// lets the pointer move, stretch, turn and widen the area. The geometry lives in the model; the two
// child views mirror it, so the canvas can read and set the area as their frames. Main thread only:
// renders elsewhere take the mask (createImage) and compose on their own.
class MyView : public platform::View {
public:
    explicit MyView(const platform::Rect& frame = {});

    // Band mode, the child views in place, the decoration shown; complete before the canvas uses it.
    void awakeFromNib() override;

    // The geometry (see TiltShiftGeometryModel); each change mirrors into the child views.
    void upSizeForFirst();
    void setIsLiner(bool liner) { model_.setIsLiner(liner); }
    bool isLiner() const { return model_.isLiner(); }
    void changeLinerState(bool liner);
    void updateViews(const platform::Rect& inner, const platform::Rect& outer, bool liner, float angle);
    InnerView* innerView() { return &innerView_; }
    OuterView* outerView() { return &outerView_; }
    float gradientAngle() const { return model_.gradientAngle(); }
    const TiltShiftGeometryModel& model() const { return model_; }

    // The blurred and the sharp picture the editor composes.
    void setDueEffectimg(const QImage& blurred);
    void setDueBlurimg(const QImage& sharp);
    // The mask of the current area at the editor's size (tiltShiftMask); kept until the area changes.
    QImage createImage();
    // The composition of the two pictures through the mask; kept until one of them changes.
    QImage createOkImg();

    void draw(platform::Graphics& g, platform::Rect dirty) override;
    void mouseDown(const platform::Event& event) override;
    void mouseDragged(const platform::Event& event) override;
    void mouseUp(const platform::Event& event) override;
    void mouseMoved(const platform::Event& event) override;
    // While the panel is open the editor is first responder, so it sets the cursor last.
    bool acceptsFirstResponder() const override { return true; }

protected:
    void viewGeometryChanged() override;
    // The editor's hover cursors need the window's mouse-moved events.
    void viewDidMoveToWindow() override;

private:
    // The area as the model's views hold it: what the mask was made from.
    struct Area {
        platform::Rect inner, outer;
        double innerRotation = 0, outerRotation = 0;
        bool liner = true;
        platform::Size bounds;
        bool operator==(const Area&) const = default;
    };
    Area area() const;
    // The child views take the model's frames and turns.
    void syncViews();
    void drawOutlines(platform::Graphics& g) const;

    TiltShiftGeometryModel model_;
    InnerView innerView_;
    OuterView outerView_;
    TmpView tmpView_;
    // Always -1: the decoration goes at the first press.
    int selectedIndex_ = -1;
    QImage dueeffectimg_, dueblurimg_;
    QImage cgImage_;
    Area maskArea_;
    QImage composition_;
    qint64 compositionMask_ = 0, compositionSharp_ = 0, compositionBlurred_ = 0;
};
