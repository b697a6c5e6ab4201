#pragma once
// The demo's cut scene (demo_data --sequence): "seq_intro", a score of two
// seconds that a sequence launcher starts when the hero walks past
// checkpoint_00. It takes the players out of play, plays the lever's
// "open" pose on it frame by frame, and gives the players back.
#include <vector>

#include "core/math/Vec3d.h"
#include "core/types.h"

namespace ZOK {

class Scene;
class SequencePlayerComponent_Template;

namespace demosequence {

constexpr const char* IntroName = "seq_intro";
constexpr const char* IntroTemplatePath = "world/demo/actors/seq_intro.act";
constexpr const char* LauncherName = "seq_launcher";
constexpr const char* LauncherTemplatePath = "world/demo/actors/seq_launcher.act";
// Past checkpoint_00 (x -6), before the zone at x -3.
constexpr f32 LauncherX = -4.5f;
constexpr f32 IntroX = -4.f;
// The score's length: two seconds at 60 frames a second.
constexpr i32 IntroFrames = 120;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The score of seq_intro (the caller owns it).
SequencePlayerComponent_Template* introScore();
// The sequence's and the launcher's actor templates.
std::vector<File> files();
// The launcher past checkpoint_00 and the sequence beside it.
void placeActors(Scene& level);

} // namespace demosequence
} // namespace ZOK
