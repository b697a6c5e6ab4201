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

} // namespace demostacks
} // namespace ZOK
