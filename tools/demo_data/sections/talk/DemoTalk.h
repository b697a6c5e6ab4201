#pragma once
// Writes the talking characters of the second level (demo_level_2, the
// default road): Fizbo on the flat ground past the dance, a player box
// around him linked to him, his bubble (an auto-advancing balloon on the
// walker's look, whose looping track gives "MRK_Show_Text" and
// "MRK_Bounce_Finish") and the 3D text box each of his sentences gets.
// The hero walks through the box: Fizbo appears, says his two sentences
// and leaves once he is done and the hero has left the box.
// Past the stargate's trigger, the talking hat: a plank 6 wide half a unit
// over the ground on the walker's look, its bubble (not auto-advancing)
// above it. The hero jumps onto it, stops, hops once on it and walks on:
// its first landing opens the bubble, the second steps to the next of its
// two sentences.
#include <vector>

#include "core/types.h"

namespace ZOK {

class AnimationDependenciesMap;
struct AnimationDependencies;
class Localisation_Template;
class Scene;

namespace demotalk {

constexpr const char* FizboName = "fizbo";
constexpr const char* FizboBoxName = "fizbo_box";
constexpr const char* FizboTemplatePath = "world/demo/actors/talk_fizbo.act";
constexpr const char* FizboBoxTemplatePath = "world/demo/actors/talk_fizbo_box.act";
constexpr const char* BubbleTemplatePath = "world/demo/actors/talk_bubble_auto.act";
constexpr const char* TextTemplatePath = "world/demo/actors/talk_text.act";
constexpr const char* HatName = "hat";
constexpr const char* HatTemplatePath = "world/demo/actors/talk_hat.act";
constexpr const char* HatBubbleTemplatePath = "world/demo/actors/talk_bubble.act";
// The walk with the balloon's two markers, looping for the balloon and
// played once for Fizbo's appearance and his leaving.
constexpr const char* TalkTrackPath = "world/demo/anim/walker_talk.anm";
constexpr const char* TalkTrackFile = "walker_talk.anm";
constexpr f32 ShowTextFrame = 10.f;
constexpr f32 BounceFinishFrame = 20.f;
// Fizbo's lines (English).
constexpr u32 FizboLineIds[2] = {7301, 7302};
// Past the dance (x -6) and short of the perch (x 2), on the ground (y -1).
constexpr f32 FizboX = -2.f;
constexpr f32 FizboY = -0.5f;
constexpr f32 BoxX = -3.f;
constexpr f32 BoxHalfWidth = 1.5f;
constexpr f32 BoxHalfHeight = 3.f;
// The hat's lines (English), and its place on ground_stargate (y -1).
constexpr u32 HatLineIds[2] = {7303, 7304};
constexpr f32 HatX = 27.5f;
constexpr f32 HatY = -0.5f;
constexpr f32 HatHalfWidth = 3.f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The templates and the talk track, for the start-up bundle.
std::vector<File> files();
// The talk track's dependencies: the walker's (w).
void addDependencies(AnimationDependenciesMap& map, const AnimationDependencies& walker);
// Fizbo's lines in English.
void addTexts(Localisation_Template& texts);
// Fizbo and his box and, with the hat (not where demo_data --stones puts
// its activation stones), the hat; the templates' paths among the level's
// dependencies.
void placeActors(Scene& level, bool hat);

} // namespace demotalk
} // namespace ZOK
