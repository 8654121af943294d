#pragma once

#include "platform/Geometry.h"

class QObject;
class QString;

// The canvas as the image carrier uses it (main thread only). The canvas lives in a library above
// the carrier's. A load is the canvas's to run: the carrier reads and decodes the file and hands the
// result back, and the canvas runs the steps of showing it.
class CarrierCanvasLink {
public:
    virtual ~CarrierCanvasLink() = default;

    // NO while the preview thread, a save or an option panel holds the tools.
    virtual bool isthreadfinish() const = 0;
    virtual bool iscroping() const = 0;
    virtual bool isContrast() const = 0;
    // The crop overlay or the comparison is showing the picture: nothing may change or replace it.
    bool isCroppingOrComparing() const { return iscroping() || isContrast(); }

    // Before a picture of that pixel size is shown: the canvas sizes and places the carrier and its
    // image view for it (the carrier's frame has its new size when this returns) and refits the
    // tilt-shift area.
    virtual void fitCarrierToPicture(platform::Size pixelSize) = 0;
    // The picture is shown in the refitted carrier, whose frame was `before`. With `reset` the views
    // are laid out for a new picture and the tools held, as after a drop or a reload that resets the
    // crop rectangle. The vignette follows the new frame either way.
    virtual void carrierShowedPicture(const platform::Rect& before, bool reset) = 0;
    // The canvas's Open command (it asks the save-changes question first).
    virtual void loadImage(QObject* sender) = 0;
    // The second click of a double click on the picture: the Open command, unless Open was off at the
    // pair's first click.
    virtual void openOnDoubleClick() = 0;
    // A picture file dropped on the carrier: the canvas asks the save-changes question and loads it.
    // False when the drop is refused.
    virtual bool loadDroppedImage(const QString& path) = 0;
};
