#include "tools/demo_data/DemoHeroHang.h"

#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/InputCriterias.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "game/player/states/Bor_PCStateCaughtInPipe.h"
#include "game/player/states/Bor_PCStateExitLevel.h"
#include "tools/demo_data/DemoHeroAnimation.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demohero {

namespace {

constexpr f32 HangPi = 3.14159f;
// The arm down at the side and raised over the head, from its rest.
constexpr f32 ArmDown = 0.f;
constexpr f32 ArmRaised = 2.9f;
// The body laid forward (the swim), from upright.
constexpr f32 BodyForward = -1.5f;

AnimTrackBonePAS hangKey(u16 frame, f32 radians) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_angle = i16(radians / HangPi * 32768.f);
    k.m_scaleX = k.m_scaleY = 16384;
    return k;
}

AnimGameplayEvent* hangMarker(StringID name) {
    AnimGameplayEvent* e = new AnimGameplayEvent();
    e->m_name = name;
    return e;
}

// A track of the hero's skeleton: the arm from one angle to another over
// the first frames, the legs swinging against each other by legSwing (0
// for still), over last + 1 frames, with an optional marker; the whole
// figure turned by rootAngle.
std::vector<u8> armTrack(f32 armFrom, f32 armTo, u16 armAt, u16 last, f32 legSwing, StringID markerName = StringID(),
                         f32 markerAt = 0.f, f32 rootAngle = 0.f) {
    tools::TrackBuilder b;
    heroTrack(b);
    const u16 half = u16(last / 2);
    b.bone({hangKey(0, rootAngle)}); // root
    b.bone({hangKey(0, 0.f)});       // body
    b.bone({hangKey(0, 0.f)});       // head
    b.bone({hangKey(0, armFrom), hangKey(armAt, armTo), hangKey(last, armTo)});
    b.bone({hangKey(0, 0.1f + legSwing), hangKey(half, 0.1f - legSwing), hangKey(last, 0.1f + legSwing)});    // leg_l
    b.bone({hangKey(0, -0.1f - legSwing), hangKey(half, -0.1f + legSwing), hangKey(last, -0.1f - legSwing)}); // leg_r
    if (markerName.isValid())
        b.event(markerAt, hangMarker(markerName));
    b.track().m_lastFrame = f32(last);
    return b.write();
}

struct HangAnim {
    const char* action; // the state's action (null: by value)
    u32 actionValue;
    const char* sub;
    const char* file;
    i32 loop;
};

const HangAnim HangAnims[] = {
    {"Hang", 0, "hang", "hero_hang.anm", 1},
    {"HangToIdle", 0, "hang_to_idle", "hero_hang_to_idle.anm", 0},
    {"IdleToHang", 0, "idle_to_hang", "hero_idle_to_hang.anm", 0},
    {"HangToJump", 0, "hang_to_jump", "hero_hang_to_jump.anm", 0},
    {nullptr, Bor_PlayerInputIds::ActionHangToStanding, "hang_to_standing", "hero_hang_to_standing.anm", 0},
    {"Climb", 0, "climb", "hero_climb.anm", 1},
    {"CoopHangClimb", 0, "coop_hang_climb", "hero_coop_hang_climb.anm", 0},
    {Bor_PlayerInputIds::AnimSwim, 0, "swim", "hero_swim.anm", 1},
    {Bor_PlayerInputIds::AnimSwing, 0, "swing", "hero_swing.anm", 1},
};

} // namespace

void addSnapBone(tools::SkeletonBuilder& b, int arm) {
    const i32 snap = b.bone(SnapBone, arm);
    b.rest(snap).m_length = 0.001f;
    // Across the arm: with the arm raised in a hang the bone runs along the
    // hold, the frame a partner hanging on the hand takes.
    b.rest(snap).m_angleLocal = -1.5707964f;
}

std::vector<std::pair<std::string, std::vector<u8>>> hangTracks() {
    using namespace Bor_PlayerInputIds;
    const StringID canExit(MarkerHangCanExit);
    const std::string folder(AnimFolder);
    std::vector<std::pair<std::string, std::vector<u8>>> tracks;
    // The hang: arms up, legs swaying a little; it may be left at once.
    tracks.push_back({folder + HangAnims[0].file, armTrack(ArmRaised, ArmRaised, 1, 59, 0.12f, canExit, 1.f)});
    // The climb up: the arm comes down while the hand stays at the corner,
    // lifting the body over the ledge; it may be left half way.
    tracks.push_back({folder + HangAnims[1].file, armTrack(ArmRaised, ArmDown, 12, 19, 0.f, canExit, 12.f)});
    // The drop into a hang: the arm goes up, the body sinks below the hand.
    tracks.push_back({folder + HangAnims[2].file,
                      armTrack(ArmDown, ArmRaised, 8, 14, 0.f, StringID(MarkerIdleToHangJumpAllowed), 8.f)});
    tracks.push_back({folder + HangAnims[3].file, armTrack(ArmRaised, ArmRaised, 1, 5, 0.f)});
    tracks.push_back({folder + HangAnims[4].file, armTrack(ArmRaised, ArmDown, 8, 13, 0.f, canExit, 8.f)});
    // The climb: arms up, legs kicking.
    tracks.push_back({folder + HangAnims[5].file, armTrack(ArmRaised, ArmRaised, 1, 29, 0.35f)});
    tracks.push_back({folder + HangAnims[6].file, armTrack(ArmRaised, ArmDown, 14, 19, 0.f)});
    // The swim: the body laid forward, the arm reaching ahead past the head,
    // the legs kicking; the swing: the hand up on the swing, the legs
    // trailing a little.
    tracks.push_back(
        {folder + HangAnims[7].file, armTrack(ArmRaised, ArmRaised, 1, 23, 0.45f, StringID(), 0.f, BodyForward)});
    tracks.push_back({folder + HangAnims[8].file, armTrack(ArmRaised, ArmRaised, 1, 59, 0.08f)});
    return tracks;
}

void addHangAnims(AnimatedComponent_Template* anim) {
    for (const HangAnim& a : HangAnims) {
        SubAnim_Template sub;
        sub.m_name = StringID(a.sub);
        sub.m_trackPath = Path(a.file);
        sub.m_loop = a.loop;
        anim->m_subAnimSet.m_subAnims.push_back(sub);
        AnimTreeNodePlayAnim_Template* node = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
        node->m_name = a.action ? StringID(a.action) : StringID(a.actionValue);
        node->m_animationName = StringID(a.sub);
        anim->m_tree.m_nodes.push_back(node);
    }
}

namespace {

constexpr const char* StartLevelSub = "start_level";
constexpr const char* StartLevelFile = "hero_start_level.anm";

} // namespace

std::vector<std::pair<std::string, std::vector<u8>>> startLevelTracks() {
    using namespace Bor_PlayerInputIds;
    tools::TrackBuilder b;
    heroTrack(b);
    constexpr u16 Last = 29;
    b.bone({hangKey(0, 0.f)});                                                       // root
    b.bone({hangKey(0, 0.35f), hangKey(12, 0.f), hangKey(Last, 0.f)});               // body: bent, then upright
    b.bone({hangKey(0, 0.f)});                                                       // head
    b.bone({hangKey(0, ArmRaised), hangKey(14, ArmRaised), hangKey(Last, ArmDown)}); // arm: up, then down
    b.bone({hangKey(0, 0.6f), hangKey(12, 0.1f), hangKey(Last, 0.1f)});              // leg_l: crouched
    b.bone({hangKey(0, -0.6f), hangKey(12, -0.1f), hangKey(Last, -0.1f)});           // leg_r
    b.event(4.f, hangMarker(StringID(MarkerStartLevelInterruptible)));
    b.event(28.f, hangMarker(StringID(MarkerStartLevelEnd)));
    b.track().m_lastFrame = f32(Last);
    std::vector<std::pair<std::string, std::vector<u8>>> tracks;
    tracks.push_back({std::string(AnimFolder) + StartLevelFile, b.write()});
    return tracks;
}

void addStartLevelAnim(AnimatedComponent_Template* anim) {
    SubAnim_Template sub;
    sub.m_name = StringID(StartLevelSub);
    sub.m_trackPath = Path(StartLevelFile);
    sub.m_loop = 0;
    anim->m_subAnimSet.m_subAnims.push_back(sub);
    AnimTreeNodePlayAnim_Template* node = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
    node->m_name = StringID(Bor_PlayerInputIds::ActionStartLevel);
    node->m_animationName = StringID(StartLevelSub);
    anim->m_tree.m_nodes.push_back(node);
}

} // namespace demohero
} // namespace ZOK

namespace ZOK {
namespace demohero {

namespace {

struct ScriptedAnim {
    u32 action; // the state's action, by value
    const char* sub;
    const char* file;
    i32 loop;
};

// The level exit (both arms up, its end marker early), the lock (the arms
// reaching up to the partner) and the travel in a pipe (curled up).
const ScriptedAnim ScriptedAnims[] = {
    {StateExitLevel::ActionExitLevel, "exit_level", "hero_exit_level.anm", 0},
    {0, "lock", "hero_lock.anm", 1},
    {StateCaughtInPipe::ActionInPipe, "in_pipe", "hero_in_pipe.anm", 1},
};

StringID scriptedAction(const ScriptedAnim& a) { return a.action ? StringID(a.action) : StringID("Lock"); }

// The laying down: a support carrying partners bends forward and crouches,
// his arm coming down from over his head, over 30 frames, and stays down
// at the end (it does not loop: its end lets the partners go).
constexpr const char* LayDownSub = "lay_down";
constexpr const char* LayDownFile = "hero_lay_down.anm";

std::vector<u8> layDownTrackBytes() {
    tools::TrackBuilder b;
    heroTrack(b);
    constexpr u16 Last = 29;
    b.bone({hangKey(0, 0.f)});                                                     // root
    b.bone({hangKey(0, 0.f), hangKey(18, 0.5f), hangKey(Last, 0.5f)});             // body: bent forward
    b.bone({hangKey(0, 0.f)});                                                     // head
    b.bone({hangKey(0, ArmRaised), hangKey(16, ArmDown), hangKey(Last, ArmDown)}); // arm: down from over the head
    b.bone({hangKey(0, 0.1f), hangKey(18, 0.6f), hangKey(Last, 0.6f)});            // leg_l: crouched
    b.bone({hangKey(0, -0.1f), hangKey(18, -0.6f), hangKey(Last, -0.6f)});         // leg_r
    b.track().m_lastFrame = f32(Last);
    return b.write();
}

} // namespace

std::vector<std::pair<std::string, std::vector<u8>>> scriptedTracks() {
    const std::string folder(AnimFolder);
    std::vector<std::pair<std::string, std::vector<u8>>> tracks;
    tracks.push_back({folder + ScriptedAnims[0].file,
                      armTrack(ArmDown, ArmRaised, 6, 23, 0.f, StringID(StateExitLevel::MarkerExitLevelEnd), 8.f)});
    tracks.push_back({folder + ScriptedAnims[1].file, armTrack(ArmRaised, 2.4f, 10, 19, 0.05f)});
    tracks.push_back({folder + ScriptedAnims[2].file, armTrack(ArmDown, 1.2f, 4, 15, 0.6f, StringID(), 0.f, 0.8f)});
    tracks.push_back({folder + LayDownFile, layDownTrackBytes()});
    return tracks;
}

void addScriptedAnims(AnimatedComponent_Template* anim) {
    for (const ScriptedAnim& a : ScriptedAnims) {
        SubAnim_Template sub;
        sub.m_name = StringID(a.sub);
        sub.m_trackPath = Path(a.file);
        sub.m_loop = a.loop;
        anim->m_subAnimSet.m_subAnims.push_back(sub);
        AnimTreeNodePlayAnim_Template* node = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
        node->m_name = scriptedAction(a);
        node->m_animationName = StringID(a.sub);
        anim->m_tree.m_nodes.push_back(node);
    }
    SubAnim_Template lay;
    lay.m_name = StringID(LayDownSub);
    lay.m_trackPath = Path(LayDownFile);
    lay.m_loop = 0;
    anim->m_subAnimSet.m_subAnims.push_back(lay);
}

BlendTreeNodeTemplate<AnimTreeResult>* idleWithLayDown(BlendTreeNodeTemplate<AnimTreeResult>* idle) {
    typedef BlendTreeNodeChooseBranch_Template<AnimTreeResult> Choose;
    Choose* choose = Choose::CreateNewObjectStatic();
    choose->m_name = idle->m_name;
    idle->m_name = StringID();
    AnimTreeNodePlayAnim_Template* lay = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
    lay->m_animationName = StringID(LayDownSub);
    choose->m_children.push_back(lay);
    choose->m_children.push_back(idle);
    // The idle state's laying-down slot at 1 plays the laying down; any
    // other value the idle's own blend.
    Choose::BlendLeaf laying;
    CriteriaDesc c;
    c.m_inputName = StringID(Bor_PlayerInputIds::AnimInputNames[Bor_PlayerInputIds::IdleSlot_LayingDown]);
    c.m_operator = StringID(Criteria::OperatorIds[Criteria::Code_Equal]);
    c.m_value = 1.f;
    laying.m_criteria.push_back(c);
    choose->m_leaves.push_back(laying);
    choose->m_leaves.push_back(Choose::BlendLeaf());
    return choose;
}

} // namespace demohero
} // namespace ZOK
