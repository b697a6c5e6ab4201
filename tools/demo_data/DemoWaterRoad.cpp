#include "tools/demo_data/DemoWaterRoad.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/file/Path.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoEventRelay.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoPlank.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/platforms/Bor_SinkingPlatformComponent.h"
#include "game/platforms/Bor_SwingComponent.h"
#include "game/platforms/Bor_WaterFloatingPlatformComponent.h"
#include "game/platforms/Bor_WaterPerturbationComponent.h"
#include "gameplay/components/ObjectControllerComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"

namespace ZOK {
namespace demowater {

namespace {

using demorecords::templateBytes;

Frise* frieze(Scene& level, const char* name, const char* config, std::initializer_list<Vec2d> points, f32 z) {
    Frise* f = Frise::CreateNewObjectStatic();
    f->setUserFriendly(String8(name));
    f->setFriseConfig(Path(config));
    f->setLocalInitialPos(Vec3d(0.f, 0.f, z));
    for (const Vec2d& p : points)
        f->getPointsList().addPoint(p);
    level.registerPickable(f);
    return f;
}

void actor(Scene& level, const char* name, const char* templatePath, const Vec2d& at) {
    Actor* a = Actor::CreateNewObjectStatic();
    a->setTemplatePath(Path(templatePath));
    a->setUserFriendly(String8(name));
    a->setLocalInitialPos(Vec3d(at.x, at.y, 0.f));
    level.registerPickable(a);
}

DemoEventRelayComponent_Template* relay(i32 kind) {
    DemoEventRelayComponent_Template* t = DemoEventRelayComponent_Template::CreateNewObjectStatic();
    t->m_kind = kind;
    t->m_length = SwingLength;
    t->m_maxAngle = SwingMaxAngle;
    t->m_gravityFactor = 1.f;
    t->m_danceTime = DanceTime;
    return t;
}

// One arm reaching for the players, the rope's length and arc handed to the
// one it latches.
Bor_SwingComponent_Template* swing() {
    Bor_SwingComponent_Template* t = Bor_SwingComponent_Template::CreateNewObjectStatic();
    t->m_armCount = 1;
    t->m_swingLength = SwingLength;
    t->m_maxSwingAngle = Angle(SwingMaxAngle);
    t->m_gravityMultiplier = 1.f;
    return t;
}

TextureGraphicComponent_Template* look(const char* texture, const Color& color) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_color = color;
    return t;
}

// A plank of the pool's platforms' length to stand on.
DemoPlankComponent_Template* plank() {
    DemoPlankComponent_Template* t = DemoPlankComponent_Template::CreateNewObjectStatic();
    t->m_halfWidth = PoolPlatformHalfLength;
    t->m_halfHeight = 0.f;
    t->m_box = 0;
    return t;
}

// It sinks under one hero (weight 1) towards its deepest, quickly enough to
// show within a second.
Bor_SinkingPlatformComponent_Template* sinking() {
    Bor_SinkingPlatformComponent_Template* t = Bor_SinkingPlatformComponent_Template::CreateNewObjectStatic();
    t->m_sinkWeight = 0.5f;
    t->m_maxSinkDepth = SinkingMaxDepth;
    t->m_sinkSpeed = 0.03f;
    t->m_riseSpeed = 0.03f;
    return t;
}

// A lively float: small bobbing, a quick spring, and a tilt that shows when
// the hero stands off its middle.
Bor_WaterFloatingPlatformComponent_Template* floating() {
    Bor_WaterFloatingPlatformComponent_Template* t =
        Bor_WaterFloatingPlatformComponent_Template::CreateNewObjectStatic();
    t->m_tiltPerTorque = 0.3f;
    t->m_bobMid = 0.1f;
    t->m_bobMax = 0.2f;
    t->m_rockMinAngle = Angle(0.03f);
    t->m_rockMaxAngle = Angle(0.06f);
    t->m_landingImpulseFactor = 0.05f;
    return t;
}

// A fish wandering a little around its place, its ripple on the surface.
Bor_WaterPerturbationComponent_Template* swimmer() {
    Bor_WaterPerturbationComponent_Template* t = Bor_WaterPerturbationComponent_Template::CreateNewObjectStatic();
    t->m_surfaceFXPath = Path(RippleTemplatePath);
    t->m_wanderRangeX = 1.5f;
    t->m_wanderRangeY = 0.5f;
    t->m_wanderSpeed = 0.5f;
    return t;
}

// The dive for every player once one of them enters the box: a global
// power-up.
TriggerComponent_Template* diveGift() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToActivator = 1;
    Bor_EventPowerUp* dive = new Bor_EventPowerUp();
    dive->m_powerUp = Bor_PowerUpManager::Swim;
    dive->m_enable = 1;
    t->setOnEnterEvent(dive);
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    // The swing's box: below the pivot, around where the rope hangs, above
    // the pit (a jump from the bank's edge reaches it, a walk on the bank
    // does not).
    out.push_back({SwingTemplatePath, templateBytes({demoPlayerBox(Vec2d(1.2f, 4.f)), swing()})});
    out.push_back({DanceTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.4f, 1.f)), demoSelfTrigger(),
                                                     relay(DemoEventRelayComponent::Kind_SnapDance)})});
    out.push_back({DiveGiftTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.5f, 2.f)), diveGift()})});
    // The platforms' stick events reach their component through the object
    // controller (which has no object to drive: the plank is the actor's).
    out.push_back({FloatingTemplatePath,
                   templateBytes({plank(), ObjectControllerComponent_Template::CreateNewObjectStatic(), floating(),
                                  look(demo::GroundTexturePath, Color(0.8f, 0.6f, 0.3f, 1.f))})});
    out.push_back(
        {SinkingTemplatePath, templateBytes({plank(), ObjectControllerComponent_Template::CreateNewObjectStatic(),
                                             sinking(), look(demo::GroundTexturePath, Color(0.5f, 0.4f, 0.3f, 1.f))})});
    out.push_back(
        {SwimmerTemplatePath, templateBytes({swimmer(), look(demo::LampTexturePath, Color(1.f, 0.5f, 0.1f, 1.f))})});
    out.push_back({RippleTemplatePath, templateBytes({look(demo::LampTexturePath, Color(0.8f, 0.9f, 1.f, 0.6f))})});
    return out;
}

void placeActors(Scene& level, const char* markConfig, const Layout& at) {
    // The ground along the way, from the lead before the pool (if any) past
    // the pit: the basin the pool fills, the bank, the pit and the ground
    // beyond it; its points run left to right (its top is the side walked on).
    const f32 near = at.poolNearX;
    const f32 poolFar = at.poolFarX();
    const f32 pitNear = at.pitNearX();
    const f32 pitFar = at.pitFarX();
    std::vector<Vec2d> road;
    if (at.leadLength > 0.f)
        road.push_back(Vec2d(near - at.dir * at.leadLength, RoadY));
    for (const Vec2d& p : {Vec2d(near, RoadY), Vec2d(near, PoolBottomY), Vec2d(poolFar, PoolBottomY),
                           Vec2d(poolFar, RoadY), Vec2d(pitNear, RoadY), Vec2d(pitNear, PitBottomY),
                           Vec2d(pitFar, PitBottomY), Vec2d(pitFar, RoadY), Vec2d(at.farEndX(), RoadY)})
        road.push_back(p);
    if (at.dir < 0.f)
        std::reverse(road.begin(), road.end());
    Frise* ground = frieze(level, RoadName, demo::GroundFriezeConfigPath, {}, 0.f);
    for (const Vec2d& p : road)
        ground->getPointsList().addPoint(p);
    // The water, with itself on the left of its outline (its surface runs
    // right to left), a little in front of the basin.
    const f32 poolLeft = std::fmin(near, poolFar);
    const f32 poolRight = std::fmax(near, poolFar);
    // Friezes of one depth draw in the order of their addresses, which differ
    // from run to run: the pool's transparent look stands a step behind the
    // ground, the water and the marks a step in front of it (and behind the
    // hero). A step of 0.01 is wider than the fluid's own depth offsets and
    // the renderer's address bias; all of them stay in the ground's depth range.
    constexpr f32 Step = 0.01f;
    Frise* pool = frieze(
        level, PoolName, PoolFriezeConfigPath,
        {Vec2d(poolLeft, PoolBottomY), Vec2d(poolRight, PoolBottomY), Vec2d(poolRight, RoadY), Vec2d(poolLeft, RoadY)},
        -Step);
    pool->getPointsList().setLoop(1);
    pool->getPointsList().checkLoop();
    frieze(level, "pool_water", PoolWaterFriezeConfigPath,
           {Vec2d(poolLeft, RoadY - PoolWaterDepth * 0.5f), Vec2d(poolRight, RoadY - PoolWaterDepth * 0.5f)}, Step);
    // The beam the swing hangs from, and the mark on the ground where the
    // dance spot is.
    const f32 swingX = at.swingX();
    const f32 danceX = at.danceX();
    frieze(level, "swing_beam", markConfig, {Vec2d(swingX - 0.4f, SwingY + 0.2f), Vec2d(swingX + 0.4f, SwingY + 0.2f)},
           Step);
    frieze(level, "dance_mark", markConfig, {Vec2d(danceX - 0.5f, RoadY + 0.25f), Vec2d(danceX + 0.5f, RoadY + 0.25f)},
           Step);
    actor(level, SwingName, SwingTemplatePath, Vec2d(swingX, SwingY));
    actor(level, DanceName, DanceTemplatePath, Vec2d(danceX, RoadY + 0.5f));
    actor(level, "dive_gift", DiveGiftTemplatePath, Vec2d(at.diveGiftX, RoadY + 1.f));
    // The pool's objects, drawn a step in front of the water.
    const struct {
        const char* name;
        const char* path;
        f32 offset, y;
        Vec2d scale;
    } objects[] = {
        {FloatingName, FloatingTemplatePath, at.floatingOffset, RoadY, Vec2d(2.f * PoolPlatformHalfLength, 0.3f)},
        {SinkingName, SinkingTemplatePath, at.sinkingOffset, RoadY, Vec2d(2.f * PoolPlatformHalfLength, 0.3f)},
        {SwimmerName, SwimmerTemplatePath, SwimmerOffset, SwimmerY, Vec2d(0.6f, 0.3f)},
    };
    for (const auto& o : objects) {
        Actor* a = Actor::CreateNewObjectStatic();
        a->setTemplatePath(Path(o.path));
        a->setUserFriendly(String8(o.name));
        a->setLocalInitialPos(Vec3d(near + at.dir * o.offset, o.y, 2.f * Step));
        a->setLocalInitialScale(o.scale);
        level.registerPickable(a);
    }
}

} // namespace demowater
} // namespace ZOK
