#pragma once
// Writes the geyser and the teleport doors (demo_data --objects) on the
// level's last ground before the exit: a player box the hero walks through
// that sets off a geyser (a warning of 0.5 s, then an eruption of 0.9 s
// that launches its three prize bubbles one by one, a hint actor at its
// mouth while any remain), then a teleport pair: the entry door's box
// fires at the exit door beyond a wall, which puts the hero there at the
// height he came in at, facing on along the road.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demogeyser {

constexpr const char* GeyserTemplatePath = "world/demo/actors/geyser.act";
constexpr const char* GeyserTriggerTemplatePath = "world/demo/actors/geyser_trigger.act";
constexpr const char* GeyserHintTemplatePath = "world/demo/actors/geyser_hint.act";
constexpr const char* TeleportEntryTemplatePath = "world/demo/actors/teleport_entry.act";
constexpr const char* TeleportExitTemplatePath = "world/demo/actors/teleport_exit.act";
constexpr const char* GeyserName = "geyser";
constexpr const char* TeleportEntryName = "teleport_entry";
constexpr const char* TeleportExitName = "teleport_exit";
constexpr const char* TeleportWallName = "teleport_wall";
// Along the ground at y -1 before the bramble at x 76.
constexpr f32 GeyserTriggerX = 70.6f;
constexpr f32 GeyserX = 71.6f;
constexpr f32 TeleportEntryX = 72.6f;
constexpr f32 TeleportExitX = 74.f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};
std::vector<File> files();
// The trigger, the geyser with its links to its bubbles, the bubbles, the
// two doors and a mark under each.
void placeActors(Scene& level, const char* markConfig);
std::vector<const char*> dependencyPaths();

} // namespace demogeyser
} // namespace ZOK
