#pragma once

#include "sharing/ExportWindowControllerLinks.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QSlider;

// The save panel's accessory: the file format (JPEG, TIFF, PNG) and the JPEG quality. One for the
// whole run, so the choice carries over to later saves; it is not kept between runs.
class QualityView : public QWidget, public ExportQualityLink {
public:
    explicit QualityView(QWidget* parent = nullptr);

    QComboBox* popFormat = nullptr;
    QLabel* quality = nullptr;
    QSlider* qualityslide = nullptr;
    QLabel* low = nullptr;
    QLabel* high = nullptr;

    int nFormat() const override { return nFormat_; }
    float nQuality() const override { return nQuality_; }
    QWidget* accessoryView() override { return this; }
    void setSp(platform::Presenters* panel) override { sp_ = panel; }
    void panelEnded(std::optional<int> savedFormat) override;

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
