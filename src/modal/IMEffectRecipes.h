#pragma once

class IMEffectModule;
typedef struct _MagickWand MagickWand;

// The engine's built-in recipes: pencil sketches (251-255), halftone screens (256, 257), the two vintage series
// (301-310, 501-506) and the colour looks (401-418).
bool isRecipeCode(int code);

// Runs the recipe of `code` in place on `wand`; `second` is the second picture's wand or null. Returns the
// result of the recipe's deciding library call. Some recipes write the engine's parameters on purpose, and
// those writes stay even when the recipe fails.
bool runRecipe(IMEffectModule& engine, MagickWand* wand, MagickWand* second, int code);
