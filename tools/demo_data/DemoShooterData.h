#pragma once
// Writes the shooter mode's actors for the demo's start-up bundle: the
// shooter hero (the shooter controller with its vacuum over the "vacuum"
// polyline of its animation, its mouth and swallow bones, its base shot),
// the base shot, and two vacuumable enemies (one stacked itself, one that
// spits the base shot from its spawn path). Their skeleton and track are
// the walker's figure with a mouth and a belly bone: the walker's patch bank
// draws them.
#include <vector>

#include "core/types.h"

namespace ZOK {

class AnimatedComponent_Template;
class Bor_ShooterControllerComponent_Template;

namespace demoshooter {

constexpr const char* HeroTemplatePath = "world/demo/shooter_hero.act";
constexpr const char* ShotTemplatePath = "world/demo/shooter_shot.act";
constexpr const char* EnemyTemplatePath = "world/demo/shooter_enemy.act";
constexpr const char* PodTemplatePath = "world/demo/shooter_pod.act";
constexpr const char* SkeletonPath = "world/demo/anim/shooter_hero.skl";
constexpr const char* TrackPath = "world/demo/anim/shooter_hero_fly.anm";
constexpr const char* TrackFile = "shooter_hero_fly.anm";
constexpr const char* FlyName = "fly";
constexpr const char* VacuumPolyline = "vacuum";
constexpr const char* MouthBone = "mouth";
constexpr const char* SwallowBone = "belly";
// The mouth bone stands this far ahead of the root; the vacuum's outline
// opens from it over VacuumLength, VacuumHalfWidth either side at its end.
constexpr f32 MouthAhead = 0.6f;
constexpr f32 VacuumLength = 3.f;
constexpr f32 VacuumHalfWidth = 1.f;
constexpr f32 BellyAhead = 0.1f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The shooter hero's template with that look (owned by the record written)
// in place of its own one-track look, its controller's template first
// handed to tune (null: as it is).
std::vector<u8> heroBytes(AnimatedComponent_Template* look,
                          void (*tune)(Bor_ShooterControllerComponent_Template& controller));

// The four templates, the skeleton and the track, in that order.
constexpr u32 TemplateCount = 4;
std::vector<File> files();

} // namespace demoshooter
} // namespace ZOK
