/*
 * Forwards each of the shell's three canvas calls unchanged to the SuperView held by reference, so
 * that canvas must outlive this link.
 */
#pragma once

#include "app/ShellCanvasLink.h"
#include "canvas/SuperView.h"

// The canvas as the shell reaches it.
class SuperViewShellLink : public ShellCanvasLink {
public:
    explicit SuperViewShellLink(SuperView& canvas) : canvas_(canvas) {}

    void setMwc(MainWindowController* mwc) override { canvas_.setMwc(mwc); }
    void windowShouldResize() override { canvas_.windowShouldResize(); }
    void btnCSWCancel(QObject* sender) override { canvas_.btnCSWCancel(sender); }

private:
    SuperView& canvas_;
};
