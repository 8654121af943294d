#pragma once

#include "Output.h"
#include "TonalTexture.h"

#include <QString>

// The textures the built-in recipes lay over the picture, under the names the recipes load.
namespace resgen {

struct NamedTexture {
    const char* file;
    TonalLook look;
};

inline std::vector<NamedTexture> recipeTextures()
{
    // Overlay and soft light: grey 128 is neutral. Multiply (IM_Film_bg): white is neutral.
    return {
        {"/lighttexture01.jpg", {{142, 132, 112}, {92, 82, 70}, 2.2, {{0.15, 0.2, 0.5, {22, 12, -6}}}, 6, 3, 0, 101}},
        {"/lighttexture03.jpg", {{134, 129, 120}, {98, 92, 86}, 2.0, {}, 12, 9, 0, 103}},
        {"/lighttexture04.jpg", {{140, 124, 128}, {98, 84, 94}, 2.0, {{0.85, 0.5, 0.45, {18, -2, 10}}}, 6, 3, 0, 104}},
        {"/lighttexture06.jpg", {{118, 132, 138}, {78, 92, 102}, 1.8, {{0.1, 0.85, 0.5, {-8, 12, 18}}}, 6, 3, 0, 106}},
        {"/lighttexture09.jpg", {{138, 136, 112}, {96, 94, 72}, 2.0, {{0.5, 0.0, 0.6, {10, 10, -4}}}, 9, 5, 0, 109}},
        {"/lighttexture10.jpg", {{146, 126, 102}, {70, 55, 42}, 1.6, {{0.9, 0.1, 0.45, {30, 8, -14}}}, 8, 4, 0, 110}},
        {"/FilterVintage2_bg.jpg", {{146, 130, 104}, {110, 96, 80}, 2.0, {}, 5, 3, 0, 202}},
        {"/FilterVintage3_bg.jpg", {{140, 136, 122}, {120, 114, 104}, 2.0, {}, 5, 3, 0, 203}},
        {"/FilterVintage4_bg.jpg", {{120, 128, 142}, {96, 104, 120}, 2.0, {}, 5, 3, 0, 204}},
        {"/FilterVintage5_bg.jpg",
         {{140, 120, 138}, {108, 90, 106}, 2.0, {{0.8, 0.2, 0.5, {12, -4, 8}}}, 5, 3, 0, 205}},
        {"/FilterVintage6_bg.jpg", {{130, 138, 114}, {96, 104, 82}, 2.0, {}, 6, 3, 0, 206}},
        {"/FilterVintage7_bg.jpg", {{148, 136, 104}, {108, 96, 72}, 2.0, {{0.3, 0.3, 0.6, {12, 8, -4}}}, 5, 3, 0, 207}},
        {"/FilterVintage8_bg.jpg", {{128, 120, 140}, {90, 82, 104}, 2.0, {}, 5, 3, 0, 208}},
        {"/FilterVintage9_bg.jpg",
         {{140, 126, 116}, {100, 84, 76}, 2.0, {{0.05, 0.5, 0.5, {36, 10, -10}}}, 5, 3, 0, 209}},
        {"/IM_Golden_bg.jpg", {{150, 138, 112}, {108, 98, 84}, 2.0, {{0.5, 0.4, 0.6, {8, 6, -2}}}, 4, 2, 0, 301}},
        {"/IM_Sunset_bg.jpg",
         {{136, 128, 124},
          {104, 96, 100},
          2.0,
          {{0.5, 0.0, 0.7, {26, 8, -16}}, {0.5, 1.0, 0.7, {-6, -10, 16}}},
          4,
          2,
          0,
          302}},
        {"/IM_Memory_bg.jpg", {{134, 131, 126}, {150, 146, 140}, 2.0, {}, 5, 3, 0, 303}},
        {"/IM_Film_bg.jpg", {{252, 250, 246}, {196, 190, 184}, 2.4, {}, 4, 7, 14, 304}},
        {"/IM_Luna_bg.jpg", {{138, 128, 132}, {108, 100, 106}, 2.0, {{0.5, 0.45, 0.4, {8, 2, 6}}}, 4, 2, 0, 305}},
        {"/IM_Lemon_bg.jpg", {{138, 138, 118}, {112, 112, 94}, 2.0, {}, 4, 2, 0, 306}},
        {"/IM_Lavender_bg.jpg", {{132, 126, 140}, {106, 98, 114}, 2.0, {}, 4, 2, 0, 307}},
        {"/IM_Romantic_bg.jpg", {{142, 126, 128}, {110, 94, 98}, 2.0, {{0.2, 0.2, 0.5, {10, 2, 4}}}, 4, 2, 0, 308}},
        {"/IM_Peony_bg_1.jpg", {{140, 122, 130}, {112, 96, 104}, 2.0, {}, 4, 2, 0, 309}},
        {"/IM_Peony_bg_2.jpg", {{136, 132, 130}, {98, 92, 94}, 1.8, {}, 4, 2, 0, 310}},
        {"/IM_Khaki_bg.jpg", {{136, 134, 116}, {104, 100, 84}, 2.0, {}, 4, 2, 0, 311}},
        {"/IM_Violet_bg.jpg", {{130, 122, 142}, {98, 90, 112}, 2.0, {}, 4, 2, 0, 312}},
        {"/IM_Volcano_bg.jpg", {{146, 122, 102}, {82, 62, 52}, 1.7, {{0.5, 0.55, 0.5, {14, 4, -6}}}, 5, 2, 0, 313}},
        {"/IM_Chocolate_bg.jpg", {{136, 124, 112}, {100, 86, 76}, 2.0, {}, 4, 2, 0, 314}},
    };
}

// Gentle enough to lie over the picture without darkening it first; a light, not a recipe texture.
inline TonalLook gentleLightTexture()
{
    return {{138, 133, 124}, {118, 113, 108}, 2.0, {{0.2, 0.15, 0.6, {14, 8, -2}}}, 3, 2, 0, 107};
}

// Recipe textures are 1600 x 1200; the ones that double as lights are as large as the lights.
inline void writeRecipeTextures(const Output& out)
{
    for (const NamedTexture& t : recipeTextures()) {
        const bool isLight = QString::fromLatin1(t.file).startsWith(QLatin1String("/lighttexture"));
        out.jpeg(QString::fromLatin1(t.file), tonalTexture(t.look, isLight ? 2048 : 1600, isLight ? 1536 : 1200));
    }
    out.jpeg(QStringLiteral("/lighttexture07.jpg"), tonalTexture(gentleLightTexture(), 2048, 1536));
}

} // namespace resgen
