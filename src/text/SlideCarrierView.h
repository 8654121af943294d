#pragma once

#include "platform/ui/View.h"
#include "render/TextArtScreenCache.h"
#include "render/TextArtSnapshot.h"
#include "render/TextLayoutMemo.h"
#include "render/TextStyleRecord.h"

#include <QFont>
#include <QPainterPath>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class FontManager;
class SlideImageView;

// The view of one text object: its text, font and alignment, its glyph outlines and bound, and its
// text-art style. Plain setters store without redrawing (the caller asks for a redraw); the text, font,
// alignment, frame and scale operations lay the text out again and resize the view. Main thread only;
// snapshot() hands a copy to other threads.
class SlideCarrierView : public platform::View {
public:
    SlideCarrierView();
    ~SlideCarrierView() override;

    void awakeFromNib() override;
    void draw(platform::Graphics& g, platform::Rect dirty) override;
    // The bounds and the shadow reaching past them, and once more where the last paint reached, so a
    // shadow drawn shorter leaves nothing behind.
    platform::Rect drawingBounds() const override;

    // Object and canvas fields.
    int nphototype() const { return nphototype_; }
    void setNphototype(int kind) { nphototype_ = kind; }
    bool isselected() const { return isselected_; }
    void setIsselected(bool selected)
    {
        if (selected != isselected_)
            setNeedsDisplay();
        isselected_ = selected;
    }
    SlideImageView* imageView() const { return imageView_.get(); }
    int numberofLines() const { return numberofLines_; }

    // Text and font.
    const QString& textstring() const { return textstring_; }
    void setTextstring(const QString& text) { textstring_ = text; }
    const QFont& font_t() const { return font_t_; }
    const QString& fontname() const { return fontname_; }
    int nfontsize() const { return nfontsize_; }
    float fontSize_t() const { return fontSize_t_; }
    const QString& strtexttypeface_t() const { return strtexttypeface_t_; }
    void setStrtexttypeface_t(const QString& face);
    int align_t() const { return align_t_; }

    // Geometry.
    platform::Rect boundRect_t() const { return boundRect_t_; }
    void setBoundRect_t(const platform::Rect& r) { boundRect_t_ = r; }
    float xScale_t() const { return xScale_t_; }
    float yScale_t() const { return yScale_t_; }
    const QPainterPath& letters_t() const { return letters_t_; }

    // Carried in style records only.
    int ntextStyleSelectIndex_t() const { return ntextStyleSelectIndex_t_; }
    void setNtextStyleSelectIndex_t(int index) { ntextStyleSelectIndex_t_ = index; }
    int selectedIndex_t() const { return selectedIndex_t_; }
    void setSelectedIndex_t(int index) { selectedIndex_t_ = index; }
    bool isSelected_t() const { return isSelected_t_; }
    void setIsSelected_t(bool selected) { isSelected_t_ = selected; }

    // The text-art style as one value, and each field under its own name.
    const TextArtStyle& style_t() const { return style_; }
    void setStyle_t(const TextArtStyle& style) { style_ = style; }
#define TAVRIN_STYLE_FIELD(Type, name, setter)                                                                         \
    Type name() const                                                                                                  \
    {                                                                                                                  \
        return style_.name;                                                                                            \
    }                                                                                                                  \
    void setter(const Type& value)                                                                                     \
    {                                                                                                                  \
        style_.name = value;                                                                                           \
    }
    TAVRIN_STYLE_FIELD(bool, isShadowOrGlow_t, setIsShadowOrGlow_t)
    TAVRIN_STYLE_FIELD(bool, isShadow_t, setIsShadow_t)
    TAVRIN_STYLE_FIELD(TextArtColor, shadowColor_t, setShadowColor_t)
    TAVRIN_STYLE_FIELD(float, xOffset_t, setXOffset_t)
    TAVRIN_STYLE_FIELD(float, yOffset_t, setYOffset_t)
    TAVRIN_STYLE_FIELD(float, blur_t, setBlur_t)
    TAVRIN_STYLE_FIELD(bool, isGlow_t, setIsGlow_t)
    TAVRIN_STYLE_FIELD(TextArtColor, glowColor_t, setGlowColor_t)
    TAVRIN_STYLE_FIELD(float, glowBlur_t, setGlowBlur_t)
    TAVRIN_STYLE_FIELD(float, glowWidth_t, setGlowWidth_t)
    TAVRIN_STYLE_FIELD(bool, isTint_t, setIsTint_t)
    TAVRIN_STYLE_FIELD(TextArtColor, tintColor_t, setTintColor_t)
    TAVRIN_STYLE_FIELD(bool, isStroke_t, setIsStroke_t)
    TAVRIN_STYLE_FIELD(TextArtColor, strokeColor_t, setStrokeColor_t)
    TAVRIN_STYLE_FIELD(float, strokeWidth_t, setStrokeWidth_t)
    TAVRIN_STYLE_FIELD(bool, isFill_t, setIsFill_t)
    TAVRIN_STYLE_FIELD(int, disPlayMode_t, setDisPlayMode_t)
    TAVRIN_STYLE_FIELD(int, colorMode_t, setColorMode_t)
    TAVRIN_STYLE_FIELD(TextArtColor, noGradientColor_t, setNoGradientColor_t)
    // Linear (true) or radial gradient fill ("liner", sic).
    TAVRIN_STYLE_FIELD(bool, isLiner_t, setIsLiner_t)
    TAVRIN_STYLE_FIELD(TextArtColor, gradientColor1_t, setGradientColor1_t)
    TAVRIN_STYLE_FIELD(TextArtColor, gradientColor2_t, setGradientColor2_t)
    TAVRIN_STYLE_FIELD(TextArtColor, gradientColor3_t, setGradientColor3_t)
    TAVRIN_STYLE_FIELD(bool, isHaveColor3_t, setIsHaveColor3_t)
    TAVRIN_STYLE_FIELD(float, gradientColor3Rep_t, setGradientColor3Rep_t)
    TAVRIN_STYLE_FIELD(float, linerGradientAngle_t, setLinerGradientAngle_t)
    TAVRIN_STYLE_FIELD(float, xRep_t, setXRep_t)
    TAVRIN_STYLE_FIELD(float, yRep_t, setYRep_t)
    TAVRIN_STYLE_FIELD(std::optional<QString>, imagePath_t, setImagePath_t)
    TAVRIN_STYLE_FIELD(bool, isPattern_t, setIsPattern_t)
    TAVRIN_STYLE_FIELD(bool, isStrech_t, setIsStrech_t)
    TAVRIN_STYLE_FIELD(float, patternSize_t, setPatternSize_t)
    TAVRIN_STYLE_FIELD(bool, textMode_t, setTextMode_t)
#undef TAVRIN_STYLE_FIELD

    // Layout: each lays the text out again.
    platform::Rect calulateBoundRect();
    void changeFrame_t(const platform::Rect& r);
    void setvRect(const platform::Rect& r);
    void setString_t(const QString& text);
    void setFont_t(const QFont& font);
    void setAlign_t(int align);
    void changeFont(const FontManager& manager);
    void setXScale_t(float scale);
    void setYScale_t(float scale);

    // Drawing: the object rendered at (sx, sy); null for empty text.
    QImage createImage(float sx, float sy) const;
    TextArtSnapshot snapshot() const;

    // The fields a style record carries, and applying them back with the plain setters; with `scales`
    // the scales go in through their setters, which resize the view.
    TextStyleFields styleFields() const;
    void applyStyleFields(const TextStyleFields& fields, bool scales);

    // The view has no image-slot layers.
    void* getLayer() const
    {
        return nullptr;
    }
    void* getFrameLayer() const
    {
        return nullptr;
    }
    void* getMaskImageLayer() const
    {
        return nullptr;
    }
    bool acceptsFirstMouse() const
    {
        return true;
    }

private:
    // Lays out, scales the natural size, adds the margins and sizes the view; a text taller than the
    // picture shrinks to fit it, and one that grew stays within it, so that its handles stay in reach.
    void relayoutKeepingScales(bool setFontSize);
    void layoutAtScales(bool setFontSize);
    // Both scales times `factor`, neither below the least scale; the scales the user chose are kept.
    void rescale(double factor);
    // The height the scaled text may take: the picture's, less the margins; 0 without a picture.
    double pictureRoom() const;
    void keepWithinPicture(const platform::Rect& before);
    // The width the text is broken at: the picture's, less the margins, in natural points.
    double wrapWidth() const;
    // Asks for another paint once the events queued now are handled.
    void redisplayLater();

    int nphototype_ = 2;
    bool isselected_ = false;
    std::unique_ptr<SlideImageView> imageView_;
    int numberofLines_ = 0;
    QString textstring_ = QStringLiteral("Input Your Text");
    QFont font_t_;
    QString fontname_ = QStringLiteral("Arial Black");
    int nfontsize_ = 36;
    float fontSize_t_ = 36;
    QString strtexttypeface_t_;
    int align_t_ = 0;
    platform::Rect boundRect_t_;
    float xScale_t_ = 1;
    float yScale_t_ = 1;
    // The scales the user chose, while the text is shrunk to fit the picture's height.
    std::optional<std::pair<float, float>> chosenScales_;
    QPainterPath letters_t_;
    int ntextStyleSelectIndex_t_ = 0;
    int selectedIndex_t_ = -1;
    bool isSelected_t_ = false;
    TextArtStyle style_;
    // The setters lay the text out again only when the text, font or alignment really changed.
    TextLayoutMemo layouts_;
    // The width lines break at, set when the text, font or alignment change; a resize keeps the
    // lines as they are and scales them.
    double wrap_ = kTextLayoutWidth;
    // The outlines one glyph each, and a count of their changes, which the drawn art is keyed by.
    std::vector<QPainterPath> glyphs_;
    quint64 lettersSerial_ = 0;
    // The art as the screen shows it, redrawn where the text changed, so that repaints that change
    // nothing (the outline's ants, a neighbour's move) and keystrokes in long texts cost little.
    TextArtScreenCache screen_;
    // Where the last paint's art reached, in the view's coordinates.
    platform::Rect drawn_;
    // Lives as long as the view, for work queued to the event loop.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
