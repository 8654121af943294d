#pragma once

#include "platform/ui/View.h"
#include "render/TextArtStyle.h"
#include "render/TextLayoutMemo.h"

#include <QFont>
#include <QPainterPath>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace platform {
class UndoManager;
}
class FontManager;

// The editing mirror: a hidden view that holds the text-art style of the selected text object for the
// inspector. Each style setter records the old value as an undo step (while registration is on),
// stores the new one and pushes the whole style onto the selected object through the controller; an
// undo runs the same setter with the old value, so the object follows. The mirror also keeps the
// shadow offset as a distance and an angle for the inspector's pad. It draws nothing.
class MiddleTextView : public platform::View {
public:
    MiddleTextView();

    void awakeFromNib() override;
    void draw(platform::Graphics&, platform::Rect) override {}
    // A single click goes to the superview; double and further clicks do nothing.
    void mouseDown(const platform::Event& event) override;

    // The controller's copy of the mirror onto the selected object; none means setters only store.
    void setImec(std::function<void()> upTextNodeViewFromMiddleTextView)
    {
        push_ = std::move(upTextNodeViewFromMiddleTextView);
    }
    // The undo list the setters register with (their window's); none means nothing is recorded.
    void setUndoManager(platform::UndoManager* undo) { undo_ = undo; }
    // Registration of undo steps on (YES) or off.
    void setUndoModel(bool on) { btextviewdonotupdatetextnode_ = on; }
    bool undoModel() const { return btextviewdonotupdatetextnode_; }

    const TextArtStyle& style() const { return style_; }

    // Style setters that register undo, store and push.
#define TAVRIN_MIRROR_SETTER(Type, name, setter)                                                                       \
    const Type& name() const                                                                                           \
    {                                                                                                                  \
        return style_.name;                                                                                            \
    }                                                                                                                  \
    void setter(const Type& value)                                                                                     \
    {                                                                                                                  \
        change(&TextArtStyle::name, value, &MiddleTextView::setter);                                                   \
    }
    TAVRIN_MIRROR_SETTER(TextArtColor, tintColor_t, setTintColor_t)
    TAVRIN_MIRROR_SETTER(bool, isTint_t, setIsTint_t)
    TAVRIN_MIRROR_SETTER(bool, isShadowOrGlow_t, setIsShadowOrGlow_t)
    TAVRIN_MIRROR_SETTER(bool, isShadow_t, setIsShadow_t)
    TAVRIN_MIRROR_SETTER(bool, isGlow_t, setIsGlow_t)
    TAVRIN_MIRROR_SETTER(TextArtColor, shadowColor_t, setShadowColor_t)
    TAVRIN_MIRROR_SETTER(float, blur_t, setBlur_t)
    TAVRIN_MIRROR_SETTER(float, xOffset_t, setXOffset_t)
    TAVRIN_MIRROR_SETTER(float, glowBlur_t, setGlowBlur_t)
    TAVRIN_MIRROR_SETTER(TextArtColor, glowColor_t, setGlowColor_t)
    TAVRIN_MIRROR_SETTER(float, glowWidth_t, setGlowWidth_t)
    TAVRIN_MIRROR_SETTER(bool, isPattern_t, setIsPattern_t)
    TAVRIN_MIRROR_SETTER(bool, isStrech_t, setIsStrech_t)
    TAVRIN_MIRROR_SETTER(float, patternSize_t, setPatternSize_t)
    TAVRIN_MIRROR_SETTER(std::optional<QString>, imagePath_t, setImagePath_t)
    TAVRIN_MIRROR_SETTER(int, disPlayMode_t, setDisPlayMode_t)
    TAVRIN_MIRROR_SETTER(bool, textMode_t, setTextMode_t)
    TAVRIN_MIRROR_SETTER(int, colorMode_t, setColorMode_t)
    // Linear (true) or radial gradient fill ("liner", sic).
    TAVRIN_MIRROR_SETTER(bool, isLiner_t, setIsLiner_t)
    TAVRIN_MIRROR_SETTER(bool, isFill_t, setIsFill_t)
    TAVRIN_MIRROR_SETTER(bool, isStroke_t, setIsStroke_t)
    TAVRIN_MIRROR_SETTER(float, strokeWidth_t, setStrokeWidth_t)
    TAVRIN_MIRROR_SETTER(TextArtColor, strokeColor_t, setStrokeColor_t)
    TAVRIN_MIRROR_SETTER(TextArtColor, noGradientColor_t, setNoGradientColor_t)
    TAVRIN_MIRROR_SETTER(float, linerGradientAngle_t, setLinerGradientAngle_t)
    TAVRIN_MIRROR_SETTER(float, gradientColor3Rep_t, setGradientColor3Rep_t)
    TAVRIN_MIRROR_SETTER(bool, isHaveColor3_t, setIsHaveColor3_t)
    TAVRIN_MIRROR_SETTER(TextArtColor, gradientColor3_t, setGradientColor3_t)
    TAVRIN_MIRROR_SETTER(TextArtColor, gradientColor2_t, setGradientColor2_t)
    TAVRIN_MIRROR_SETTER(TextArtColor, gradientColor1_t, setGradientColor1_t)
#undef TAVRIN_MIRROR_SETTER
    const QString& strtexttypeface_t() const
    {
        return strtexttypeface_t_;
    }
    void setStrtexttypeface_t(const QString& face);
    float yOffset_t() const
    {
        return style_.yOffset_t;
    }
    // Also derives the shadow's angle and distance from both offsets.
    void setYOffset_t(const float& y);

    // Setters with undo records of their own.
    float distance_t() const
    {
        return distance_t_;
    }
    float shadowAngle_t() const
    {
        return shadowAngle_t_;
    }
    // "distance_t" and "shadowAngle_t" (a missing one reads as 0); derives both offsets.
    void setDistance_tAndShadowAngle_t(const QVariantMap& polar);
    // The radial centre as fractions (xRep_t, yRep_t).
    void setXYRep_t(platform::Point rep);
    float xScale_t() const
    {
        return xScale_t_;
    }
    float yScale_t() const
    {
        return yScale_t_;
    }
    void setXScale_t(float scale);
    void setYScale_t(float scale);

    // Setters that lay the mirror's text out again and push, without undo.
    const QFont& font_t() const
    {
        return font_t_;
    }
    int align_t() const
    {
        return align_t_;
    }
    void setAlign_t(int align);
    void setFont_t(const QFont& font);
    void changeFont(const FontManager& manager);
    // The text panel's font and alignment: one undo step for both, then the push.
    void setFontAndAlign_t(const QFont& font, int align);

    // Plain stores.
    float xRep_t() const
    {
        return style_.xRep_t;
    }
    float yRep_t() const
    {
        return style_.yRep_t;
    }
    void setXRep_t(float x)
    {
        style_.xRep_t = x;
    }
    void setYRep_t(float y)
    {
        style_.yRep_t = y;
    }
    bool isSelected_t() const
    {
        return isSelected_t_;
    }
    void setIsSelected_t(bool selected)
    {
        isSelected_t_ = selected;
    }
    platform::Rect boundRect_t() const
    {
        return boundRect_t_;
    }
    void setBoundRect_t(const platform::Rect& r)
    {
        boundRect_t_ = r;
    }
    int selectedIndex_t() const
    {
        return selectedIndex_t_;
    }
    void setSelectedIndex_t(int index)
    {
        selectedIndex_t_ = index;
    }
    const QString& string_t() const
    {
        return string_t_;
    }

    // Direction of (x, y) in degrees, 0 up to 360, anticlockwise from the positive x axis.
    static float getAngleForX(float x, float y);

private:
    template <typename T> void change(T TextArtStyle::*field, const T& value, void (MiddleTextView::*setter)(const T&));
    void registerUndo(std::function<void()> undo, std::function<void()> redo);
    // One scale, at least 0.05, and the bound's side it stretches.
    void setScale(Qt::Orientation axis, float scale);
    void layOut();
    void push();

    std::function<void()> push_;
    platform::UndoManager* undo_ = nullptr;
    bool btextviewdonotupdatetextnode_ = true;
    TextArtStyle style_;
    QString strtexttypeface_t_;
    float distance_t_ = 3;
    float shadowAngle_t_ = 334;
    QString string_t_;
    QFont font_t_;
    int align_t_ = 0;
    float xScale_t_ = 1;
    float yScale_t_ = 1;
    platform::Rect boundRect_t_;
    QPainterPath letters_t_;
    // Font and alignment setters lay the text out again only when something the layout uses changed.
    TextLayoutMemo layouts_;
    int selectedIndex_t_ = -1;
    bool isSelected_t_ = false;
};
