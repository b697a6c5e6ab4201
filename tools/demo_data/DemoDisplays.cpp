/*
 * Builds what the hero's power-up displays need and hands it back as data: textures drawn by small
 * formulas, actor templates serialized to bytes, records written into the hero's template, and
 * trigger boxes registered in a scene. The parts find one another by name and path, not by
 * pointer, so the constants used in setHeroDisplays, trailDescriptor, gaugeControl and files have
 * to agree. The helpers in the unnamed namespace make single components, pictures or actors, and
 * the public functions combine them. No state is kept here between calls.
 */
#include "tools/demo_data/DemoDisplays.h"

#include <cmath>

#include "core/file/Path.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/display/FxDescriptor.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/feedback/FXControl.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBehaviorKinds.h"
#include "gameplay/ai/AIComponentKinds.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/writers/TextureWriter.h"

namespace ZOK {
namespace demodisplays {

namespace {

using demorecords::templateBytes;

// A 16 x 16 picture: colour where inside(x, y) holds (x, y from -1 to 1,
// y up), clear elsewhere.
template <class Inside>
std::vector<u8> picture(u32 rgb, Inside inside) {
    tools::TextureLevel level;
    level.width = level.height = 16;
    for (u32 y = 0; y < 16; ++y)
        for (u32 x = 0; x < 16; ++x) {
            // Samples are taken at pixel centres, so both coordinates run from -0.9375 to 0.9375
            // and the picture stays symmetric. Row 0 is the top, so y = 0 gives v = 0.9375.
            const f64 u = (x + 0.5) / 8.0 - 1.0, v = 1.0 - (y + 0.5) / 8.0;
            // The colour moves up a byte to make room for alpha in the lowest one: 0xE0304A
            // becomes 0xE0304AFF. Outside the shape the whole texel is 0, colour included.
            level.rgba.push_back(inside(u, v) ? (rgb << 8) | 0xFFu : 0u);
        }
    return tools::writeCookedTexture(tools::CookedTextureKind::Rgba32, {level});
}

// Two round lobes over a point: the heart.
bool inHeart(f64 u, f64 v) {
    // Each lobe is a circle of radius about 0.45 (the root of 0.2) centred 0.45 off the axis, so
    // the two all but touch at u = 0. The wedge below them has its tip at v = -0.95 and widens
    // upwards: at v = 0 it takes in |u| below 0.76. It stops at v = 0.4 so that the notch between
    // the lobes stays clear.
    const f64 l = (u + 0.45) * (u + 0.45) + (v - 0.35) * (v - 0.35);
    const f64 r = (u - 0.45) * (u - 0.45) + (v - 0.35) * (v - 0.35);
    return l < 0.2 || r < 0.2 || (v <= 0.4 && std::fabs(u) < (v + 0.95) * 0.8);
}

// A disc of radius about 0.74, which leaves a clear margin all round.
bool inSpark(f64 u, f64 v) { return u * u + v * v < 0.55; }

TextureGraphicComponent_Template* quad(const char* texture, f32 spin) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_spinZ = spin;
    return t;
}

// A fade out over seconds that ends the actor (a spawned one is destroyed).
AIDeathBehavior_Template* fadeAway(const char* name, f32 seconds) {
    AIDeathBehavior_Template* t = AIDeathBehavior_Template::CreateNewObjectStatic();
    // The behaviour is asked for by this name; for the heart it must be the one setHeroDisplays
    // stores in m_disappearBehavior.
    t->setName(StringID(name));
    AIFadeAction_Template* fade = AIFadeAction_Template::CreateNewObjectStatic();
    fade->m_duration = seconds;
    t->addAction(fade);
    t->m_disableActorAtEnd = 1;
    t->m_destroyActorAtEnd = 1;
    return t;
}

// The heart's mind: nothing to do until its disappearance is asked.
GenericAIComponent_Template* heartMind() {
    GenericAIComponent_Template* t = GenericAIComponent_Template::CreateNewObjectStatic();
    t->m_registerToAIManager = 0;
    return t;
}

// Adds the fade as an extra behaviour beside heartMind's component, which is given none, so the
// heart stays until the fade is asked for by name. The projectile differs: projectileFlight makes
// its fade the component's own behaviour.
AdditionalBehaviorsComponent_Template* heartWayOut() {
    AdditionalBehaviorsComponent_Template* t = AdditionalBehaviorsComponent_Template::CreateNewObjectStatic();
    ExternBehaviorData_Template record;
    record.setBehavior(fadeAway(demo::DisplayHeartDisappear, 0.5f));
    t->m_externBehaviors.push_back(std::move(record));
    return t;
}

// The projectile's flight: it fades out where it was launched.
GenericAIComponent_Template* projectileFlight() {
    GenericAIComponent_Template* t = GenericAIComponent_Template::CreateNewObjectStatic();
    t->m_registerToAIManager = 0;
    t->setBehavior(fadeAway("flight", 0.6f));
    return t;
}

// A box giving its activator a per-player power-up.
TriggerComponent_Template* powerUpGift(const StringID& powerUp) {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    // The event goes to whoever entered and not to the box, since it is the player who must
    // receive the power-up.
    t->m_sendToSelf = 0;
    t->m_sendToActivator = 1;
    Bor_EventPowerUp* gift = new Bor_EventPowerUp();
    gift->m_powerUp = powerUp;
    gift->m_enable = 1;
    t->setOnEnterEvent(gift);
    return t;
}

void place(Scene& level, const char* name, const char* path, f32 x, f32 y) {
    Actor* a = Actor::CreateNewObjectStatic();
    // The template is only named here, so the bytes that files() returns for the same path must be
    // available when the actor loads.
    a->setTemplatePath(Path(path));
    a->setUserFriendly(String8(name));
    a->setLocalInitialPos(Vec3d(x, y, 0.f));
    level.registerPickable(a);
}

// The swarm repeller the power-up floats beside the hero: shut (no state,
// no radius) until a refill of the power-up forces it to grow, from 0 to
// 2.5, in a 2-second cycle.
Bor_BlackSwarmRepellerAIComponent_Template* wornRepeller() {
    auto* t = Bor_BlackSwarmRepellerAIComponent_Template::CreateNewObjectStatic();
    t->m_initialState = Bor_BlackSwarmRepellerAIComponent::State_None;
    t->m_minRadius = 0.f;
    t->m_maxRadius = 2.5f;
    return t;
}

} // namespace

void setHeroDisplays(Bor_PlayerControllerComponent_Template& hero) {
    Bor_HeartShield_Template& heart = hero.m_heartShield;
    heart.m_powerUpId = Bor_PowerUpManager::Heart;
    heart.m_heartActorPath = Path(demo::DisplayHeartTemplatePath);
    heart.m_disappearBehavior = StringID(demo::DisplayHeartDisappear);
    // Behind the hero's shoulder, floating after it.
    heart.m_heartOffset = Vec2d(-0.7f, 0.9f);
    // Springy, but never far behind even at a run.
    heart.m_followSpeedBlend = 0.5f;
    heart.m_followMaxSpeed = 3.f;
    heart.m_followMinBlend = 0.3f;
    heart.m_followMaxBlend = 0.8f;
    // Entry i of one array goes with entry i of the other: gauge A shows VolatileA, gauge B
    // VolatileB. The pointers lead into hero itself, so the loop fills its records in place, with
    // settings that differ in the power-up alone.
    const StringID gauges[] = {Bor_PowerUpManager::VolatileA, Bor_PowerUpManager::VolatileB};
    Bor_SuperPunchGauge_Template* records[] = {&hero.m_superPunchGaugeA, &hero.m_superPunchGaugeB};
    for (u32 i = 0; i < 2; ++i) {
        Bor_SuperPunchGauge_Template& g = *records[i];
        g.m_powerUpId = gauges[i];
        g.m_fxName = StringID(demo::GaugeFxName);
        g.m_particleGenName = StringID(demo::GaugeTrailName);
        g.m_projectilePath = Path(demo::GaugeProjectileTemplatePath);
        // A string of sparks behind the hero, each a little higher.
        g.m_firstParticleOffset = Vec2d(-0.8f, 0.3f);
        // With the steps added up, the tenth particle sits at x = -0.8 - 9 * 0.35 = -3.95 and y =
        // 0.3 + 9 * 0.15 = 1.65, just inside the bounding box that trailDescriptor declares. A
        // longer step or more particles would call for a wider box.
        g.m_nextParticleOffset = Vec2d(-0.35f, 0.15f);
        g.m_launchDistance = 1.f;
        g.m_launchHeight = 0.2f;
        g.m_reducedLaunchDistance = 0.6f;
        g.m_reducedLaunchHeight = 0.1f;
        g.m_followSpeedBlend = 0.6f;
        g.m_followMaxSpeed = 6.f;
        g.m_followMinBlend = 0.15f;
        g.m_followMaxBlend = 0.6f;
    }
    Bor_SwarmRepellerPowerUp_Template& repeller = hero.m_swarmRepeller;
    repeller.m_powerUpId = Bor_PowerUpManager::HitResistant;
    repeller.m_repellerActorPath = Path(demo::RepellerTemplatePath);
    repeller.m_repellerOffset = Vec2d(0.6f, 1.2f);
    repeller.m_followMaxSpeed = 3.f;
    repeller.m_followMinBlend = 0.2f;
}

FxDescriptor_Template* trailDescriptor(f32 depthOffset) {
    FxDescriptor_Template* d = new FxDescriptor_Template(StringID(demo::GaugeTrailName));
    d->m_texturePath = Path(SparkTexturePath);
    ParticleGeneratorParameters& p = d->m_generatorTemplate.m_params;
    // The phase has to exist before m_phases[0] is written.
    p.setNumberPhase(1);
    p.m_phases[0].m_phaseTime = 1000.f;
    // Equal ends for colour and size leave no range to vary in, so the sparks look alike.
    p.m_phases[0].m_colorA = p.m_phases[0].m_colorB = Color(1.f, 0.85f, 0.3f, 1.f);
    p.m_phases[0].m_sizeMin = p.m_phases[0].m_sizeMax = Vec2d(0.35f, 0.35f);
    p.m_maxParticles = TrailParticles;
    // Nothing of its own: the gauge places every particle.
    p.m_emitCount = 0;
    // As wide to the right as to the left, so a mirrored string of sparks fits as well.
    p.m_boundingBox = AABB(Vec2d(-4.f, -1.f), Vec2d(4.f, 3.f));
    p.m_depthOffset = depthOffset;
    return d;
}

// Two names form a chain: the gauges ask for m_name (their m_fxName), and m_fx leads from there to
// the descriptor that trailDescriptor names. Changing one end alone breaks the link.
FXControl gaugeControl() {
    FXControl c;
    c.m_name = StringID(demo::GaugeFxName);
    c.m_fx = StringID(demo::GaugeTrailName);
    return c;
}

// The last field of an entry tells textures (true) from actor templates (false). Paths are kept as
// plain pointers, so they must be constants that outlive the list.
std::vector<File> files() {
    std::vector<File> out;
    out.push_back({HeartTexturePath, picture(0xE0304Au, inHeart), true});
    out.push_back({SparkTexturePath, picture(0xFFD24Au, inSpark), true});
    out.push_back({demo::DisplayHeartTemplatePath,
                   templateBytes({quad(HeartTexturePath, 0.f), heartMind(), heartWayOut()}), false});
    out.push_back(
        {demo::GaugeProjectileTemplatePath, templateBytes({quad(SparkTexturePath, 6.f), projectileFlight()}), false});
    // The lamp's texture is only referred to; this list does not write it.
    out.push_back(
        {demo::RepellerTemplatePath, templateBytes({quad(demo::LampTexturePath, 1.5f), wornRepeller()}), false});
    // The first component is the player's box and the second sends the event, so the template
    // needs both. The gift is VolatileA, the power-up of the hero's first gauge.
    out.push_back({demo::GaugeGiftTemplatePath,
                   templateBytes({demoPlayerBox(Vec2d(0.5f, 3.f)), powerUpGift(Bor_PowerUpManager::VolatileA)}),
                   false});
    out.push_back({demo::RepellerGiftTemplatePath,
                   templateBytes({demoPlayerBox(Vec2d(1.f, 3.f)), powerUpGift(Bor_PowerUpManager::HitResistant)}),
                   false});
    return out;
}

void placeActors(Scene& level) {
    place(level, demo::GaugeGiftName, demo::GaugeGiftTemplatePath, demo::GaugeGiftX, 0.f);
}

void placeRepellerGift(Scene& level) {
    place(level, demo::RepellerGiftName, demo::RepellerGiftTemplatePath, demo::HeroStartX + 1.f, 0.f);
}

} // namespace demodisplays
} // namespace ZOK
