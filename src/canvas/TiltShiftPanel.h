#pragma once

#include "canvas/TiltShiftGeometry.h"

#include <QImage>
#include <memory>

class MyView;
class SuperView;

namespace platform {
class Button;
class CheckBox;
class DoubleSlider;
class SegmentedControl;
class View;
} // namespace platform

// The tilt-shift panel of the canvas: its controls in the panel view, what they do to the focus
// editor and the effect controller's working values, and the confirmed focus area
// (`tiltshifdic`), which follows the picture's size. Main thread only.
class TiltShiftPanel {
public:
    // The blur slider's range, in whole pixels.
    static constexpr double MinBlur = 1;
    static constexpr double MaxBlur = 20;

    // Builds the controls into `panel`, the tilt-shift panel's background.
    TiltShiftPanel(SuperView& canvas, MyView& editor, platform::View& panel);
    ~TiltShiftPanel();

    // While the canvas wakes: the editor's first area, a band, recorded as an ellipse inscribed in it.
    void setUpTiltShift();
    // After a load, crop, turn or border refit: the editor takes the text layer's frame and the
    // confirmed area is scaled to it (same place in the frame, not turned with the picture).
    void upTiltShiftData();

    // Actions.
    void btTiltShiftView();
    void btnEnableTiltShiftBlur();
    void slideTiltShiftBlurVal();
    void changeTiltShiftState();
    void btnRectTs();
    void btnCircleTs();
    void btnOKTiltShiftView();
    void btnCancelTiltShiftView();

    // The confirmed focus area ("tilt-shift dictionary", sic).
    const TiltShiftGeometry& tiltshifdic() const { return tiltshifdic_; }

    // Controls, for the canvas's layout and the tests.
    platform::DoubleSlider* slidertiltshiftblur() const { return slider_.get(); }
    platform::CheckBox* btnenabletiltshift() const { return check_.get(); }
    platform::Button* btntsstate() const { return toggle_.get(); }
    platform::SegmentedControl* segcontrolib() const { return segments_.get(); }
    platform::Button* okButton() const { return ok_.get(); }
    platform::Button* cancelButton() const { return cancel_.get(); }

private:
    // The text layer's frame (the carrier's when there is no text layer).
    platform::Rect layerFrame() const;
    // The editor shown over a hidden carrier, or the reverse.
    void showEditor(bool shown);
    // The shape and slider actions switch the preview on first.
    void switchOn();
    // The toggle and the segments show `liner` (band) or ellipse; the editor takes it.
    void setShape(bool liner);
    void showShape(bool liner);
    // The editor gets the sharp picture and its blur.
    void givePictures(const QImage& sharp, const QImage& blurred);
    // The editor's frame := the text layer's; the confirmed area is scaled along when the size changed.
    void followLayerFrame();
    void recordGeometry();
    void restoreEditor();
    void close();

    SuperView& canvas_;
    MyView& editor_;
    platform::View& panel_;
    TiltShiftGeometry tiltshifdic_;
    std::unique_ptr<platform::CheckBox> check_;
    std::unique_ptr<platform::DoubleSlider> slider_;
    std::unique_ptr<platform::SegmentedControl> segments_;
    std::unique_ptr<platform::Button> toggle_;
    std::unique_ptr<platform::Button> cancel_;
    std::unique_ptr<platform::Button> ok_;
};
