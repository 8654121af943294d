#pragma once

#include "platform/services/ProgramPaths.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/View.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

// A resources folder of the test's own, so the chrome views read small pictures with known pixels.
class ChromeResources {
public:
    ChromeResources() { platform::setResourcesOverride(dir_.path()); }
    ~ChromeResources() { platform::setResourcesOverride(QString()); }

    // Writes `picture` as "<resources><name>"; names start with "/", as the views ask for them.
    void put(const QString& name, const QImage& picture) { picture.save(dir_.path() + name); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// The view's drawing (with its subviews) on a grey ground, in Qt's y-down pixels.
inline QImage paintView(platform::View& view)
{
    const platform::Size size = view.frame().size;
    QImage out(int(size.width), int(size.height), QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor(40, 40, 40));
    QPainter painter(&out);
    platform::Graphics g(painter, size.height);
    g.translate(-view.frame().origin.x, -view.frame().origin.y);
    view.paintTree(g);
    return out;
}
