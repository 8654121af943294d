/*
 * Keeps the editing mirror of the selected text object's style. Every undoable setter captures the
 * old value, registers an undo step and a redo step that both rerun the same setter, stores the
 * value and calls the push callback. Because an undo goes back through the setter, it also pushes,
 * and the object follows. The layout memo sets the bound's size, and the scales multiply the
 * bound; the shadow offset is kept both as x and y and as a distance and an angle.
 */
#include "text/MiddleTextView.h"

#include "platform/services/UndoManager.h"
#include "platform/ui/Event.h"
#include "render/EffectData.h"
#include "render/TextLayout.h"
#include "text/FontManager.h"

#include <QFontDatabase>
#include <cmath>

namespace {

constexpr float kMinScale = 0.05f;

// Every message goes to the shared effect-data log.
void log(const char* line)
{
    EffectData::sharedEffectData().saveTheLogInfo(QString::fromLatin1(line));
}

} // namespace

MiddleTextView::MiddleTextView() : platform::View(platform::Rect(0, 0, 220, 80)) {}

void MiddleTextView::awakeFromNib()
{
    log("TextView awakeFromNib beging");
    style_ = TextArtStyle();
    strtexttypeface_t_.clear();
    distance_t_ = 3;
    shadowAngle_t_ = 334;
    string_t_ = QStringLiteral("please input");
    font_t_ = QFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    font_t_.setPointSizeF(36);
    align_t_ = 0;
    xScale_t_ = 1;
    yScale_t_ = 1;
    selectedIndex_t_ = -1;
    isSelected_t_ = false;
    // The bound starts as the 220 x 80 frame from the constructor and is replaced by the layout of
    // the default text and font.
    boundRect_t_ = frame();
    layOut();
    setFrameSize(boundRect_t_.size);
    // Undo registration is turned on only after the defaults are stored, so setting them up is
    // never recorded.
    btextviewdonotupdatetextnode_ = true;
    log("TextView awakeFromNib end");
}

void MiddleTextView::mouseDown(const platform::Event& event)
{
    if (event.clickCount == 1) {
        if (platform::View* up = superview())
            up->mouseDown(event);
    }
}

void MiddleTextView::registerUndo(std::function<void()> undo, std::function<void()> redo)
{
    // Recorded only while registration is on and an undo manager is set; the setter stores and
    // pushes either way.
    if (btextviewdonotupdatetextnode_ && undo_)
        undo_->registerUndo(std::move(undo), std::move(redo));
}

void MiddleTextView::push()
{
    if (push_)
        push_();
}

template <typename T>
void MiddleTextView::change(T TextArtStyle::*field, const T& value, void (MiddleTextView::*setter)(const T&))
{
    // The old value and the new one are captured by value, so each step replays a fixed value
    // through the setter.
    const T old = style_.*field;
    registerUndo([this, setter, old] { (this->*setter)(old); }, [this, setter, value] { (this->*setter)(value); });
    style_.*field = value;
    push();
}

// The kinds of style value the setters in the header store.
template void MiddleTextView::change(bool TextArtStyle::*, const bool&, void (MiddleTextView::*)(const bool&));
template void MiddleTextView::change(int TextArtStyle::*, const int&, void (MiddleTextView::*)(const int&));
template void MiddleTextView::change(float TextArtStyle::*, const float&, void (MiddleTextView::*)(const float&));
template void MiddleTextView::change(TextArtColor TextArtStyle::*, const TextArtColor&,
                                     void (MiddleTextView::*)(const TextArtColor&));
template void MiddleTextView::change(std::optional<QString> TextArtStyle::*, const std::optional<QString>&,
                                     void (MiddleTextView::*)(const std::optional<QString>&));

void MiddleTextView::setStrtexttypeface_t(const QString& face)
{
    const QString old = strtexttypeface_t_;
    registerUndo([this, old] { setStrtexttypeface_t(old); }, [this, face] { setStrtexttypeface_t(face); });
    strtexttypeface_t_ = face;
    push();
}

void MiddleTextView::setYOffset_t(const float& y)
{
    const float old = style_.yOffset_t;
    registerUndo([this, old] { setYOffset_t(old); }, [this, y] { setYOffset_t(y); });
    style_.yOffset_t = y;
    // Offsets (3, 4) give a distance of 5 and an angle of about 53.13 degrees.
    shadowAngle_t_ = getAngleForX(style_.xOffset_t, style_.yOffset_t);
    distance_t_ = std::sqrt(style_.xOffset_t * style_.xOffset_t + style_.yOffset_t * style_.yOffset_t);
    push();
}

void MiddleTextView::setDistance_tAndShadowAngle_t(const QVariantMap& polar)
{
    // The old polar pair goes back through this setter, so an undo also derives both offsets
    // again.
    const QVariantMap old{{QStringLiteral("distance_t"), distance_t_},
                          {QStringLiteral("shadowAngle_t"), shadowAngle_t_}};
    registerUndo([this, old] { setDistance_tAndShadowAngle_t(old); },
                 [this, polar] { setDistance_tAndShadowAngle_t(polar); });
    distance_t_ = polar.value(QStringLiteral("distance_t")).toFloat();
    shadowAngle_t_ = polar.value(QStringLiteral("shadowAngle_t")).toFloat();
    // Degrees to radians: distance 2 at 90 degrees gives offsets of about (0, 2).
    const float a = shadowAngle_t_ / 180 * 3.1415926f;
    style_.xOffset_t = distance_t_ * std::cos(a);
    style_.yOffset_t = distance_t_ * std::sin(a);
    push();
}

void MiddleTextView::setXYRep_t(platform::Point rep)
{
    const platform::Point old(style_.xRep_t, style_.yRep_t);
    registerUndo([this, old] { setXYRep_t(old); }, [this, rep] { setXYRep_t(rep); });
    style_.xRep_t = float(rep.x);
    style_.yRep_t = float(rep.y);
    push();
}

void MiddleTextView::setXScale_t(float scale)
{
    setScale(Qt::Horizontal, scale);
}

void MiddleTextView::setYScale_t(float scale)
{
    setScale(Qt::Vertical, scale);
}

// The bound carries the scale: the old one comes out of its side before the new one goes in.
void MiddleTextView::setScale(Qt::Orientation axis, float scale)
{
    const bool horizontal = axis == Qt::Horizontal;
    float& kept = horizontal ? xScale_t_ : yScale_t_;
    double& side = horizontal ? boundRect_t_.size.width : boundRect_t_.size.height;
    const float old = kept;
    registerUndo([this, axis, old] { setScale(axis, old); }, [this, axis, scale] { setScale(axis, scale); });
    // Dividing by the old scale first keeps the scales from piling up: width 100 at scale 1 set to
    // 2 gives 200; then 0.01 is raised to 0.05, and 200 / 2 x 0.05 gives 5. The lower bound also
    // keeps the next division away from zero.
    side /= kept;
    kept = scale > kMinScale ? scale : kMinScale;
    side *= kept;
    setFrameSize(boundRect_t_.size);
    push();
}

void MiddleTextView::setAlign_t(int align)
{
    align_t_ = align;
    layOut();
    push();
}

void MiddleTextView::setFont_t(const QFont& font)
{
    font_t_ = font;
    layOut();
    push();
}

void MiddleTextView::setFontAndAlign_t(const QFont& font, int align)
{
    const QFont oldFont = font_t_;
    const int oldAlign = align_t_;
    registerUndo([this, oldFont, oldAlign] { setFontAndAlign_t(oldFont, oldAlign); },
                 [this, font, align] { setFontAndAlign_t(font, align); });
    font_t_ = font;
    align_t_ = align;
    layOut();
    push();
}

void MiddleTextView::changeFont(const FontManager& manager)
{
    // The font comes from the panel's conversion of its selected font; the mirror's old font is
    // not an input.
    font_t_ = manager.convertFont(manager.selectedFont());
    layOut();
    push();
}

// The mirror's text sizes the mirror only: no margins, and the outlines are never drawn.
void MiddleTextView::layOut()
{
    log("calulateBoundRect init beging");
    // When the memo gives a layout, the letters and the unscaled bound are replaced; after that
    // both scales are applied to the bound's size.
    if (const std::optional<TextLayoutResult>& layout = layouts_.layout(string_t_, font_t_, align_t_)) {
        letters_t_ = layout->letters;
        boundRect_t_ = layout->bound;
    }
    log("calulateBoundRect init end");
    boundRect_t_.size.width *= xScale_t_;
    boundRect_t_.size.height *= yScale_t_;
    setFrameSize(boundRect_t_.size);
}

float MiddleTextView::getAngleForX(float x, float y)
{
    // The axes are handled first, which also keeps the division below away from zero.
    if (y == 0)
        return x >= 0 ? 0 : 180;
    if (x == 0)
        return y > 0 ? 90 : 270;
    // atan covers only -90 to 90 degrees, so the quadrant is fixed below: (-1, 1) gives -45 + 180
    // = 135, and (1, -1) gives -45 + 360 = 315.
    const float a = float(std::atan(y / x)) * 180 / 3.1415925f;
    if (x > 0 && y > 0)
        return a;
    if (x < 0)
        return a + 180;
    return a + 360;
}
