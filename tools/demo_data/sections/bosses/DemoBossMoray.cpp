// The moray's arena (demo_data --boss moray): right of the start a pool (a
// swim region) under the moray's three nodes, the moray itself, a snake of
// four walker parts (the second carries the weak point on its bone "B_Tobbo",
// the first fires missiles), three trigger zones the hero walks into, each
// starting the next fight step (its tween set shows the weak point, screams
// and fires), and the fight's end: the last step's stop trigger is
// map_end_moray, whose first link is the closing sequence. The hero punches
// the weak point from the pool's edge as the moray swims by; its hit ends
// the step, and he walks back left to the next step's zone, which lies
// behind the start (each zone further left than the one before, so none is
// crossed before the step ahead of it was fought), then to the edge again.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/file/Path.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundEvents.h"
#include "game/bosses/Bor_BossMorayAIComponent.h"
#include "game/bosses/Bor_BossMorayBodyPart.h"
#include "game/bosses/Bor_BossMorayNodeComponent.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"
#include "game/events/Bor_BossEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/TweenActions.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/bosses/DemoBossArenas.h"

namespace ZOK {
namespace demobosses {

// The arena's own names, apart from the other arenas' (one unity batch).
namespace moray {

constexpr const char* BossTemplatePath = "world/demo/boss_moray.act";
constexpr const char* PartTemplatePath = "world/demo/boss_moray_part.act";
constexpr const char* TobboTemplatePath = "world/demo/boss_moray_tobbo.act";
constexpr const char* MissileTemplatePath = "world/demo/boss_moray_missile.act";
constexpr const char* NodeTemplatePath = "world/demo/boss_moray_node.act";
// The weak point's death: a walk whose marker ends its dying, so the next
// step's "ShowTobbo" shows it again.
constexpr const char* TobboDeathFile = "boss_moray_tobbo_death.anm";
constexpr const char* TobboDeathPath = "world/demo/anim/boss_moray_tobbo_death.anm";

constexpr const char* BossName = "boss_moray";
constexpr const char* NodeNames[] = {"moray_node_01", "moray_node_02", "moray_node_03"};
constexpr const char* StepZoneNames[] = {"moray_step_01", "moray_step_02", "moray_step_03"};
constexpr const char* StepSets[] = {"moray_step_1", "moray_step_2", "moray_step_3"};
constexpr const char* MapEndName = "map_end_moray";
constexpr const char* ClosingName = "seq_moray_end";
constexpr const char* TobboBone = "B_Tobbo";
constexpr u32 Parts = 4;
constexpr u32 Steps = 3;
// The hero's faction: the weak point takes his punches only.
constexpr u32 HeroFaction = 1;

// The pool under the nodes, its surface just above the ground's.
constexpr f32 PoolFromX = 2.5f;
constexpr f32 PoolToX = 11.f;
constexpr f32 PoolSurfaceY = -0.5f;
constexpr f32 PoolBottomY = -6.f;
const Vec2d NodePoints[] = {Vec2d(2.f, 0.4f), Vec2d(3.5f, -1.5f), Vec2d(5.5f, 0.4f)};
// The first zone between the start (x -4) and the pool, the other two left
// of the start, the third left of the second.
constexpr f32 StepZoneX[] = {-2.f, -6.f, -9.f};
constexpr f32 MapEndX = 13.f;
constexpr f32 ExitX = 19.f;

Bor_BossMorayBodyPart_Template* part(u32 index) {
    auto* p = Bor_BossMorayBodyPart_Template::CreateNewObjectStatic();
    p->m_length = 1.f;
    p->m_actorRenderer.m_actorPath = Path(PartTemplatePath);
    p->m_actorRenderer.m_forwardPolyline = StringID(demowalker::FeetPolyline);
    p->m_actorRenderer.m_backPolyline = StringID(demowalker::FeetPolyline);
    if (index == 0)
        p->m_missilePath = Path(MissileTemplatePath);
    if (index == 1) {
        p->m_tobboPath = Path(TobboTemplatePath);
        p->m_tobboBones.push_back(StringID(TobboBone));
    }
    return p;
}

TweenInstructionEvent_Template* send(Event* event, f32 duration) {
    TweenInstructionEvent_Template* t = TweenInstructionEvent_Template::CreateNewObjectStatic();
    t->m_duration = duration;
    t->setEvent(event);
    return t;
}

EventGeneric* generic(const char* id) {
    EventGeneric* e = EventGeneric::CreateNewObjectStatic();
    e->m_id = StringID(id);
    return e;
}

// Each step's set, played once: the weak point shown, a scream and a
// missile.
TweenComponent_Template* steps() {
    TweenComponent_Template* t = TweenComponent_Template::CreateNewObjectStatic();
    t->m_startMode = TweenComponent_Template::StartMode_Wait;
    t->m_applyPosition = 0;
    t->m_applyAngle = 0;
    t->m_applyScale = 0;
    for (const char* name : StepSets) {
        t->m_sets.emplace_back();
        TweenComponent_Template::InstructionSet& set = t->m_sets.back();
        set.m_name = StringID(name);
        set.m_iterations = 1;
        // The weak point toggles on each "ShowTobbo": the previous step's
        // hit hid it, and its death's marker lets it be shown again.
        set.m_instructions.push_back(send(generic("ShowTobbo"), 0.5f));
        set.m_instructions.push_back(send(generic("Scream"), 0.5f));
        set.m_instructions.push_back(send(Bor_EventBossMorayFireMissile::CreateNewObjectStatic(), 0.5f));
    }
    return t;
}

std::vector<u8> bossBytes() {
    auto* t = Bor_BossMorayAIComponent_Template::CreateNewObjectStatic();
    for (u32 i = 0; i < Parts; ++i)
        t->m_parts.push_back(part(i));
    t->m_headPolyline = StringID(demowalker::FeetPolyline);
    t->m_acceleration = 8.f;
    t->m_forwardEventsToParts = 1;
    t->m_sequenceTargetSpeed = 1.f;
    t->m_shrinkDuration = 1.f;
    t->m_shrinkLength = 0.5f;
    t->m_retractDelay = 0.5f;
    t->m_retractBlend1 = 0.1f;
    t->m_retractBlend2 = 0.2f;
    t->m_retractEndThreshold = 0.2f;
    // One music a step, then the death's.
    for (const char* music : {"moray_music_1", "moray_music_2", "moray_music_3", "moray_music_death"}) {
        EventPlayMusic play;
        play.m_music = StringID(music).getId();
        t->m_musics.push_back(play);
    }
    return demorecords::templateBytes({demowalker::animTemplate(), t, steps()});
}

std::vector<u8> tobboBytes() {
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(1.2f));
    body->m_collisionFilter = 4;
    // Shown by each step's set, taken by one punch, it tells the boss; its
    // death's marker ends its dying, ready for the next step.
    auto* t = Bor_BossTobboAIComponent_Template::CreateNewObjectStatic();
    t->m_deathAnim = StringID("tobbo_death");
    t->m_faction = HeroFaction;
    t->m_multiHit = 1;
    t->m_hitCount = 1;
    t->m_heartCount = 0;
    t->m_notifyActivator = 1;
    t->m_stompable = 0;
    AnimLightComponent_Template* look = demowalker::animTemplate(demowalker::family::Frog);
    SubAnim_Template death;
    death.m_name = StringID("tobbo_death");
    death.m_trackPath = Path(TobboDeathFile);
    death.m_loop = 0;
    look->m_subAnimSet.m_subAnims.push_back(death);
    return demorecords::templateBytes({look, body, t});
}

std::vector<u8> nodeBytes() {
    auto* t = Bor_BossMorayNodeComponent_Template::CreateNewObjectStatic();
    t->m_event.m_targetSpeed = 4.f;
    t->m_event.m_acceleration = 8.f;
    return demorecords::templateBytes({LinkComponent_Template::CreateNewObjectStatic(), t});
}

std::vector<File> files() {
    return {{BossTemplatePath, bossBytes()},
            {PartTemplatePath, demorecords::templateBytes({demowalker::animTemplate(demowalker::family::Ground)})},
            {TobboTemplatePath, tobboBytes()},
            {TobboDeathPath, demowalker::markedWalkTrackBytes(Bor_BossTobboAIComponent::DiedMarker, 30.f)},
            {MissileTemplatePath, demorecords::templateBytes({demowalker::animTemplate(demowalker::family::Creature)})},
            {NodeTemplatePath, nodeBytes()}};
}

std::vector<const char*> dependencies() {
    return {BossTemplatePath, PartTemplatePath, TobboTemplatePath, MissileTemplatePath, NodeTemplatePath};
}

void place(Scene& level) {
    placePoolAndNodes(level, "moray_pool", PoolFromX, PoolToX, PoolBottomY, PoolSurfaceY, NodeTemplatePath, NodeNames,
                      NodePoints);
    Bor_BossMorayAIComponent* boss = Bor_BossMorayAIComponent::CreateNewObjectStatic();
    boss->setActivationMode(1);
    for (u32 i = 0; i < Steps; ++i) {
        Bor_BossMorayAIComponent::Sequence step;
        step.m_tweenSet = StringID(StepSets[i]);
        step.m_tobboBone = StringID(TobboBone);
        if (i + 1 == Steps)
            step.m_stopTrigger = ObjectPath(MapEndName);
        boss->getSequences().push_back(step);
    }
    demoplace::actor(level, BossName, BossTemplatePath, NodePoints[0],
                     {AnimLightComponent::CreateNewObjectStatic(), boss});
    // The first zone sets the moray off on its first node as well.
    for (u32 i = 0; i < Steps; ++i)
        placeTriggerZone(level, StepZoneNames[i], i == 0 ? NodeNames[0] : BossName, StepZoneX[i], GroundY + 2.f,
                         i == 0 ? BossName : nullptr);
    placeMapEnd(level, MapEndName, ClosingName, MapEndX);
}

std::string padScript() {
    static const PadLine Lines[] = {
        {0, "# The moray: the hero walks right through the first step's zone to the pool's edge."},
        {0, "0 stick 1 0"},
        {1500, "0 stick 0 0"},
        {1500,
         "# he punches the weak point as the moray swims by, walks back to the second step's zone and on to the edge"},
        {3600, "0 stick -1 0"},
        {5500, "0 stick 1 0"},
        {7200, "0 stick 0 0"},
        {7200, "# the second step's hit: back to the third step's zone and on to the edge"},
        {9600, "0 stick -1 0"},
        {12100, "0 stick 1 0"},
        {14700, "0 stick 0 0"},
        {14700, "# the last step's hit starts the death; the medal and the closing sequence end the level"},
        {19500, "0 stick 0 0"},
    };
    // The punches at the edge, a step's window each.
    static const u32 PunchWindows[][2] = {{1700, 3400}, {7400, 9400}, {14900, 17700}};
    std::vector<std::pair<u32, std::string>> timed;
    std::string out;
    for (const PadLine& l : Lines)
        timed.emplace_back(l.ms, l.what);
    for (const auto& window : PunchWindows)
        for (u32 ms = window[0]; ms < window[1]; ms += 400) {
            timed.emplace_back(ms, "0 buttons 0x0400");
            timed.emplace_back(ms + 100, "0 buttons 0");
        }
    std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [ms, what] : timed)
        out += what[0] == '#' ? what + "\n" : std::to_string(RoadStartMs + ms) + " " + what + "\n";
    return out;
}

} // namespace moray

const Arena& morayArena() {
    static const Arena arena = {"moray",       &moray::files, &moray::dependencies,
                                &moray::place, moray::ExitX,  &moray::padScript};
    return arena;
}

} // namespace demobosses
} // namespace ZOK
