#pragma once
// The demo's cut scene (demo_data --sequence): "seq_intro", a score that a
// sequence launcher starts when the hero walks past checkpoint_00. It takes
// the players out of play and plays the lever's "open" pose on it frame by
// frame; it shows a sign at the ledge, plays its jingle, shows a banner
// line; the camera pans to the ledge, where the score triggers the
// lantern's swing and waits for it to end (the lantern's tween tells the
// sequence), and pans back to the hero; the pan back is a skip span (the pad
// script presses A in it, but with --no-skip); then it gives the players
// and the camera back.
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
// The score's length in frames (60 a second), the wait aside.
constexpr i32 IntroFrames = 200;
// The lever's pose: its first two seconds.
constexpr i32 LeverFrames = 120;
// The camera: to the ledge in the first second, held there, the lantern
// triggered at frame 70, the wait at 90; back to the hero by 150 (the skip
// span [100, 150) lands there), given back at 180.
constexpr i32 PanOutFrames = 60;
constexpr i32 LanternTriggerFrame = 70;
constexpr i32 WaitFrame = 90;
constexpr i32 SkipStartFrame = 100;
constexpr i32 PanBackEndFrame = 150;
constexpr i32 CameraEndFrame = 180;
// The camera's place at the hero and at the ledge, from the sequence actor.
constexpr f32 CameraDepth = 13.f;
constexpr f32 CameraHeroX = 0.f, CameraHeroY = 2.f;
constexpr f32 CameraLedgeX = 13.f, CameraLedgeY = 3.5f;
// The sign shown at the ledge for the score's length, from the sequence.
constexpr const char* SignName = "seq_sign";
constexpr const char* SignTemplatePath = "world/demo/actors/seq_sign.act";
constexpr f32 SignOffsetX = 12.5f, SignOffsetY = 1.f;
// The jingle the sequence actor plays, and the banner's line.
constexpr const char* JingleName = "jingle";
constexpr const char* JingleSoundPath = "sound/jingle.wav";
constexpr u32 BannerLineId = 4001;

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
