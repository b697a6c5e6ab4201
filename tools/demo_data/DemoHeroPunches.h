#pragma once
// The demo hero's punches, written by our animation writer: the hit
// polylines of its skeleton (a punch box ahead of the body, one of a single
// point and one of twelve for the front punch, the crush's impact and its
// two sides, the two edges of a permanent hit), the tracks its punch states
// play with their markers (the charge with a non-looping part and a loop,
// the front punch, the combo's two ground and seven air variants, the
// tornado, the crush's fall and impact, and the hurt states' tracks: the hit
// reaction, the crash, the death with its markers, the soul's death, the
// soul and the revive flight), the blend-tree nodes that choose
// among them, and the two targets on the road past the bounce pad: a hinged
// plank that swings when hit and a trigger that fires on a hit.
#include <string>
#include <vector>

#include "core/types.h"
#include "game/demo/DemoLevel.h"

namespace ZOK {

class AnimatedComponent_Template;
class CameraShakeConfig_Template;
class TemplateActorComponent;

namespace tools {
class SkeletonBuilder;
}

namespace demohero {

constexpr const char* ChargeTrackPath = "world/demo/anim/hero_charge.anm";
constexpr const char* ChargeLoopTrackPath = "world/demo/anim/hero_charge_loop.anm";
constexpr const char* ReleaseTrackPath = "world/demo/anim/hero_release.anm";
constexpr const char* TornadoTrackPath = "world/demo/anim/hero_tornado.anm";
constexpr const char* CrushFallTrackPath = "world/demo/anim/hero_crush_fall.anm";
constexpr const char* CrushImpactTrackPath = "world/demo/anim/hero_crush_impact.anm";
// The hurt states' tracks.
constexpr const char* HitReceiveTrackPath = "world/demo/anim/hero_hit_receive.anm";
constexpr const char* HitCrashTrackPath = "world/demo/anim/hero_hit_crash.anm";
constexpr const char* DeathTrackPath = "world/demo/anim/hero_death.anm";
constexpr const char* SoulDeathTrackPath = "world/demo/anim/hero_soul_death.anm";
constexpr const char* DeadSoulTrackPath = "world/demo/anim/hero_dead_soul.anm";
constexpr const char* ReviveTrackPath = "world/demo/anim/hero_revive.anm";
// The creatures that strike on the road with the hero's look
// (tools/demo_data/sections/attackers/DemoAttackersData.h): the boxer's looping jab with its
// hit polyline, and the spitter's looping spit.
constexpr const char* BoxerTrackPath = "world/demo/anim/boxer_punch.anm";
constexpr const char* BoxerTrackFile = "boxer_punch.anm";
// A guard over the hero's skeleton, its arm held ahead, whose hit window is
// open from its first frame on a polyline it does not have: a striker in
// it hits nothing but is on its guard (the bestiary's Murkel trap).
constexpr const char* GuardTrackPath = "world/demo/anim/guard.anm";
constexpr const char* GuardTrackFile = "guard.anm";
constexpr const char* SpitterTrackPath = "world/demo/anim/spitter_spit.anm";
constexpr const char* SpitterTrackFile = "spitter_spit.anm";
constexpr u32 ComboGroundVariants = 2;
constexpr u32 ComboAirVariants = 7;
// The front punch's hit polylines: its single point and its twelve.
constexpr const char* PolylinePunchPoint = "PL_PunchPoint";
constexpr const char* PolylinePunchWide = "PL_PunchWide";
constexpr const char* PolylinePunch = "PL_Punch";
// The charge's non-looping part: 75 frames (1.25 s).
constexpr u32 ChargeFrames = 75;

// The combo's tracks, ground variants first: their paths.
std::vector<std::string> comboTrackPaths();
// Every punch track with its bytes, in the order above.
std::vector<std::pair<std::string, std::vector<u8>>> punchTracks();
// The boxer's and the spitter's tracks (demo_data --attackers only), over
// the hero's skeleton.
std::vector<std::pair<std::string, std::vector<u8>>> attackerTracks();
// The polylines on the skeleton's body bone.
void addHitPolylines(tools::SkeletonBuilder& b, int bodyBone);
// The punch sub-animations and the three punch nodes of the hero's tree.
void addPunchAnims(AnimatedComponent_Template* anim);
// The hero's bytes of the release track alone (the fuzz seed's).
std::vector<u8> releaseTrackBytes();

} // namespace demohero

namespace demopunch {

constexpr const char* PlankName = demo::PunchPlankName;
constexpr const char* TriggerName = demo::PunchTriggerName;
constexpr const char* PlankTemplatePath = "world/demo/actors/plank_target.act";
constexpr const char* TriggerTemplatePath = "world/demo/actors/trigger_target.act";
constexpr const char* ShakeConfigPath = "config/camera_shakes.csc";
// On the road past the pad, where the hero stops.
constexpr f32 PlankX = 19.05f;
constexpr f32 TriggerX = 19.3f;

// The plank: the lever's look with a hinge on its post; the trigger: a
// phantom box that fires on a hit.
std::vector<TemplateActorComponent*> plankComponents(TemplateActorComponent* look);
std::vector<TemplateActorComponent*> triggerComponents(TemplateActorComponent* look);
// The punch levels' four shakes, stronger and longer with the level.
void addPunchShakes(CameraShakeConfig_Template& library);

} // namespace demopunch

} // namespace ZOK
