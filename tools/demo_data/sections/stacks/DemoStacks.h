#pragma once
// The breakable stack's road (demo_data --stacks): right in front of the
// hero's start a stack of 4 x 3 cells of one unit on the ground, with two
// elements handing it their blocks at start: a 2 x 1 block of one hit point
// on the ground and a 1 x 1 block of two on top of its right half. The
// hero's punch from the side destroys the bottom block (it flies apart),
// and the top block, left unsupported, shakes, falls one cell and lands on
// the ground.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demostacks {

constexpr const char* StackName = "demo_stack";
constexpr const char* BottomName = "stack_bottom";
constexpr const char* TopName = "stack_top";
constexpr const char* StackTemplatePath = "world/demo/actors/breakable_stack.act";
constexpr const char* BottomTemplatePath = "world/demo/actors/stack_bottom.act";
constexpr const char* TopTemplatePath = "world/demo/actors/stack_top.act";
constexpr f32 StackX = -5.6f;
constexpr f32 StackY = -1.f;
constexpr f32 StackZ = 0.02f;
constexpr f32 BoxSize = 1.f;
constexpr u32 GridWidth = 4;
constexpr u32 GridHeight = 3;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The stack's and the two elements' templates.
std::vector<File> files();
// The road's actors, in the first level.
void placeRoad(Scene& level);

// The end credits (demo_data --ending's credits level): a stack of 20 x 12
// cells of half a unit scrolling up a row a second, right of the hero's
// start there, and the credits actor writing its six lines into it, the
// first a two-column line whose left text begins right in front of him
// with the letter A; a logo over the stack and an end target.
constexpr const char* CreditsStackName = "credits_stack";
constexpr const char* CreditsName = "credits";
constexpr const char* CreditsLogoName = "credits_logo";
constexpr const char* CreditsTargetName = "credits_target";
constexpr const char* CreditsStackTemplatePath = "world/demo/actors/credits_stack.act";
constexpr const char* CreditsTemplatePath = "world/demo/actors/credits.act";
constexpr const char* CreditsLogoTemplatePath = "world/demo/actors/credits_logo.act";
constexpr const char* CreditsTargetTemplatePath = "world/demo/actors/credits_target.act";
// 8 x 8 cells of 8 x 8 texels: the two glyph sets of 32 the letters show.
constexpr const char* GlyphTexturePath = "world/demo/textures/credits_glyphs.tga";
constexpr u32 GlyphColumns = 8;
constexpr u32 GlyphRows = 8;
constexpr f32 CreditsHeroX = -34.f;
constexpr f32 CreditsStackX = CreditsHeroX + 0.42f;
constexpr f32 CreditsStackY = -1.75f;
constexpr f32 CreditsBoxSize = 0.5f;
constexpr u32 CreditsWidth = 20;
constexpr u32 CreditsHeight = 12;
constexpr f32 CreditsScrollSpeed = -1.f;
constexpr u32 CreditsLines = 6;

// The credits' templates and the glyphs' texture.
std::vector<File> creditsFiles();
std::vector<u8> glyphTextureBytes();
// The credits' actors, in the credits level.
void placeCredits(Scene& level);

} // namespace demostacks
} // namespace ZOK
