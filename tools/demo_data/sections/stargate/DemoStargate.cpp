/*
 * Builds the templates, skeleton and track of the stargate pieces and places their actors in a
 * level. There are two sets: files() goes with placeActors(), for the ground, trigger, manager and
 * lamps, and gateFiles() with placeGate(), for the arming box, gate and its chain of nodes.
 * Control runs along links between actors, each held as a name: a player box tells its linked
 * child, and the flight goes from the gate to one node after another. The gate's skeleton, track
 * and boxes are all worked out from the same few constants, so that the drawn post, the teleport
 * area and the gathering spot agree.
 */
#include "tools/demo_data/sections/stargate/DemoStargate.h"

#include <cstdio>
#include <initializer_list>

#include "core/file/Path.h"
#include "core/math/AABB.h"
#include "core/math/MathConstants.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/ParticleGeneratorComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/doors/Bor_StargateComponent.h"
#include "game/doors/Bor_StargateNodeComponent.h"
#include "game/events/Bor_StargateEvents.h"
#include "game/worldmap/Bor_StargateManagerAIComponent.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/gameflow/AABBPrefetchComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoStillProp.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demostargate {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

// The lamp's sparks: rising from it once the sequence triggers them, none
// before.
ParticleGeneratorComponent_Template* lampSparks() {
    ParticleGeneratorComponent_Template* t = ParticleGeneratorComponent_Template::CreateNewObjectStatic();
    t->m_texturePath = Path(demo::LampTexturePath);
    t->m_startEmitting = 0;
    ZOK_ParticleGenerator_Template& g = t->m_generatorTemplate;
    g.m_animStart = 0;
    g.m_animEnd = 3;
    g.m_animFrameRate = 8.f;
    ParticleGeneratorParameters& p = g.m_params;
    // The number of phases is set first, as the lines below index phase 0.
    p.setNumberPhase(1);
    p.m_phases[0].m_phaseTime = 1.2f;
    p.m_phases[0].m_sizeMin = Vec2d(0.6f, 0.6f);
    p.m_phases[0].m_sizeMax = Vec2d(0.6f, 0.6f);
    p.m_phases[0].m_colorA = Color(1.f, 0.95f, 0.5f, 1.f);
    p.m_phases[0].m_colorB = Color(1.f, 1.f, 0.8f, 1.f);
    p.m_phases[0].m_blendToNext = 0;
    // At one spark each 0.1 s, living 1.2 s, about twelve are alive at once, so 16 leaves some
    // room. The trail halves both times and comes to the same twelve; a longer life or shorter
    // period needs a higher limit.
    p.m_maxParticles = 16;
    p.m_emitCount = 0xFFFFFFFFu;
    p.m_emitPeriod = 0.1f;
    p.m_emitShape = ParticleGeneratorParameters::EmitShape_Arc;
    // In radians: 1.1 to 2.0 is about 63 to 115 degrees, a fan around straight up.
    p.m_emitAngleMin = Angle(1.1f);
    p.m_emitAngleMax = Angle(2.0f);
    p.m_spawnRadiusMin = p.m_spawnRadiusMax = 0.3f;
    p.m_speed = 1.8f;
    p.m_speedVariation = 0.f;
    // A spark starts 0.3 out and travels 1.8 * 1.2 = 2.16, so it gets about 2.46 away, within the
    // 3 above. The trail keeps this box and reaches 0.3 + 0.8 * 0.6 = 0.78 on all sides, within
    // the 1 below.
    p.m_boundingBox = AABB(Vec2d(-1.5f, -1.f), Vec2d(1.5f, 3.f));
    p.m_depthOffset = 0.01f;
    return t;
}

// The star gate's trail: sparks streaming off the flying hero at once.
ParticleGeneratorComponent_Template* trailSparks() {
    // Starts from the lamp's settings and overrides some of them. Texture, colours, particle limit
    // and box are shared, so a change to those in lampSparks() reaches the trail too.
    ParticleGeneratorComponent_Template* t = lampSparks();
    t->m_startEmitting = 1;
    ParticleGeneratorParameters& p = t->m_generatorTemplate.m_params;
    p.m_phases[0].m_phaseTime = 0.6f;
    p.m_phases[0].m_sizeMin = p.m_phases[0].m_sizeMax = Vec2d(0.4f, 0.4f);
    p.m_emitPeriod = 0.05f;
    p.m_speed = 0.8f;
    p.m_emitAngleMin = Angle(0.f);
    p.m_emitAngleMax = Angle(6.28f);
    return t;
}

// The lamp's quad, dimmed: the sparks are its light.
TextureGraphicComponent_Template* lampLook() {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::LampTexturePath);
    t->m_color = Color(0.6f, 0.6f, 0.9f, 1.f);
    return t;
}

// The gate's bones: a root, the post standing up and the base's two halves
// lying left and right (the walker's bones by name and order: its bank's
// patches draw them, at its bank's lengths, 0.8 and 0.5), the mast going on
// from the post's tip up to the gathering spot, and the spot's bone from
// the mast's tip.
constexpr f32 PostLength = 0.8f;
constexpr f32 SpotLength = 0.3f;
// Has to equal the number of bones gateSkeletonBytes() adds, since the track is written for this
// many.
constexpr u32 GateBones = 6;

std::vector<u8> gateSkeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 post = b.bone("body", root);
    const i32 left = b.bone("leg_l", root);
    const i32 right = b.bone("leg_r", root);
    const i32 mast = b.bone("mast", post);
    const i32 spot = b.bone(StartBone, mast);
    // The root has next to no length, so the post and the base's halves, its children, start
    // practically at the gate's origin.
    b.rest(root).m_length = 0.001f;
    b.rest(post).m_angleLocal = MTH_PIBY2;
    b.rest(post).m_length = PostLength;
    b.rest(left).m_angleLocal = MTH_PI;
    b.rest(left).m_length = GateHalfWidth;
    b.rest(right).m_angleLocal = 0.f;
    b.rest(right).m_length = GateHalfWidth;
    // 2.5 - (-1) - 0.8 = 2.7: post and mast together rise 3.5 from the ground, which brings the
    // mast's tip to GateY. With no angle of its own the mast keeps the post's direction.
    b.rest(mast).m_length = GateY - GroundY - PostLength;
    b.rest(spot).m_length = SpotLength;
    // Clockwise, as the physics polygon wants it: the mast's tip, the
    // base's right end, its left end.
    const u32 area = b.polyline(AreaPolyline);
    // (1, 0) is the tip of a bone, so the area follows the bones' lengths. With the gate at x 26.5
    // its corners are (26.5, 2.5), (27, -1) and (26, -1) in the level.
    b.point(area, mast, Vec2d(1.f, 0.f));
    b.point(area, right, Vec2d(1.f, 0.f));
    b.point(area, left, Vec2d(1.f, 0.f));
    return b.write();
}

// The gate's track's and its dependency entry's boxes.
const Vec2d GateBoxMin(-GateHalfWidth, 0.f);
const Vec2d GateTrackBoxMax(GateHalfWidth, GateY - GroundY + SpotLength);
const Vec2d GateEntryBoxMax(GateHalfWidth, GateY - GroundY);

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({ManagerTemplatePath, templateBytes({Bor_StargateManagerAIComponent_Template::CreateNewObjectStatic(),
                                                       LinkComponent_Template::CreateNewObjectStatic()})});
    // The box notices the player, the child trigger passes that on, and the links say to whom;
    // placeActors() fills them with the manager.
    out.push_back({TriggerTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.5f, 3.f)), demoChildTrigger(),
                                                       LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({LampTemplatePath, templateBytes({lampLook(), lampSparks()})});
    return out;
}

std::vector<File> nodeFiles() {
    std::vector<File> out;
    Bor_StargateNodeComponent_Template* plain = Bor_StargateNodeComponent_Template::CreateNewObjectStatic();
    plain->m_timeFactor = 1.5f;
    // Each node links the next one.
    out.push_back({NodeTemplatePath, templateBytes({plain, LinkComponent_Template::CreateNewObjectStatic()})});
    Bor_StargateNodeComponent_Template* teleport = Bor_StargateNodeComponent_Template::CreateNewObjectStatic();
    teleport->m_kind = Bor_StargateNodeComponent_Template::Kind_Teleport;
    teleport->m_fadeInDelay = 0.2f;
    teleport->m_fadeDuration = 0.4f;
    out.push_back(
        {TeleportNodeTemplatePath, templateBytes({teleport, LinkComponent_Template::CreateNewObjectStatic()})});
    return out;
}

std::vector<File> gateFiles() {
    // The node templates come along here, so a caller that also adds nodeFiles() would list their
    // two paths twice.
    std::vector<File> out = nodeFiles();
    Bor_StargateComponent_Template* gate = Bor_StargateComponent_Template::CreateNewObjectStatic();
    gate->m_speed = GateSpeed;
    // The skeleton is built with these same two constants; the gate refers to the bone and the
    // polyline by name, so both sides have to match.
    gate->m_startBone = StringID(StartBone);
    gate->m_areaPolyline = StringID(AreaPolyline);
    // The gate links the first node of its chain.
    out.push_back({GateTemplatePath, templateBytes({demostillprop::look(GateTrackFile, Color(0.5f, 0.7f, 1.f, 1.f)),
                                                    RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), gate,
                                                    LinkComponent_Template::CreateNewObjectStatic()})});
    // The arming box tells its linked gate as a player walks in.
    out.push_back({ArmTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.5f, 3.f)), demoChildTrigger(),
                                                   LinkComponent_Template::CreateNewObjectStatic()})});
    // Skeleton and track are stored under full paths, while look() above is given the track's bare
    // file name and addDependencies() the skeleton's. Each path constant therefore has to end in
    // its file constant.
    out.push_back({GateSkeletonPath, gateSkeletonBytes()});
    // The gate standing still, its area's polyline on every frame.
    out.push_back({GateTrackPath, demostillprop::trackBytes(GateBones, GateSkeletonPath, {AreaPolyline}, GateBoxMin,
                                                            GateTrackBoxMax)});
    out.push_back({PrefetchTemplatePath, templateBytes({AABBPrefetchComponent_Template::CreateNewObjectStatic()})});
    out.push_back({TrailTemplatePath, templateBytes({trailSparks()})});
    return out;
}

// Places the chain as arming box, gate, first node, teleport node, second node, exit. Each actor
// links the next by name, so a node added in between means changing the link of the one before it.
// The exit itself is not placed here: exitName has to be the name of an actor the caller provides.
void placeGate(Scene& level, const char* exitName) {
    auto linkTo = [](std::initializer_list<const char*> children) {
        LinkComponent* links = LinkComponent::CreateNewObjectStatic();
        for (const char* child : children)
            links->getChildren().push_back(ChildEntry(ObjectPath(child)));
        return links;
    };
    actor(level, ArmName, ArmTemplatePath, Vec2d(ArmX, 0.f), {linkTo({GateName})});
    // The gate's origin is its foot, so it is placed at GroundY; GateY is where its mast ends.
    actor(level, GateName, GateTemplatePath, Vec2d(GateX, GroundY), {linkTo({NodeNames[0]})});
    actor(level, NodeNames[0], NodeTemplatePath, Vec2d(NodeX[0], NodeY[0]), {linkTo({NodeNames[1]})});
    actor(level, NodeNames[1], TeleportNodeTemplatePath, Vec2d(NodeX[1], NodeY[1]),
          {linkTo({NodeNames[2], PrefetchName})});
    actor(level, NodeNames[2], NodeTemplatePath, Vec2d(NodeX[2], NodeY[2]), {linkTo({exitName})});
    // Stands at (38, 4), four units below the second node and two past the ground's end at 36.
    actor(level, PrefetchName, PrefetchTemplatePath, Vec2d(NodeX[2], NodeY[2] - 4.f), {});
    // The trail is listed although no actor here uses it: it is bound to the hero in flight, and
    // the level has to bring its template along.
    for (const char* t : {ArmTemplatePath, GateTemplatePath, NodeTemplatePath, TeleportNodeTemplatePath,
                          PrefetchTemplatePath, TrailTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

void addDependencies(AnimationDependenciesMap& map) {
    demostillprop::addDependencies(map, GateTrackPath, GateSkeletonFile, GateBoxMin, GateEntryBoxMax);
}

void placeActors(Scene& level) {
    Frise* ground = Frise::CreateNewObjectStatic();
    ground->setUserFriendly(String8("ground_stargate"));
    ground->setFriseConfig(Path(demo::GroundFriezeConfigPath));
    ground->setLocalInitialPos(Vec3d(0.f, GroundY, 0.f));
    // The frieze stands at x 0, so these local points are level positions too: 20, 28 and 36.
    for (const Vec2d& p :
         {Vec2d(GroundFromX, 0.f), Vec2d(0.5f * (GroundFromX + GroundToX), 0.f), Vec2d(GroundToX, 0.f)})
        ground->getPointsList().addPoint(p);
    level.registerPickable(ground);
    // The trigger tells the manager; the manager's first sequence the lamps.
    LinkComponent* toManager = LinkComponent::CreateNewObjectStatic();
    toManager->getChildren().push_back(ChildEntry(ObjectPath(ManagerName)));
    actor(level, TriggerName, TriggerTemplatePath, Vec2d(TriggerX, 0.f), {toManager});
    LinkComponent* toLamps = LinkComponent::CreateNewObjectStatic();
    for (const char* lamp : LampNames) {
        toLamps->getChildren().push_back(ChildEntry(ObjectPath(lamp)));
        // Both links get the same tag and value, which puts both lamps in the first sequence. The
        // tag goes on the link just pushed, so it has to follow the push.
        toLamps->getChildren().back().addTag(StringID(stargate::SequenceTag), String8("1"));
    }
    actor(level, ManagerName, ManagerTemplatePath, Vec2d(ManagerX, 0.f), {toLamps});
    // The lamps have no links of their own; they are reached by the names the manager was given
    // above.
    for (u32 i = 0; i < 2; ++i)
        actor(level, LampNames[i], LampTemplatePath, Vec2d(LampX[i], LampY), {});
    for (const char* t : {TriggerTemplatePath, ManagerTemplatePath, LampTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demostargate
} // namespace ZOK
