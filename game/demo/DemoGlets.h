#pragma once
// The demo's Glets: a row of ten on the road between the hero's start and
// the ledge, three on the ledge, a trigger Glet above the bounce pad (its
// red mode makes the pad's two Glets worth more), the level's score Glet
// and the Glet music actor. The configuration's reward Glet is the same
// Glet, so the creature's reward throws out real ones.
#include "core/string/String8.h"

namespace ZOK {

class World;

namespace demo {
constexpr const char* TriggerGletTemplatePath = "world/demo/actors/glet_trigger.act";
constexpr const char* ScoreGletTemplatePath = "world/demo/actors/score_glet.act";
constexpr const char* GletMusicTemplatePath = "world/demo/actors/glet_music.act";
constexpr const char* ScoreGletName = "score_glet";
constexpr const char* GletMusicName = "glet_music";
constexpr const char* TriggerGletName = "glet_trigger";
// The placed Glets' depth: a little in front of the ground, the ledge and
// the pad they stand over (friezes at 0 and 0.001), behind the walkers and
// the heroes that pass them (drawn 0.01 and 0.02 ahead). Primitives queued
// at one depth are ordered by their memory addresses, and for a world
// loaded in the background those depend on how the loading thread's
// allocations fell between the main thread's: at the friezes' own depth a
// Glet would be drawn over its ground in one run and hidden by it in the
// next. The step is larger than any address can add.
constexpr float GletZ = 0.0025f;
// The road's row: x from GletRowStartX, one unit apart, at the hero's height.
constexpr unsigned GletRowCount = 10;
constexpr float GletRowStartX = -4.f;
constexpr float GletRowY = -0.4f;
// On the ledge (its top at y -0.25): one before its checkpoint, two after.
constexpr unsigned GletLedgeCount = 3;
constexpr float GletLedgeX[GletLedgeCount] = {7.5f, 10.f, 11.f};
constexpr float GletLedgeY = 0.35f;
// Above the pad (x 14 to 16): the trigger Glet, then two Glets on the
// hero's bounce.
constexpr float TriggerGletX = 14.5f;
constexpr float TriggerGletY = -0.2f;
constexpr unsigned GletPadCount = 2;
constexpr float GletPadX[GletPadCount] = {15.85f, 16.55f};
constexpr float GletPadY[GletPadCount] = {1.75f, 3.f};
// Red mode lasts this long in the demo.
constexpr float RedModeDuration = 3.f;
} // namespace demo

// "glets p0 12 pending 1 flying 3" (and " red" while red mode lasts): the
// score player 0's HUD shows (arrived Glets), the Glets credited to it not
// arrived yet, and the copies in flight; "glets none" without a score Glet.
String8 demoGletsFrameText();
// The closing report's line: "glets: p0 score 27" for each active player.
String8 demoGletsReportText();
// Once a frame: each Glet of the world that was taken since is reported
// ("zok: glet glet_03 taken at -1.00 -0.40 by p0, worth 1", where it was
// placed, and the Glets it brings), and each that stands again after it
// was taken ("zok: glet glet_03 back at -1.00 -0.40", a checkpoint
// reload). Spawned reward Glets are reported under their own names.
void demoGletsStep(const World* world);

} // namespace ZOK
