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
    // Overlay and soft light: grey 128 is neutral, lighter adds light, and the colour away from grey is
    // what gives a recipe its name. Multiply (IM_Film_bg): white is neutral. The first vintage series
    // darkens and flattens the picture before its texture, so those textures are lighter than grey in
    // the middle to give the light back.
    return {
        {"/lighttexture01.jpg", {{174, 142, 102}, {112, 86, 64}, 2.2, {{0.15, 0.2, 0.5, {22, 12, -6}}}, 6, 3, 0, 101}},
        {"/lighttexture03.jpg",
         {{160, 152, 138}, {104, 96, 88}, 2.0, {{0.3, 0.25, 0.45, {46, 34, 12}}}, 12, 9, 0, 103}},
        {"/lighttexture04.jpg",
         {{170, 134, 148}, {118, 86, 104}, 2.0, {{0.85, 0.5, 0.45, {18, -2, 10}}}, 6, 3, 0, 104}},
        {"/lighttexture06.jpg", {{124, 160, 164}, {84, 110, 120}, 1.8, {{0.1, 0.85, 0.5, {-8, 12, 18}}}, 6, 3, 0, 106}},
        {"/lighttexture09.jpg", {{172, 162, 108}, {118, 108, 66}, 2.0, {{0.5, 0.0, 0.6, {30, 28, 4}}}, 9, 5, 0, 109}},
        {"/lighttexture10.jpg", {{168, 138, 108}, {60, 40, 28}, 1.6, {{0.9, 0.1, 0.45, {70, 28, -10}}}, 8, 4, 0, 110}},
        {"/FilterVintage2_bg.jpg", {{178, 166, 136}, {140, 126, 104}, 2.0, {}, 5, 3, 0, 202}},
        {"/FilterVintage3_bg.jpg", {{180, 140, 94}, {130, 96, 64}, 2.0, {}, 5, 3, 0, 203}},
        {"/FilterVintage4_bg.jpg", {{186, 160, 108}, {150, 124, 90}, 2.0, {}, 5, 3, 0, 204}},
        {"/FilterVintage5_bg.jpg",
         {{172, 114, 170}, {130, 82, 128}, 2.0, {{0.8, 0.2, 0.5, {12, -4, 8}}}, 5, 3, 0, 205}},
        {"/FilterVintage6_bg.jpg", {{140, 158, 92}, {102, 116, 62}, 2.0, {}, 6, 3, 0, 206}},
        {"/FilterVintage7_bg.jpg",
         {{196, 158, 80}, {142, 100, 50}, 2.0, {{0.3, 0.3, 0.6, {30, 20, -10}}}, 5, 3, 0, 207}},
        {"/FilterVintage8_bg.jpg", {{130, 110, 172}, {78, 68, 122}, 2.0, {}, 5, 3, 0, 208}},
        {"/FilterVintage9_bg.jpg",
         {{146, 122, 112}, {110, 84, 76}, 2.0, {{0.02, 0.5, 0.55, {110, 10, -24}}}, 5, 3, 0, 209}},
        {"/IM_Golden_bg.jpg", {{170, 140, 94}, {128, 102, 70}, 2.0, {{0.5, 0.4, 0.6, {8, 6, -2}}}, 4, 2, 0, 301}},
        {"/IM_Sunset_bg.jpg",
         {{146, 134, 126},
          {112, 100, 108},
          2.0,
          {{0.5, 0.0, 0.7, {36, 14, -16}}, {0.5, 1.0, 0.7, {-6, -10, 16}}},
          4,
          2,
          0,
          302}},
        {"/IM_Memory_bg.jpg", {{140, 134, 124}, {180, 174, 160}, 2.0, {}, 5, 3, 0, 303}},
        {"/IM_Film_bg.jpg", {{252, 250, 246}, {196, 190, 184}, 2.4, {}, 4, 7, 14, 304}},
        {"/IM_Luna_bg.jpg", {{100, 116, 160}, {58, 68, 104}, 2.0, {{0.5, 0.45, 0.4, {8, 8, 10}}}, 4, 2, 0, 305}},
        {"/IM_Lemon_bg.jpg", {{168, 136, 118}, {120, 96, 106}, 2.0, {{0.5, 0.0, 0.7, {40, 20, -10}}}, 4, 2, 0, 306}},
        {"/IM_Lavender_bg.jpg", {{152, 130, 172}, {116, 98, 138}, 2.0, {}, 4, 2, 0, 307}},
        {"/IM_Romantic_bg.jpg", {{174, 122, 142}, {130, 86, 108}, 2.0, {{0.2, 0.2, 0.5, {10, 2, 4}}}, 4, 2, 0, 308}},
        {"/IM_Peony_bg_1.jpg", {{178, 118, 152}, {140, 94, 120}, 2.0, {}, 4, 2, 0, 309}},
        {"/IM_Peony_bg_2.jpg", {{140, 128, 134}, {98, 92, 94}, 1.8, {}, 4, 2, 0, 310}},
        {"/IM_Khaki_bg.jpg", {{152, 146, 106}, {112, 106, 74}, 2.0, {}, 4, 2, 0, 311}},
        {"/IM_Violet_bg.jpg", {{128, 102, 178}, {80, 58, 130}, 2.0, {}, 4, 2, 0, 312}},
        {"/IM_Volcano_bg.jpg", {{170, 112, 84}, {80, 50, 40}, 1.7, {{0.5, 0.55, 0.5, {14, 4, -6}}}, 5, 2, 0, 313}},
        {"/IM_Chocolate_bg.jpg", {{152, 120, 94}, {100, 74, 56}, 2.0, {}, 4, 2, 0, 314}},
    };
}

// Gentle enough to lie over the picture without darkening it first; a light, not a recipe texture.
inline TonalLook gentleLightTexture()
{
    return {{150, 142, 128}, {122, 116, 110}, 2.0, {{0.25, 0.2, 0.6, {40, 30, 10}}}, 3, 2, 0, 107};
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
