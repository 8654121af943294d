#pragma once

#include "platform/Geometry.h"

class QLineEdit;
class QWidget;

namespace platform {
class Presenters;
}

// The custom size sheet. Nothing shows it or reads its fields; its one act is closing.
class CustomSizeWindow {
public:
    explicit CustomSizeWindow(platform::Presenters& presenters);
    ~CustomSizeWindow();
    CustomSizeWindow(const CustomSizeWindow&) = delete;
    CustomSizeWindow& operator=(const CustomSizeWindow&) = delete;

    QWidget* window() const { return window_; }
    QLineEdit* ibwidth = nullptr;
    QLineEdit* ibheight = nullptr;
    platform::Size customsize() const { return customsize_; }

    void awakeFromNib();
    // Orders the window out and ends its sheet with return code 1.
    void btnCSWCancel();

private:
    platform::Presenters& presenters_;
    QWidget* window_ = nullptr;
    platform::Size customsize_;
};
