#pragma once

#include "platform/ui/View.h"

#include <QString>
#include <memory>

// A hover button drawn from a tiled picture: "/bg1.jpg" once woken, "/bg2.jpg" while the pointer is
// over it and "/shuffle.png" after the pointer has left. It handles no click itself; every mouse
// event goes on to its superview.
class FSBotton : public platform::View {
public:
    using View::View;

    void awakeFromNib() override;
    void draw(platform::Graphics& g, platform::Rect dirty) override;

    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;
    void mouseMoved(const platform::Event& event) override;
    void mouseDown(const platform::Event& event) override;
    void mouseUp(const platform::Event& event) override;

    // Path of the picture shown now.
    const QString& strbg() const { return strbg_; }

private:
    void show(const QString& name);

    QString strbg_;
};

// The "FSBotton" interface: one button at `frame`, woken, owned by the caller.
std::unique_ptr<FSBotton> makeFSBotton(const platform::Rect& frame);
