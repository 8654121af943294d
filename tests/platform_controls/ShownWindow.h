#pragma once

#include "platform/ui/HostWidget.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QTest>
#include <gtest/gtest.h>

// A real window on the offscreen platform: a content view of the window's size in a shown host, so
// native controls are real child widgets that QTest can click.
struct ShownWindow {
    explicit ShownWindow(double width = 300, double height = 200)
        : window(platform::Rect(100, 100, width, height)), content(platform::Rect(0, 0, width, height))
    {
        window.setContentView(&content);
        host = platform::HostWidget::attach(window);
        window.orderFront();
        if (!QTest::qWaitForWindowExposed(host))
            ADD_FAILURE() << "the window did not show";
    }
    ~ShownWindow() { window.setContentView(nullptr); }

    platform::Window window;
    platform::View content;
    platform::HostWidget* host = nullptr;
};

// Counts an action's calls and keeps the last sender.
struct ActionLog {
    int count = 0;
    QObject* sender = nullptr;
    auto action()
    {
        return [this](QObject* s) {
            ++count;
            sender = s;
        };
    }
};
