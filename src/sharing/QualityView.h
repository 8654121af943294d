#pragma once

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QSlider;

namespace platform {
class Presenters;
}

// The save panel's accessory: the file format (JPEG, TIFF, PNG) and the JPEG quality. One for the
// whole run, so the choice carries over to later saves; it is not kept between runs.
class QualityView : public QWidget {
public:
    explicit QualityView(QWidget* parent = nullptr);

    QComboBox* popFormat = nullptr;
    QLabel* quality = nullptr;
    QSlider* qualityslide = nullptr;
    QLabel* low = nullptr;
    QLabel* high = nullptr;

    // 0 JPEG, 1 TIFF, anything else PNG.
    int nFormat() const { return nFormat_; }
    // 0.0 to 1.0; used by JPEG only.
    float nQuality() const { return nQuality_; }
    // The presenters whose running save panel the format choice sets the required type of.
    void setSp(platform::Presenters* panel) { sp_ = panel; }
    // The panel has ended: a picture was saved in `savedFormat`, which the choice now shows (the name
    // typed may have chosen it), or nothing was (none), and the choice is back to what it was before.
    void panelEnded(std::optional<int> savedFormat);

    // The actions of the format pop-up and the quality slider.
    void changeFormat(QObject* sender = nullptr);
    void changeQuality(QObject* sender = nullptr);

private:
    // Shows the format's choice and its quality controls.
    void showFormat(int format);

    float nQuality_ = 0.9f;
    int nFormat_ = 0;
    // What the last saved picture was written with; a cancelled panel goes back to it.
    float keptQuality_ = 0.9f;
    int keptFormat_ = 0;
    platform::Presenters* sp_ = nullptr;
};
