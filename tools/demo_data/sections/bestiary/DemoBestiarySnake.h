#pragma once
// The bestiary's snakes: bestiary_snake, a head dragging four actor parts
// (walkers, health 2 each; only the tail takes hits, each part its own
// once it is the tail) round a triangle of nodes snake_node_01..03 low
// over the hero's way; and bestiary_snake_sprites, six
// sprite parts of the walker texture looping a square of nodes behind the
// road. A trigger at the section's start sets each off on its first node.
// The hero stops before the triangle's falling edge and punches the tail
// twice as it passes down in front of him: it dies and flies off; the rest
// go on.
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace snake {

constexpr const char* SnakeTemplatePath = "world/demo/actors/bestiary_snake.act";
constexpr const char* SpriteSnakeTemplatePath = "world/demo/actors/bestiary_snake_sprites.act";
constexpr const char* PartTemplatePath = "world/demo/actors/bestiary_snake_part.act";
constexpr const char* NodeTemplatePath = "world/demo/actors/bestiary_snake_node.act";
constexpr const char* StartTemplatePath = "world/demo/actors/bestiary_snake_start.act";
constexpr const char* SnakeName = "bestiary_snake";
constexpr const char* SpriteSnakeName = "bestiary_snake_sprites";
constexpr u32 ActorParts = 4;
constexpr u32 SpriteParts = 6;
constexpr i32 PartHealth = 2;
// From the section's start: the triangle's first edge falls steeply from
// its top node to its low node just over the road, right in front of the
// hero where he stands (the punch takes no edge that runs along it, so the
// body crosses his punch upright); the lower edge runs from the low node
// up to the right, and the third edge back to the top.
constexpr f32 Width = 14.f;
constexpr f32 TriangleTopX = 5.5f;
constexpr f32 TriangleTopY = 3.5f;
constexpr f32 TriangleLowX = 5.7f;
constexpr f32 TriangleLowY = -1.2f;
constexpr f32 TriangleRightX = 12.f;
constexpr f32 TriangleRightY = 1.5f;
constexpr f32 SquareLeftX = 3.f;
constexpr f32 SquareRightX = 11.f;
constexpr f32 SquareLowY = 2.f;
constexpr f32 SquareHighY = 7.f;
constexpr f32 SquareZ = -3.f;
constexpr f32 SnakeSpeed = 2.f;
// Where the hero stands, before the falling edge.
constexpr f32 HeroStopX = 4.6f;
// Each punch takes one of a part's two hit points.
constexpr u32 PartDamage = 1;

Section section();

} // namespace snake
} // namespace demobestiary
} // namespace ZOK
