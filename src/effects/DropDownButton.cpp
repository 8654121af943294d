#include "effects/DropDownButton.h"

#include "platform/ui/Graphics.h"
#include "platform/ui/Menu.h"

#include <QFont>
#include <QPainter>
#include <memory>

namespace {
constexpr double TitleX = 15;
constexpr double TitleBaseline = 10;
constexpr int TitleSize = 13;
constexpr double TitleOpacity = 0.9;
} // namespace

DropDownButton::DropDownButton(const platform::Rect& frame)
    : Button(frame), popUp_([](platform::Menu& shown, platform::View& button) {
          return shown.popUp(&button, platform::RectEdge::MinY);
      })
{}

DropDownButton::~DropDownButton() = default;

void DropDownButton::setStritemname(const QString& name)
{
    stritemname_ = name;
    setNeedsDisplay();
}

void DropDownButton::awakeFromNib()
{
    if (menu_)
        setUsesMenu(true);
    setStritemname(QString());
}

void DropDownButton::runPopUp(QObject*)
{
    if (!menu_)
        return;
    // A copy, so the menu the owner keeps is never the one the user is looking at. A pull-down
    // menu's first item stands for its title and is not listed.
    const std::unique_ptr<platform::Menu> shown = menu_->copy();
    platform::MenuItem* title = shown->insertItem(std::make_unique<platform::MenuItem>(), 0);
    title->setHidden(true);
    if (const platform::MenuItem* chosen = popUp_(*shown, *this))
        stritemname_ = chosen->title();
    setNeedsDisplay();
}

void DropDownButton::mouseDown(const platform::Event& event)
{
    if (!isEnabled())
        return;
    if (usesMenu_)
        runPopUp(this);
    else
        Button::mouseDown(event);
}

void DropDownButton::draw(platform::Graphics& g, platform::Rect dirty)
{
    const QImage& picture = isEnabled() ? image() : alternateImage();
    if (picture.isNull()) {
        drawFace(g, platform::insetRect(bounds(), 0.5, 0.5));
    } else {
        const double ratio = picture.devicePixelRatio() > 0 ? picture.devicePixelRatio() : 1.0;
        const double w = picture.width() / ratio;
        const double h = picture.height() / ratio;
        // Centred and one point up in a larger area; else at the top-left corner at its own size.
        const platform::Rect at = dirty.width() > w && dirty.height() > h
                                      ? platform::Rect(dirty.midX() - w / 2, dirty.midY() - h / 2 + 1, w, h)
                                      : platform::Rect(bounds().minX(), bounds().maxY() - h, w, h);
        g.drawImage(at, picture);
    }
    QPainter& p = g.painter();
    p.save();
    // Text runs downward, so it is laid out in a locally unflipped frame at the baseline's start.
    p.translate(bounds().minX() + TitleX, bounds().minY() + TitleBaseline);
    p.scale(1, -1);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(TitleSize);
    p.setFont(font);
    QColor white(Qt::white);
    white.setAlphaF(TitleOpacity);
    p.setPen(white);
    p.drawText(QPointF(0, 0), stritemname_);
    p.restore();
}
