#pragma once

#include "Effects.h"
#include "LightPainting.h"
#include "Output.h"
#include "RecipeTextures.h"
#include "SampleScene.h"

#include "modal/EngineParams.h"
#include "modal/IMEffectModule.h"
#include "render/RenderLayers.h"

#include <QString>
#include <functional>

// The lights of the catalogue: their pictures and the thumbnails the browser shows.
namespace resgen {

inline constexpr int kThumbWidth = 120;
inline constexpr int kThumbHeight = 94;

// Composite operators of the image library, as the catalogue names them.
enum Operator { Multiply = 38, Over = 40, Overlay = 41, Screen = 45, SoftLight = 46 };

struct LightEntry {
    QString name;
    QString image; // catalogue path, begins with "/"
    Operator op;
    QString kind;
    std::function<QImage()> paint; // null when the picture is written as a recipe texture
};

inline std::vector<LightEntry> lightEntries()
{
    const auto c = [](int r, int g, int b) { return QColor(r, g, b); };
    return {
        {"Amber Leak", "/lights/leak01.jpg", Screen, "Light Leak",
         [=] {
             return leak(11, {-0.04, 0.45}, {c(255, 120, 30), c(255, 190, 80), c(200, 40, 20)});
         }},
        {"Rose Leak", "/lights/leak02.jpg", Screen, "Light Leak",
         [=] {
             return leak(12, {1.04, 0.25}, {c(255, 60, 120), c(255, 140, 90), c(180, 40, 160)});
         }},
        {"Rainbow Leak", "/lights/leak03.jpg", Screen, "Light Leak", [] { return rainbowLeak(); }},
        {"Golden Bokeh", "/lights/bokeh01.jpg", Screen, "Bokeh",
         [=] {
             return bokeh(21, {c(255, 200, 110), c(255, 170, 70), c(255, 230, 160)}, 70);
         }},
        {"City Bokeh", "/lights/bokeh02.jpg", Screen, "Bokeh",
         [=] {
             return bokeh(22, {c(90, 140, 255), c(200, 90, 255), c(255, 150, 60), c(80, 220, 220)}, 80);
         }},
        {"Pastel Bokeh", "/lights/bokeh03.jpg", Screen, "Bokeh",
         [=] {
             return bokeh(23, {c(255, 190, 220), c(190, 220, 255), c(230, 255, 200)}, 55);
         }},
        {"Morning Sun", "/lights/flare01.jpg", Screen, "Sun Flare",
         [=] {
             return sunFlare({0.18, 0.16}, c(255, 240, 190), c(255, 170, 80), 31);
         }},
        {"Evening Sun", "/lights/flare02.jpg", Screen, "Sun Flare",
         [=] {
             return sunFlare({0.86, 0.5}, c(255, 200, 120), c(255, 90, 40), 32);
         }},
        {"Dust", "/lights/dust01.jpg", Screen, "Dust", [] { return dust(41, 1600, 60, 0); }},
        {"Scratches", "/lights/dust02.jpg", Screen, "Dust", [] { return dust(42, 300, 6, 34); }},
        {"Film Burn", "/lights/burn01.jpg", Screen, "Film Burn", [] { return filmBurn(51, 0.3, false); }},
        {"Edge Burn", "/lights/burn02.jpg", Screen, "Film Burn", [] { return filmBurn(52, 0.18, true); }},
        {"Dark Corners", "/lights/corners.jpg", Multiply, "Texture",
         [] {
             return tonalTexture({{255, 255, 255}, {70, 64, 58}, 2.6, {}, 3, 0, 0, 61}, kLightWidth, kLightHeight);
         }},
        {"Warm Dust", "/lighttexture03.jpg", Overlay, "Texture", nullptr},
        {"Gentle Glow", "/lighttexture07.jpg", Overlay, "Texture", nullptr},
        {"Aged Paper", "/lighttexture09.jpg", SoftLight, "Texture", nullptr},
        {"Burnt Sienna", "/lighttexture10.jpg", Overlay, "Texture", nullptr},
    };
}

// One conversion of the program's engine; the input when it fails.
inline QImage convert(const QImage& picture, int code, float radius, float sigma, int nenum,
                      const QImage& second = QImage())
{
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    engine.setDefaultValue();
    EngineParams params;
    params.neffectfunction = code;
    params.channelIndex = 19;
    params.radius = radius;
    params.sigma = sigma;
    params.nenum = nenum;
    const QImage out = engine.run(params, picture, second);
    return out.isNull() ? picture : out;
}

// The light laid over the sample scene the way the render chain lays it over a picture: `darken` is
// the catalogue's effect 1, then the texture goes on with code 35 and the light's operator.
inline QImage lightThumbnail(const QImage& light, const QString& image, Operator op, const Step& darken)
{
    QImage base = sampleScene(kThumbWidth, kThumbHeight).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The render chain's own rule: lights whose path names a texture, all but the gentle one.
    if (render::lightDarkens(image))
        base = convert(base, darken.code, float(darken.r), float(darken.s), darken.nenum);
    const QImage texture = light.scaled(kThumbWidth, kThumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return convert(base, 35, 0, 0, op, texture);
}

inline QString stemOf(const QString& image)
{
    const qsizetype dot = image.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? image : image.left(dot);
}

inline void writeLights(const Output& out, const std::vector<LightEntry>& lights, const Step& darken)
{
    for (const LightEntry& light : lights) {
        QImage picture;
        if (light.paint) {
            picture = light.paint();
            out.jpeg(light.image, picture);
        } else {
            picture = QImage(out.path(light.image));
        }
        out.jpeg(stemOf(light.image) + QStringLiteral("_thumb.jpg"),
                 lightThumbnail(picture, light.image, light.op, darken));
    }
}

} // namespace resgen
