#include "tools/demo_data/sections/shooter/DemoShooterSection.h"

#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/InputCriterias.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/demo/DemoLevel.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "game/shooter/Bor_ShooterCamera.h"
#include "game/shooter/Bor_ShooterCheckPointComponent.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "game/shooter/Bor_ShooterDoorComponent.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "game/shooter/Bor_ShooterStimComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/spawn/PoolActorComponent.h"
#include "gameplay/triggers/CameraDetectorComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/ShapeComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoShooterData.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/shooter/DemoShooterArmour.h"
#include "tools/demo_data/sections/shooter/DemoShooterEnemies.h"
#include "tools/demo_data/sections/shooter/DemoShooterWaves.h"
#include "tools/demo_data/sections/water/DemoWaterRoad.h"
#include "tools/writers/AnimationWriter.h"
#include "tools/writers/FriseConfigWriter.h"
#include "tools/writers/GameDataWriter.h"

namespace ZOK {
namespace demoshootersection {

namespace {

using demorecords::templateBytes;

// The identities of the demo's players ("hero", then "hero_2" ... as the
// crowd names them): each flies the shooter hero.
constexpr const char* Identities[] = {"hero", "hero_2", "hero_3", "hero_4"};

// A box that detects players, half-size (w, h).
PlayerDetectorComponent_Template* detector(f32 w, f32 h) {
    PlayerDetectorComponent_Template* t = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeBox(Vec2d(w, h)));
    return t;
}

// The trigger that tells its own actor (the checkpoint) of an entry.
TriggerComponent_Template* entryTrigger() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    EventTrigger* enter = new EventTrigger();
    enter->m_activated = 1;
    t->setOnEnterEvent(enter);
    return t;
}

Bor_ShooterCheckPointComponent_Template* entryCheckpoint() {
    Bor_ShooterCheckPointComponent_Template* t = Bor_ShooterCheckPointComponent_Template::CreateNewObjectStatic();
    auto* params = new Bor_ShooterGameModeParameters();
    for (const char* id : Identities) {
        Bor_ShooterGameModeParameters::PlayerData data;
        data.m_playerID = StringID(id);
        data.m_actor = Path(FlyerTemplatePath);
        params->m_playerData.push_back(data);
    }
    t->m_gameModeParameters = params;
    return t;
}

// The shape a switch point or an exit tests the flyers against (a flying
// player's contact is asked of the checkpoint's shape component, not of its
// detector), half-size (w, h).
ShapeComponent_Template* contactShape(f32 w, f32 h) {
    ShapeComponent_Template* t = ShapeComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeBox(Vec2d(w, h)));
    return t;
}

Bor_ShooterCheckPointComponent_Template* exitCheckpoint() {
    Bor_ShooterCheckPointComponent_Template* t = Bor_ShooterCheckPointComponent_Template::CreateNewObjectStatic();
    t->m_exit = 1;
    return t;
}

// An enemy that floats where it is put (no gravity) until a vacuum pulls it.
StickToPolylinePhysComponent_Template* floating(f32 radius) {
    StickToPolylinePhysComponent_Template* t = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    t->m_radius = radius;
    t->m_gravityMultiplier = 0.f;
    return t;
}

// Its body: the phantom the vacuum's stims find inside its outline.
PhantomComponent_Template* body() {
    PhantomComponent_Template* t = PhantomComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeCircle(0.4f));
    t->m_collisionFilter = 4;
    return t;
}

// The flyer's markers, as its controller reads them.
constexpr u32 MarkerSpit = 0x8065C619u;
constexpr u32 MarkerPunch = 0xD72B73E9u;
constexpr u32 MarkerEnd = 0x582395E1u;
// The punch's area, from the named polyline of its frame.
constexpr u32 PolylinePunch = 0x5BCF685Au;

// The one-shot tracks: the flight's still figure over LastFrame frames, the
// end marker at EndFrame, a spit's or a punch's marker before it.
struct OneShot {
    const char* name; // its sub-animation
    const char* file; // in the animation folder
    u32 marker;       // 0: none but the end
};
constexpr OneShot OneShots[] = {
    {"once", "shooter_flyer_once.anm", 0},
    {"spit", "shooter_flyer_spit.anm", MarkerSpit},
    {"punch", "shooter_flyer_punch.anm", MarkerPunch},
};
constexpr f32 MarkerFrame = 4.f;
constexpr f32 EndFrame = 10.f;
constexpr f32 LastFrame = 12.f;

std::string trackPath(const char* file) { return std::string(demowalker::AnimFolder) + file; }

AnimTrackBonePAS still() {
    AnimTrackBonePAS k;
    k.m_frame = 0;
    k.m_scaleX = 16384;
    k.m_scaleY = 16384;
    return k;
}

std::vector<u8> oneShotTrackBytes(const OneShot& shot) {
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    for (int bone = 0; bone < 6; ++bone)
        b.bone({still()});
    b.skeleton(demoshooter::SkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.polylineFrame(0.f, {demoshooter::VacuumPolyline});
    b.compress(true);
    b.track().m_lastFrame = LastFrame;
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = Vec2d(-0.8f, -0.6f);
    b.track().m_boxMax = Vec2d(demoshooter::MouthAhead + demoshooter::VacuumLength, 1.f);
    // A punch hits what the vacuum's cone covers in front of the mouth.
    if (shot.marker == MarkerPunch) {
        AnimPolylineEvent* area = new AnimPolylineEvent();
        area->m_name = StringID(PolylinePunch);
        area->m_polylineName = StringID(demoshooter::VacuumPolyline);
        b.event(MarkerFrame - 1.f, area);
    }
    for (const auto& [frame, id] :
         {std::pair<f32, u32>(MarkerFrame, shot.marker), std::pair<f32, u32>(EndFrame, MarkerEnd)}) {
        if (!id)
            continue;
        AnimGameplayEvent* marker = new AnimGameplayEvent();
        marker->m_name = StringID(id);
        b.event(frame, marker);
    }
    return b.write();
}

// The animation each state asks for (its name in the flyer's state table)
// and the sub-animation that plays it: the looping flight where a state
// lasts until something else ends it, a one-shot where it ends on the end
// marker or on the animation's end (the vacuum's loop looks again at each
// end whether the button is still held).
struct StateAnim {
    const char* animation;
    const char* sub;
};
// The base shot's state, whose input the machine raises while it runs.
constexpr const char* BaseShotStateName = "STATE_SPIT_BASESHOOT";
constexpr StateAnim StateAnims[] = {
    {"IDLE", demoshooter::FlyName},
    {"VACUUM", demoshooter::FlyName},
    {"BUBBLE", demoshooter::FlyName},
    {"RIDE_ON", "once"},
    {"FULL_CANTVACUUM", "once"},
    {"VACUUM_START", "once"},
    {"VACUUM_CATCH", "once"},
    {"VACUUM_STOP", "once"},
    {"CATCH", "once"},
    {"SPIT_START", "spit"},
    {"SPIT_TO_STAND", "once"},
    {"PUNCH", "punch"},
    {"PUNCH_COMBO", "punch"},
    {"HIT", "once"},
    {"DEATH", "once"},
    {"BUBBLE_DEATH", "once"},
    {"BUBBLE_EXIT", "once"},
};

// The base shot: its bullet (a small circle, two hits, gone off screen or
// on the ground), drawn by the walker's look, sent back to the flyer's pool
// when it ends.
Bor_ShooterStimComponent_Template* baseShot() {
    Bor_ShooterStimComponent_Template* t = Bor_ShooterStimComponent_Template::CreateNewObjectStatic();
    Bor_BasicBullet_Template& bullet = t->m_bullet;
    bullet.m_shape = new PhysShapeCircle(0.25f);
    bullet.m_faction = i32(PlayersFaction);
    bullet.m_lifeTime = BaseShotLifeTime;
    // Through its first foe and on: a second touch of the same foe within
    // its cooldown is refused.
    bullet.m_maxHits = 2;
    bullet.m_velocity = Vec2d(BaseShotSpeed, 0.f);
    return t;
}

// The water band: a closed outline of the swim region type at the bottom
// of the sky (not drawn), its water's look a strip along it.
void placeWater(Scene& level) {
    Frise* band = demoplace::frieze(level, "shooter_water", demowater::PoolFriezeConfigPath,
                                    {Vec2d(WaterFromX, WaterBottomY), Vec2d(WaterToX, WaterBottomY),
                                     Vec2d(WaterToX, WaterSurfaceY), Vec2d(WaterFromX, WaterSurfaceY)},
                                    -0.01f);
    band->getPointsList().setLoop(1);
    band->getPointsList().checkLoop();
    demoplace::frieze(level, "shooter_water_look", demowater::PoolWaterFriezeConfigPath,
                      {Vec2d(WaterFromX, WaterSurfaceY - demowater::PoolWaterDepth * 0.5f),
                       Vec2d(WaterToX, WaterSurfaceY - demowater::PoolWaterDepth * 0.5f)},
                      0.01f);
}

// The liquid strip: a fluid frieze with its collision, on the liquid
// material (not solid: a flyer is never crushed against it).
std::vector<u8> fluidConfigBytes() {
    FriseConfig fluid{String8(FluidFriezeConfigPath)};
    fluid.m_buildMethod = FriseConfig::Build_Fluid;
    fluid.m_textureConfigs.resize(1);
    fluid.m_textureConfigs[0].m_path = String(demo::GroundTexturePath);
    fluid.m_textureConfigs[0].m_color = ColorInteger(0x4080E0C0u);
    fluid.m_textureConfigIndexByAngle.assign(FriseConfig::ByAngleCount, 0);
    fluid.m_collision.m_build = 1;
    fluid.m_collision.m_offset = 0.25f;
    fluid.m_fluidLayers.resize(1);
    fluid.m_fluidLayers[0].m_color = Color(0.3f, 0.5f, 0.9f, 0.8f);
    fluid.m_fluidSegmentLength = 0.1f;
    fluid.m_fluidSpeed = 0.08f;
    fluid.m_gameMaterial = Path(LiquidMaterialPath);
    fluid.m_updateType = Pickable::UpdateType_CellEnabled;
    return tools::writeFriseConfigFile(fluid);
}

std::vector<u8> liquidMaterialBytes() {
    Bor_GameMaterial_Template liquid;
    liquid.m_solid = 0;
    return tools::writeGameMaterialFile(liquid);
}

// The door: each trigger pushes it open over a second, where it stays.
Bor_ShooterDoorComponent_Template* door() {
    Bor_ShooterDoorComponent_Template* t = Bor_ShooterDoorComponent_Template::CreateNewObjectStatic();
    t->m_triggerEvent = new EventTrigger();
    t->m_speedPerHit = 1.f;
    t->m_maxSpeed = 1.f;
    t->m_deceleration = 0.f;
    t->m_singleHit = 1;
    t->m_lockAtEnd = 1;
    return t;
}

// The door's trigger: it tells its linked door once the view takes in its
// place.
std::vector<u8> doorTriggerBytes() {
    return templateBytes({CameraDetectorComponent_Template::CreateNewObjectStatic(), demoChildTrigger(),
                          LinkComponent_Template::CreateNewObjectStatic()});
}

void placeDoor(Scene& level) {
    demoplace::actor(level, DoorName, DoorTemplatePath, Vec2d(DoorX, DoorY), {});
    LinkComponent* toDoor = LinkComponent::CreateNewObjectStatic();
    toDoor->getChildren().push_back(ChildEntry(ObjectPath(DoorName)));
    demoplace::actor(level, DoorTriggerName, DoorTriggerTemplatePath, Vec2d(DoorTriggerX, DoorY), {toDoor});
}

} // namespace

Bor_ShooterActorParameterComponent_Template* vacuumable(const char* spawnPath) {
    Bor_ShooterActorParameterComponent_Template* t =
        Bor_ShooterActorParameterComponent_Template::CreateNewObjectStatic();
    t->m_stackData.m_stackSize = 1;
    // Taken after a short pull: the flyer passes them at the view's speed.
    t->m_gaugeThresholdNear = 0.1f;
    t->m_gaugeThresholdFar = 0.2f;
    if (spawnPath) {
        t->m_stackData.m_spawnPath = Path(spawnPath);
        t->m_stackData.m_projectileCount = 2;
    }
    return t;
}

// The flyer's controller: a phantom, the shape a shooter checkpoint tests
// the platform hero against as he walks into his flyer, the vacuum that
// stops when its button is let go, and its wind.
void tuneFlyer(Bor_ShooterControllerComponent_Template& controller) {
    controller.m_phantomShape = new PhysShapeCircle(0.5f);
    controller.m_releaseToStop = 1;
    // A band a tenth of the view wide around it where a flyer lives for its
    // grace time (2 s): one that sinks a little below the view's lower edge
    // comes back, one that hangs back past the left edge becomes a bubble.
    controller.m_outOfScreenMargins = Vec2d(-0.1f, -0.1f);
    // A gentle wind: it draws an enemy toward the mouth without throwing it
    // past the flyer before its gauge is full.
    controller.m_vacuum.m_forceModifier.m_force = Vec2d(-3.f, 0.f);
    // A second out of the vacuum before it opens again (the turret's near
    // plate is taken soon after the biter).
    controller.m_vacuum.m_coolDownTime = 1.f;
    controller.m_baseShotPath = Path(BaseShotTemplatePath);
}

AnimatedComponent_Template* flyerLook() {
    AnimatedComponent_Template* t = AnimatedComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    t->m_useBase = 0;
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    SubAnim_Template fly;
    fly.m_name = StringID(demoshooter::FlyName);
    fly.m_trackPath = Path(demoshooter::TrackFile);
    fly.m_loop = 1;
    t->m_subAnimSet.m_subAnims.push_back(fly);
    for (const OneShot& shot : OneShots) {
        SubAnim_Template sub;
        sub.m_name = StringID(shot.name);
        sub.m_trackPath = Path(shot.file);
        sub.m_loop = 0;
        t->m_subAnimSet.m_subAnims.push_back(sub);
    }
    t->m_defaultAnim = StringID("NORMAL");
    auto play = [](const char* name, const char* sub) {
        AnimTreeNodePlayAnim_Template* node = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
        node->m_name = StringID(name);
        node->m_animationName = StringID(sub);
        node->m_eventsFlag = 1;
        return node;
    };
    for (const StateAnim& s : StateAnims)
        t->m_tree.m_nodes.push_back(play(s.animation, s.sub));
    // NORMAL, which the base shot plays too: while the machine's input of
    // the base shot's state is up, the one-shot whose spit marker takes
    // the shot from the pool (and whose end marker ends the state), else
    // the flight.
    typedef BlendTreeNodeChooseBranch_Template<AnimTreeResult> Choose;
    t->m_inputs.push_back(InputDesc(StringID(BaseShotStateName), InputType_F32));
    Choose* normal = Choose::CreateNewObjectStatic();
    normal->m_name = StringID("NORMAL");
    normal->m_children.push_back(play("NORMAL_SHOT", "spit"));
    normal->m_children.push_back(play("NORMAL_FLY", demoshooter::FlyName));
    Choose::BlendLeaf shooting;
    CriteriaDesc up;
    up.m_inputName = StringID(BaseShotStateName);
    up.m_operator = StringID(Criteria::OperatorIds[Criteria::Code_Equal]);
    up.m_value = 1.f;
    shooting.m_criteria.push_back(up);
    normal->m_leaves.push_back(shooting);
    normal->m_leaves.push_back(Choose::BlendLeaf());
    t->m_tree.m_nodes.push_back(normal);
    return t;
}

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({EntryTemplatePath, templateBytes({detector(1.f, 1.f), entryTrigger(), entryCheckpoint()})});
    // The exit's box spans the sky: a flyer at any height touches it.
    out.push_back({ExitTemplatePath,
                   templateBytes({detector(1.f, 8.f), contactShape(1.f, 8.f), entryTrigger(), exitCheckpoint()})});
    out.push_back({CameraTemplatePath, templateBytes({Bor_ShooterCameraComponent_Template::CreateNewObjectStatic()})});
    out.push_back(
        {FloaterTemplatePath, templateBytes({floating(0.4f), demowalker::animTemplate(demowalker::family::Ground),
                                             body(), vacuumable(nullptr)})});
    out.push_back(
        {FloaterPodTemplatePath, templateBytes({floating(0.4f), demowalker::animTemplate(demowalker::family::Frog),
                                                body(), vacuumable(BaseShotTemplatePath)})});
    out.push_back({FlyerTemplatePath, demoshooter::heroBytes(flyerLook(), &tuneFlyer)});
    out.push_back({BaseShotTemplatePath, templateBytes({demowalker::animTemplate(), baseShot(),
                                                        PoolActorComponent_Template::CreateNewObjectStatic()})});
    out.push_back({DoorTemplatePath, templateBytes({demowalker::animTemplate(demowalker::family::Ground), door()})});
    out.push_back({DoorTriggerTemplatePath, doorTriggerBytes()});
    out.push_back({FluidFriezeConfigPath, fluidConfigBytes()});
    out.push_back({LiquidMaterialPath, liquidMaterialBytes()});
    // The tracks' paths live as long as the files: the table's.
    static std::string s_paths[sizeof(OneShots) / sizeof(OneShots[0])];
    for (size_t i = 0; i < sizeof(OneShots) / sizeof(OneShots[0]); ++i) {
        s_paths[i] = trackPath(OneShots[i].file);
        out.push_back({s_paths[i].c_str(), oneShotTrackBytes(OneShots[i])});
    }
    addWaveFiles(out);
    addArmourFiles(out);
    addEnemyFiles(out);
    return out;
}

void addDependencies(AnimationDependenciesMap& map) {
    AnimationDependencies flyer = demowalker::lookDependencies(
        map, "shooter_hero.skl", Vec2d(-0.8f, -0.6f), Vec2d(demoshooter::MouthAhead + demoshooter::VacuumLength, 1.f));
    map.m_entries[StringID(demoshooter::TrackPath)] = flyer;
    for (const OneShot& shot : OneShots)
        map.m_entries[StringID(trackPath(shot.file).c_str())] = flyer;
    addEnemyAnimDependencies(map);
}

std::vector<u8> baseMapBytes() {
    Scene base;
    return demorecords::writeRecord(base);
}

std::vector<const char*> dependencyPaths() {
    std::vector<const char*> out = {
        EntryTemplatePath,      ExitTemplatePath,       CameraTemplatePath,   FloaterTemplatePath,
        FloaterPodTemplatePath, FlyerTemplatePath,      BaseShotTemplatePath, demoshooter::ShotTemplatePath,
        DoorTemplatePath,       DoorTriggerTemplatePath};
    addWaveDependencies(out);
    addArmourDependencies(out);
    addEnemyDependencies(out);
    return out;
}

void place(Scene& level) {
    demoplace::frieze(level, "shooter_ground", demo::GroundFriezeConfigPath,
                      {Vec2d(CheckpointX - 8.f, GroundY), Vec2d(GroundEndX, GroundY)}, 0.f);
    Bor_ShooterCheckPointComponent* entry = Bor_ShooterCheckPointComponent::CreateNewObjectStatic();
    entry->setIndex(1);
    demoplace::actor(level, EntryName, EntryTemplatePath, Vec2d(EntryX, FlightY), {entry});
    demoplace::actor(level, CameraName, CameraTemplatePath, Vec2d(EntryX + 6.f, demo::CameraActorY), {});
    demoplace::actor(level, EnemyNames[0], FloaterTemplatePath, Vec2d(EnemyX[0], EnemyY), {});
    demoplace::actor(level, EnemyNames[1], FloaterPodTemplatePath, Vec2d(EnemyX[1], EnemyY), {});
    Bor_ShooterCheckPointComponent* exit = Bor_ShooterCheckPointComponent::CreateNewObjectStatic();
    exit->setIndex(2);
    demoplace::actor(level, ExitName, ExitTemplatePath, Vec2d(ExitX, FlightY), {exit});
    demoplace::frieze(level, FluidName, FluidFriezeConfigPath, {Vec2d(FluidFromX, FluidY), Vec2d(FluidToX, FluidY)},
                      0.f);
    placeWater(level);
    placeDoor(level);
    placeWaves(level);
    placeArmour(level);
    placeEnemies(level);
}

std::string padScript() {
    struct Line {
        u32 ms;
        const char* what;
    };
    // B holds the vacuum, A the primary attack (a spit while the stack
    // holds something, the base shot once it is empty).
    static const Line Lines[] = {
        {0, "# The shooter: the hero walks right into his flyer at shooter_cp_01."},
        {0, "0 stick 1 0"},
        {0, "# player 1 joins (remote 1, a Nunchuk on it, lets go of A) and walks into his flyer"},
        {0, "1 ext nunchuk"},
        {0, "1 buttons A"},
        {100, "1 buttons 0"},
        {0, "# remotes 2 and 3, connected, each with a Nunchuk, join the same way and walk into theirs (each"},
        {0, "# lets go of A once the player before him has joined; both board before player 1, the last,"},
        {0, "# so the shooter camera scrolls from the frame it did with two), then fly on ahead"},
        {0, "2 connect"},
        {0, "3 connect"},
        {0, "2 ext nunchuk"},
        {0, "3 ext nunchuk"},
        {200, "2 buttons A"},
        {300, "2 buttons 0"},
        {300, "2 stick 1 0"},
        {550, "3 buttons A"},
        {600, "3 buttons 0"},
        {600, "1 stick 1 0"},
        {600, "3 stick 1 0"},
        {1900, "0 stick 0 0"},
        {2500, "1 stick 0 0"},
        {2700, "2 stick 0 0"},
        {3000, "3 stick 0 0"},
        {2500, "# player 1 hangs back at the left edge until he has been out of the view too long: a bubble"},
        {3000, "1 stick -1 0"},
        {8000, "1 stick 0 0"},
        {1900, "# the vacuum held in front of the first enemy"},
        {2600, "0 buttons 0x0400"},
        {4600, "0 buttons 0"},
        {4600, "# its spit"},
        {5200, "0 buttons 0x0800"},
        {5400, "0 buttons 0"},
        {5400, "# the vacuum again, held over the pod until it is taken"},
        {5800, "0 buttons 0x0400"},
        {8800, "0 buttons 0"},
        {8800, "# the pod's two shots, then the base shot"},
        {9200, "0 buttons 0x0800"},
        {9400, "0 buttons 0"},
        {9800, "0 buttons 0x0800"},
        {10000, "0 buttons 0"},
        {10400, "0 buttons 0x0800"},
        {10600, "0 buttons 0"},
        {10600, "# up out of the water band, back into it, then on to the exit"},
        {10600, "0 stick 0 1"},
        {11000, "0 stick 0 0"},
        {11000, "1 stick 1 0"},
        {12000, "# the mine sucker_01 spits takes one hit point of his (its bounce held right through)"},
        {12000, "0 stick 1 0"},
        {12300, "# a base shot (of the players' faction) into player 1's bubble, which he has steered ahead of the"},
        {12300, "# flyer: popped, it flies back to him"},
        {12300, "1 stick 0 0"},
        {12600, "0 buttons 0x0800"},
        {12750, "0 buttons 0"},
        {13000, "# wave_01's three flyers, one at a time where it sends them: he hangs back before the wave, the"},
        {13000, "# vacuum takes the first, spat into the second, and a base shot at the third"},
        {13350, "0 stick -0.36 0"},
        {13400, "0 buttons 0x0400"},
        {14000, "0 buttons 0"},
        {14600, "0 buttons 0x0800"},
        {14800, "0 buttons 0"},
        {16100, "0 buttons 0x0800"},
        {16300, "0 buttons 0"},
        {16000, "# gunner_01 let go and firing: two base shots at it, the first through it (its second touch"},
        {16000, "# refused within the cooldown), the second after the cooldown"},
        {16400, "# he flies on to the view's pace again (his place before the wave, where gunner_01's burst"},
        {16400, "# finds him)"},
        {16400, "0 stick 1 0"},
        {17450, "0 stick 0 0"},
        {17800, "0 buttons 0x0800"},
        {18000, "0 buttons 0"},
        {18400, "0 buttons 0x0800"},
        {18600, "0 buttons 0"},
        {18600, "# biter_01 lunges as he comes near: the vacuum held over it until it is swallowed, and on"},
        {18600, "# over turret_01's near plate, which it may not take while the far one holds"},
        {19200, "0 buttons 0x0400"},
        {20300, "# he hangs back before turret_01"},
        {20300, "0 stick -0.45 0"},
        {21000, "0 buttons 0"},
        {21000, "# the biter spat, then a base shot through the turret tears its far plate off"},
        {21100, "0 buttons 0x0800"},
        {21300, "0 buttons 0"},
        {21600, "0 buttons 0x0800"},
        {21800, "0 buttons 0"},
        {21800, "# the vacuum again once its cooldown is over: the near plate swallowed, the turret closes"},
        {22000, "0 stick 0 0"},
        {22300, "0 buttons 0x0400"},
        {24000, "0 buttons 0"},
        {24000, "# landed at shooter_cp_exit, the hero walks on in the platform mode to the level's exit"},
        {25400, "0 stick 1 0"},
        {27600, "0 stick 0 0"},
    };
    std::string out;
    for (const Line& l : Lines) {
        if (l.what[0] == '#')
            out += std::string(l.what) + "\n";
        else
            out += std::to_string(RoadStartMs + l.ms) + " " + l.what + "\n";
    }
    return out;
}

} // namespace demoshootersection
} // namespace ZOK
