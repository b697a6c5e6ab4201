#include "tools/demo_data/DemoBestiaryMurkels.h"

#include <cstdio>

#include "engine/display/AnimLightComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/demo/DemoBubbles.h"
#include "game/demo/DemoLevel.h"
#include "game/enemies/Bor_AIMurkelTrapBehavior.h"
#include "game/enemies/Bor_MurkelTrapAIComponent.h"
#include "game/hazards/Bor_MurkelTrapHoleComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoGroundData.h"
#include "tools/demo_data/DemoHeroAnimation.h"
#include "tools/demo_data/DemoHeroPunches.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace ZOK {
namespace demobestiary {
namespace murkels {

namespace {

constexpr const char* IdleAnim = "murkel_idle";
constexpr const char* StrikeAnim = "boxer_punch";

// The Murkel wears the hero's skeleton: on its guard while it lurks (its
// idle strike's window always open, on no polyline: low punches come back),
// the boxer's jab for its strike (a hit between frames 4 and 16 of 30), and
// the hero's walk for the shove of its hit reaction.
AnimLightComponent_Template* look() {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demohero::AnimFolder);
    struct Anim {
        const char* name;
        const char* file;
        i32 loop;
    };
    const Anim anims[] = {{IdleAnim, demohero::GuardTrackFile, 1},
                          {StrikeAnim, demohero::BoxerTrackFile, 0},
                          {demowalker::WalkName, "hero_walk.anm", 1}};
    for (const Anim& anim : anims) {
        SubAnim_Template sub;
        sub.m_name = StringID(anim.name);
        sub.m_trackPath = Path(anim.file);
        sub.m_loop = anim.loop;
        t->m_subAnimSet.m_subAnims.push_back(sub);
    }
    t->m_defaultAnim = StringID(IdleAnim);
    // Murky green, apart from the hero it is shaped like.
    t->m_defaultColor = Color(0.35f, 0.7f, 0.4f, 1.f);
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

Bor_AIPerformHitPolylinePunchAction_Template* strike(const char* anim, i32 loop) {
    Bor_AIPerformHitPolylinePunchAction_Template* t =
        Bor_AIPerformHitPolylinePunchAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(anim);
    t->m_loop = loop;
    // The jab's box turned a quarter back to face ahead, as the boxer's.
    t->m_dirAngle = Angle(-MTH_PI * 0.5f);
    return t;
}

std::vector<u8> trapTemplateBytes() {
    Bor_AIMurkelTrapBehavior_Template* trap = Bor_AIMurkelTrapBehavior_Template::CreateNewObjectStatic();
    trap->setName(StringID(TrapBehaviorName));
    trap->m_startsHidden = 1;
    trap->m_returnHitMaxLevel = ReturnHitMaxLevel;
    trap->m_attackCooldown = AttackCooldown;
    trap->m_detectShape = new PhysShapeBox(Vec2d(DetectHalfWidth, 2.f));
    trap->m_attackShape = new PhysShapeBox(Vec2d(AttackHalfWidth, 1.5f));
    // Its guard hits nothing but sends low punches back.
    trap->m_trapIdle = strike(IdleAnim, 1);
    trap->m_trapAttack = strike(StrikeAnim, 0);
    Bor_MurkelTrapAIComponent_Template* mind = Bor_MurkelTrapAIComponent_Template::CreateNewObjectStatic();
    // The demo's enemies' faction (that of its ground walkers).
    mind->m_faction = 0;
    mind->m_health = 30;
    mind->m_holePath = Path(HoleTemplatePath);
    mind->m_holeOffset = Vec3d(0.f, -0.3f, 0.01f);
    mind->m_trapBehavior = trap;
    mind->m_receiveHitBehavior = demoground::receiveHit();
    mind->m_afterHitBehavior = demoground::death();
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.4f;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.45f));
    body->m_collisionFilter = 4;
    return demorecords::templateBytes({legs, look(), body, mind});
}

// The hole: a dark patch in the ground that the trap opens.
std::vector<u8> holeTemplateBytes() {
    TextureGraphicComponent_Template* patch = TextureGraphicComponent_Template::CreateNewObjectStatic();
    patch->m_texture = Path(demo::LampTexturePath);
    Bor_MurkelTrapHoleComponent_Template* hole = Bor_MurkelTrapHoleComponent_Template::CreateNewObjectStatic();
    return demorecords::templateBytes({patch, hole});
}

std::vector<File> sectionFiles() {
    std::vector<File> out;
    out.push_back({TrapTemplatePath, trapTemplateBytes()});
    out.push_back({HoleTemplatePath, holeTemplateBytes()});
    return out;
}

std::vector<const char*> sectionDependencies() {
    return {TrapTemplatePath, HoleTemplatePath, demo::HealthRewardTemplatePath};
}

void place(Scene& level, f32 x) {
    // Two health rewards on his way in, two hit points back: the trap's
    // strike and the punch it sends back each cost him one.
    for (int i = 0; i < 2; ++i) {
        char name[48];
        std::snprintf(name, sizeof(name), "murkel_health_%d", i);
        Actor* reward = Actor::CreateNewObjectStatic();
        reward->setTemplatePath(Path(demo::HealthRewardTemplatePath));
        reward->setUserFriendly(String8(name));
        reward->setLocalInitialPos(Vec3d(x + 1.f + f32(i), demo::HealthRewardY, demo::GletZ));
        reward->setLocalInitialScale(Vec2d(0.4f, 0.4f));
        level.registerPickable(reward);
    }
    // Facing left, toward the hero coming.
    demoplace::actor(level, TrapName, TrapTemplatePath, Vec2d(x + TrapX, GroundY + 0.5f),
                     {AnimLightComponent::CreateNewObjectStatic()})
        ->setStartFlipped(1);
}

// The hero walks on over the trap, which strikes him; he stands, taps B in
// its next strike's window (the punch comes back at him), then charges a
// punch (B held) and lets it go: the Murkel dies; he walks on.
const char Script[] = "0 0 stick 1 0\n"
                      "1000 0 stick 0 0\n"
                      "1900 0 stick 1 0\n"
                      "2150 0 stick 0 0\n"
                      "2700 0 buttons 0x0400\n"
                      "2800 0 buttons 0\n"
                      "3400 0 stick -1 0\n"
                      "3650 0 stick 1 0\n"
                      "3700 0 stick 0 0\n"
                      "3800 0 buttons 0x0400\n"
                      "5100 0 buttons 0\n"
                      "5800 0 stick 1 0\n";

} // namespace

Section section() { return {"murkels", Width, &place, &sectionFiles, &sectionDependencies, Script, 7700, false}; }

} // namespace murkels
} // namespace demobestiary
} // namespace ZOK
