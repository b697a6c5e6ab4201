#pragma once
// Writes the demo's brambles and the checkpoints' sub-anchors: the bramble
// template (a stim circle of the creatures' side, punch type 0 at hit
// level 0, drawn as a dark red diamond of the ground's texture), the
// brambles placed on the first level (demo::BrambleWalkersName always,
// demo::BrambleExitName with demo_data --objects), and the sub-anchor
// component the checkpoint template carries, with checkpoint_00's override.
#include <vector>

#include "core/types.h"

namespace ZOK {

class ActorComponent;
class Scene;
class TemplateActorComponent;

namespace demobramble {

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The bramble's template, for the start-up bundle.
std::vector<File> files();
// The brambles, on the first level: the walkers' one (left of the start,
// where only the water road takes the hero) and, asked, the exit's.
void placeActors(Scene& level, bool walkersBramble, bool exitBramble);
// The checkpoints' anchors: "spawn" half a unit above the checkpoint,
// within a unit of it, and "hint" two units above, within two units to
// either side.
TemplateActorComponent* checkpointAnchors();
// checkpoint_00's override: its hint five units to the right, beyond the
// bounds (it resolves onto their right edge).
ActorComponent* checkpointAnchorOverride();

} // namespace demobramble
} // namespace ZOK
