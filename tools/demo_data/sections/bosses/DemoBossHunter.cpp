// The hunter's arena (demo_data --boss hunter): two hunter holes beside the
// road in, then the hunter boss's three nodes: slot 1 standing on the
// ground, slot 2 hanging under a ledge, slot 0 back on the ground. The boss
// (health 100, 40 a node, 25 a punch) and the holes fire seeds like the
// attackers' spitter's, of the hunters' faction: the hero walks through
// them unharmed. Past the last node the trigger zone the hero walks into sends its
// trigger to map_end_hunter, whose first link is the closing sequence.
#include <string>

#include "core/math/MathConstants.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIBasicBulletAction.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIHunterLaunchBulletAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/bosses/Bor_HunterBossAIComponent.h"
#include "game/bosses/Bor_HunterBossNodeComponent.h"
#include "game/bosses/Bor_HunterHoleAIComponent.h"
#include "game/demo/DemoAttackers.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoLevel.h"
#include "game/shooter/Bor_AIHunterAttackBehavior.h"
#include "gameplay/ai/AIDeathBehavior.h"
#include "gameplay/ai/AIDestroyAction.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/ai/AIPlayActionsBehavior.h"
#include "gameplay/ai/AISimplePlayAnimBehavior.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoHeroAnimation.h"
#include "tools/demo_data/DemoHeroPunches.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/bosses/DemoBossArenas.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace demobosses {

// The arena's own names, apart from the other arenas' (one unity batch).
namespace hunter {

constexpr const char* BossTemplatePath = "world/demo/actors/hunter_boss.act";
constexpr const char* NodeTemplatePath = "world/demo/actors/hunter_node.act";
constexpr const char* HoleTemplatePath = "world/demo/actors/hunter_hole.act";
constexpr const char* MapEndName = "map_end_hunter";
constexpr const char* ClosingName = "seq_hunter_end";
constexpr const char* EndTriggerName = "hunter_end_trigger";
constexpr const char* LedgeName = "hunter_ledge";
// The key that ties the actions to the animation set: look() registers a track under it, and
// guard() and the boss's hit reaction ask for it by the same name.
constexpr const char* GuardAnim = "hunter_guard";
constexpr const char* ShootAnim = "hunter_shoot";
// The hunters' faction of the boss level: the hero's enemies, whose
// missiles do him no harm.
constexpr u32 HunterFaction = 2;
constexpr const char* MissileTemplatePath = "world/demo/actors/hunter_missile.act";

// Two entries, matched by the loop bound and the two actor names in place(); a third hole needs
// all three changed.
constexpr f32 HoleX[] = {1.f, 4.5f};
constexpr f32 Slot1X = 11.f;
constexpr f32 Slot2X = 17.f;
constexpr f32 LedgeY = GroundY + 3.2f;
// 0.6 is the radius of the boss's phantom, so hanging at GroundY + 2.6 its circle just touches the
// ledge line from below. A body centred 0.5 above the ground is then 2.1 lower. Taken as a
// straight line, the too-close radius of 2.3 leaves it about 0.9 to either side, so raising the
// ledge narrows or closes that window.
constexpr f32 HangY = LedgeY - 0.6f;
constexpr f32 Slot0X = 23.f;
constexpr f32 EndTriggerX = 28.f;
constexpr f32 MapEndX = 32.f;

// Shared by the hole and the boss, each call building a new template. The tracks are the hero's
// own, given as bare file names under m_animPath.
AnimLightComponent_Template* look() {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demohero::AnimFolder);
    struct Anim {
        const char* name;
        const char* file;
        i32 loop;
    };
    // The guard loops because the actions hold it for as long as they last; the shot plays once,
    // in step with m_loop = 0 on the launch action in attack().
    const Anim anims[] = {{GuardAnim, demohero::GuardTrackFile, 1}, {ShootAnim, demohero::SpitterTrackFile, 0}};
    for (const Anim& anim : anims) {
        SubAnim_Template sub;
        sub.m_name = StringID(anim.name);
        sub.m_trackPath = Path(anim.file);
        sub.m_loop = anim.loop;
        t->m_subAnimSet.m_subAnims.push_back(sub);
    }
    // Has to be one of the names registered in the loop above.
    t->m_defaultAnim = StringID(GuardAnim);
    t->m_defaultColor = Color(0.35f, 0.5f, 0.3f, 1.f);
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

AIIdleAction_Template* guard(f32 seconds = 0.f) {
    AIIdleAction_Template* t = AIIdleAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(GuardAnim);
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

// The name given is the behaviour's, not an animation's: "idle" and "close_range" both show the
// guard loop.
AISimplePlayAnimBehavior_Template* standing(const char* name) {
    AISimplePlayAnimBehavior_Template* b = AISimplePlayAnimBehavior_Template::CreateNewObjectStatic();
    b->setName(StringID(name));
    b->m_action = guard();
    return b;
}

// A hunter attack firing the attackers' seeds.
Bor_AIHunterAttackBehavior_Template* attack(const char* name, f32 radius, u32 shots) {
    // The callers pass the same radius here as they set for detection on the AI component (2.5 for
    // a hole, 6 for the boss). Change the two together, or the range that notices the hero and the
    // range that fires at him drift apart.
    Bor_AIHunterAttackBehavior_Template* a = Bor_AIHunterAttackBehavior_Template::CreateNewObjectStatic();
    a->setName(StringID(name));
    a->m_idleAction = guard();
    a->m_aimAction = guard();
    Bor_AIHunterLaunchBulletAction_Template* shot = Bor_AIHunterLaunchBulletAction_Template::CreateNewObjectStatic();
    shot->m_animName = StringID(ShootAnim);
    shot->m_loop = 0;
    // Names the template written by missileBytes(); files() and dependencies() have to list it as
    // well for the shot to have something to spawn.
    shot->m_bulletPath = Path(MissileTemplatePath);
    a->m_shotAction = shot;
    a->m_shotsPerBurst = shots;
    a->m_victimRadius = radius;
    // Steeply up ahead (60 to 80 degrees from the facing): the seeds arc
    // over the hero's head.
    a->m_aimRangeMin = Angle(true, 60.f);
    a->m_aimRangeMax = Angle(true, 80.f);
    a->m_missileLimit = 2;
    return a;
}

// The seed: it flies 6 units a second for 5 s (or until the ground's
// geometry stops it), then goes.
std::vector<u8> missileBytes() {
    TextureGraphicComponent_Template* look = TextureGraphicComponent_Template::CreateNewObjectStatic();
    look->m_texture = Path(demo::LampTexturePath);
    look->m_spinZ = 8.f;
    Bor_AIBasicBulletAction_Template* fly = Bor_AIBasicBulletAction_Template::CreateNewObjectStatic();
    // With the life time below, a seed that meets nothing covers at most 6 x 5 = 30 units.
    fly->m_bullet.m_velocity = Vec2d(6.f, 0.f);
    fly->m_bullet.m_lifeTime = 5.f;
    fly->m_bullet.m_shape = new PhysShapeCircle(0.25f);
    // Shots leave at 60 to 80 degrees and may climb out of view; with this at 0, leaving the
    // screen is not what ends a seed.
    fly->m_bullet.m_destroyOffScreen = 0;
    // The bullet's faction field is signed, hence the cast. The same faction goes on the seed's AI
    // component below, and the two have to agree.
    fly->m_bullet.m_faction = i32(HunterFaction);
    AIPlayActionsBehavior_Template* life = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    life->setName(StringID("fly"));
    // The order matters: the flight runs first, and the destroy action that follows removes the
    // actor once the flight has ended. Swapped, the seed would go before it flew.
    life->addAction(fly);
    life->addAction(AIDestroyAction_Template::CreateNewObjectStatic());
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = HunterFaction;
    mind->m_behavior = life;
    return demorecords::templateBytes({look, mind});
}

std::vector<u8> holeBytes() {
    Bor_HunterHoleAIComponent_Template* mind = Bor_HunterHoleAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = HunterFaction;
    // The holes stand 3.5 apart, so their ranges overlap: along the road the first covers -1.5 to
    // 3.5 and the second 2 to 7, and between 2 and 3.5 both notice the hero.
    mind->m_detectionRadius = 2.5f;
    mind->m_idle = standing("idle");
    mind->m_attack = attack("attack", 2.5f, 1);
    return demorecords::templateBytes({look(), mind});
}

std::vector<u8> bossBytes() {
    // Uses the writer directly, not templateBytes() as the other templates do, because the update
    // type is set on it as well.
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    StickToPolylinePhysComponent_Template* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    // Equal to the 0.5 by which place() lifts the ground nodes above GroundY, so the boss's circle
    // rests on the ground there.
    mover->m_radius = 0.5f;
    tpl.add(mover);
    tpl.add(look());
    PhantomComponent_Template* phantom = PhantomComponent_Template::CreateNewObjectStatic();
    phantom->setShape(new PhysShapeCircle(0.6f));
    phantom->m_collisionFilter = 4;
    tpl.add(phantom);
    // The boss carries a node component too: place() fills the child list of its instance with the
    // three nodes, which is how the boss finds them.
    tpl.add(Bor_HunterBossNodeComponent_Template::CreateNewObjectStatic());
    Bor_HunterBossAIComponent_Template* mind = Bor_HunterBossAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = HunterFaction;
    // Health, damage and m_damagePerNode work together. A punch's combo lands two hits of 25: at
    // slot 1 that takes 50, past the 40 allowed per node, so the boss leaves with 50. The same
    // combo at slot 0 takes it to 0. Changing one of these numbers upsets the timing in
    // padScript().
    mind->m_health = 100;
    // Cleared first so that the four entries below are the whole table and not additions to
    // default ones; being equal, they make each of those hit levels cost 25.
    mind->m_damageLevels.clear();
    for (int i = 0; i < 4; ++i)
        mind->m_damageLevels.push_back(25);
    mind->m_idle = standing("idle");
    mind->m_attack = attack("attack", 6.f, 3);
    // A behaviour of its own for the nodes marked hanging, with the same range and burst as the
    // standing one.
    mind->m_hangingAttack = attack("hanging_attack", 6.f, 3);
    Bor_AIReceiveHitBehavior_Template* hits = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
    hits->setName(StringID("receive_hit"));
    hits->m_reactionTime = 0.3f;
    Bor_AIGround_ReceiveNormalHitAction_Template* shove =
        Bor_AIGround_ReceiveNormalHitAction_Template::CreateNewObjectStatic();
    shove->m_hitForce = 5.f;
    // The reaction plays the guard animation, which loops and so has no end to wait for; the timer
    // finishes it instead.
    shove->m_finishOnTimer = 1;
    shove->m_animName = StringID(GuardAnim);
    ReceiveHitData row;
    row.m_action = shove;
    hits->m_receiveHitData.push_back(std::move(row));
    mind->m_receiveHit = hits;
    AIDeathBehavior_Template* death = AIDeathBehavior_Template::CreateNewObjectStatic();
    death->setName(StringID("death"));
    // The guard pose is the death's single action: unlike the seed's behaviour, this one has no
    // destroy action to remove the actor.
    death->addAction(guard());
    mind->m_death = death;
    mind->m_closeRange = standing("close_range");
    AIPlayActionsBehavior_Template* travel = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    travel->setName(StringID("travel"));
    // The boss holds its guard for 0.8 s as the travel's one action, a visible pause when it
    // changes node.
    travel->addAction(guard(0.8f));
    mind->m_travel = travel;
    mind->m_detectionRadius = 6.f;
    // Under the ledge the hero comes this close to the hanging boss.
    mind->m_tooCloseRadius = 2.3f;
    mind->m_damagePerNode = 40;
    // Must match the nodes in place(), whose slots run from 0 to 2.
    mind->m_nodeCount = 3;
    tpl.add(mind);
    return tpl.bytes();
}

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({MissileTemplatePath, missileBytes()});
    out.push_back({HoleTemplatePath, holeBytes()});
    out.push_back({BossTemplatePath, bossBytes()});
    out.push_back({NodeTemplatePath,
                   demorecords::templateBytes({Bor_HunterBossNodeComponent_Template::CreateNewObjectStatic()})});
    return out;
}

// The same four templates that files() writes; a new one has to be added to both lists.
std::vector<const char*> dependencies() {
    return {MissileTemplatePath, HoleTemplatePath, BossTemplatePath, NodeTemplatePath};
}

// A node: its slot, whether the boss hangs there, the boss turned to the
// hero coming from the left, two shots a burst and two bursts.
void placeNode(Scene& level, const char* name, f32 x, f32 y, u32 slot, i32 hanging) {
    Bor_HunterBossNodeComponent* node = Bor_HunterBossNodeComponent::CreateNewObjectStatic();
    // Bound by reference, so the assignments below change the component itself. The fields have
    // generic names: m_signed1 holds the hanging flag and m_unsigned2 the slot.
    Bor_EventQueryHunterNode& p = node->getParameters();
    p.m_signed0 = 1;
    p.m_signed1 = hanging;
    p.m_unsigned0 = 2;
    p.m_unsigned1 = 2;
    p.m_unsigned2 = slot;
    demoplace::actor(level, name, NodeTemplatePath, Vec2d(x, y), {node});
}

void place(Scene& level) {
    // The nodes first: the boss asks them for their slots as it loads.
    placeNode(level, "hunter_node_1", Slot1X, GroundY + 0.5f, 1, 0);
    placeNode(level, "hunter_node_2", Slot2X, HangY, 2, 1);
    placeNode(level, "hunter_node_0", Slot0X, GroundY + 0.5f, 0, 0);
    // The ledge is 3 units wide and centred on slot 2, from x 15.5 to 18.5.
    demoplace::frieze(level, LedgeName, demo::GroundFriezeConfigPath,
                      {Vec2d(Slot2X - 1.5f, LedgeY), Vec2d(Slot2X + 1.5f, LedgeY)}, 0.f);
    // Used here for its child list; its own node parameters stay at their defaults. The names have
    // to match those given to placeNode() above.
    Bor_HunterBossNodeComponent* links = Bor_HunterBossNodeComponent::CreateNewObjectStatic();
    for (const char* n : {"hunter_node_0", "hunter_node_1", "hunter_node_2"})
        links->getChildren().push_back(ChildEntry(ObjectPath(n)));
    // Starts on slot 0's exact position, the far end of the arena, although slot 1 is the first
    // node the hero reaches.
    Actor* boss = demoplace::actor(level, "hunter_boss", BossTemplatePath, Vec2d(Slot0X, GroundY + 0.5f),
                                   {AnimLightComponent::CreateNewObjectStatic(), links});
    boss->setStartFlipped(1);
    for (int i = 0; i < 2; ++i) {
        Actor* hole = demoplace::actor(level, i ? "hunter_hole_2" : "hunter_hole_1", HoleTemplatePath,
                                       Vec2d(HoleX[i], GroundY + 0.5f), {AnimLightComponent::CreateNewObjectStatic()});
        hole->setStartFlipped(1);
    }
    placeMapEnd(level, MapEndName, ClosingName, MapEndX);
    // The zone refers to the map end by name. It lies 5 units past slot 0, so the hero does not
    // touch it while fighting there.
    placeTriggerZone(level, EndTriggerName, MapEndName, EndTriggerX, GroundY + 2.f);
}

std::string padScript() {
    // Command times count from the start, not from the line before: a press at 9200 and its
    // release at 9250 hold the button for 50. The "#" lines carry 0 wherever they stand, so the
    // order of the list matters and it must not be sorted by time. The last entry repeats the
    // centred stick, which stretches the script from 16500 to 20000.
    static const PadLine Lines[] = {
        {0, "# The hunter: the hero walks past the two holes and waits in the boss's"},
        {0, "# sight at slot 1 while it fires a burst and waits for its seeds."},
        {0, "0 stick 1 0"},
        {2700, "0 stick 0 0"},
        {0, "# Up to it: one punch (the combo's two hits) and it leaves."},
        {8200, "0 stick 1 0"},
        {9000, "0 stick 0 0"},
        {9200, "0 buttons 0x0400"},
        {9250, "0 buttons 0"},
        {0, "# Under the ledge at slot 2: it flees."},
        {10400, "0 stick 1 0"},
        {11750, "0 stick 0 0"},
        {12200, "0 stick 1 0"},
        {13800, "0 stick 0 0"},
        {0, "# At slot 0: punched down."},
        {14000, "0 buttons 0x0400"},
        {14050, "0 buttons 0"},
        {0, "# Into the exit trigger."},
        {15000, "0 stick 1 0"},
        {16500, "0 stick 0 0"},
        {20000, "0 stick 0 0"},
    };
    return padLines(Lines);
}

} // namespace hunter

const Arena& hunterArena() {
    // Built once, on the first call, so the returned reference stays valid. It stores function
    // pointers: no file is made and no actor placed until a caller uses them.
    static const Arena arena = {"hunter",       &hunter::files, &hunter::dependencies,
                                &hunter::place, 36.f,           &hunter::padScript};
    return arena;
}

} // namespace demobosses
} // namespace ZOK
