#pragma once
// The demo hero's hanging and climbing, written by our animation writer: the
// snap bone at the tip of its arm (the hand the magic box pins to a hold),
// the tracks the hang and climb states play with their markers (the hang,
// the climb up onto a ledge, the drop into a hang, the blend into the jump,
// the step onto a floor, the climb along a liana, the climb past a
// partner), and the blend-tree nodes that name them by the states'
// actions.
#include <string>
#include <utility>
#include <vector>

#include "core/types.h"

namespace ZOK {

class AnimatedComponent_Template;
class AnimTreeResult;
template <class R>
class BlendTreeNodeTemplate;

namespace tools {
class SkeletonBuilder;
}

namespace demohero {

// The hand bone the magic box pins and the partner's snap query answers.
constexpr const char* SnapBone = "b_snapon";

// The snap bone, a point at the arm's tip (after every other bone: the
// tracks key the bones before it and leave it at rest).
void addSnapBone(tools::SkeletonBuilder& b, int arm);
// The hang and climb tracks, and the swim's and the swing's, by path.
std::vector<std::pair<std::string, std::vector<u8>>> hangTracks();
// Their sub-animations and the tree nodes of the seven hang and climb actions
// and of the swim and the swing.
void addHangAnims(AnimatedComponent_Template* anim);
// The level-start appearance: the hero stretches up from a crouch and
// lowers his arm; input may cut it short from its interruptible marker
// (frame 4), its end marker (frame 28) ends it. The track by path, and its
// sub-animation and tree node under the start-level action.
std::vector<std::pair<std::string, std::vector<u8>>> startLevelTracks();
void addStartLevelAnim(AnimatedComponent_Template* anim);
// The scripted states' animations: the level exit (its end marker at frame
// 8 of 24), the lock and the travel in a pipe. The tracks by path, and their
// sub-animations and tree nodes under the states' actions; with them the
// laying down of a support carrying partners (its track and sub-animation:
// idleWithLayDown chooses it).
std::vector<std::pair<std::string, std::vector<u8>>> scriptedTracks();
void addScriptedAnims(AnimatedComponent_Template* anim);
// The idle state's node: the laying down while the idle state's
// laying-down slot is 1, else the given node (which gives up its name to
// the new one).
BlendTreeNodeTemplate<AnimTreeResult>* idleWithLayDown(BlendTreeNodeTemplate<AnimTreeResult>* idle);

} // namespace demohero
} // namespace ZOK
