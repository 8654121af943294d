#pragma once

class MainWindowController;
class QObject;

// What the shell asks of the canvas.
class ShellCanvasLink {
public:
    virtual ~ShellCanvasLink() = default;
    virtual void setMwc(MainWindowController* mwc) = 0;
    virtual void windowShouldResize() = 0;
    virtual void btnCSWCancel(QObject* sender) = 0;
};
