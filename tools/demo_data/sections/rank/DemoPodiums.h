#pragma once
// The look of the checkpoint with a presentation (demo_data --rank): a
// skeleton whose two arms reach out either side of the checkpoint, the rank
// bones at their ends (the first rank's on the right), the spawn polyline
// through the two rank bones and the checkpoint, and its standing track;
// the podiums stand at the rank bones with their players.
#include <vector>

#include "core/types.h"

namespace ZOK {

class AnimationDependenciesMap;
class AnimLightComponent_Template;

namespace demopodiums {

// The rank bones, by rank.
constexpr const char* RankBones[] = {"rank_1", "rank_2"};
// How far each rank bone stands from the checkpoint.
constexpr f32 ArmLength = 1.5f;
constexpr const char* SkeletonPath = "world/demo/anim/rank_stand.skl";
constexpr const char* TrackPath = "world/demo/anim/rank_stand.anm";

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The skeleton and the track, for the level's bundle.
std::vector<File> files();
// The checkpoint's look, playing its standing track.
AnimLightComponent_Template* lookTemplate();
// The track's skeleton and bank, for the animation dependencies' file.
void addDependencies(AnimationDependenciesMap& map);

} // namespace demopodiums
} // namespace ZOK
