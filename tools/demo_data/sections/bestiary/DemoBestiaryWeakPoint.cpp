#include "tools/demo_data/sections/bestiary/DemoBestiaryWeakPoint.h"

#include "core/file/Path.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"
#include "game/demo/DemoBubbles.h"
#include "game/shooter/Bor_ShooterDoorComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace ZOK {
namespace demobestiary {
namespace weakpoint {

namespace {

// The weak point: the walker's look (its death track, whose marker ends
// the death), a phantom the hero's punch finds, its mind and its links.
std::vector<u8> weakPointTemplateBytes() {
    Bor_BossTobboAIComponent_Template* wp = Bor_BossTobboAIComponent_Template::CreateNewObjectStatic();
    wp->m_deathAnim = StringID("wp_death");
    wp->m_faction = PlayersFaction;
    wp->m_heartCount = 0;
    wp->m_multiHit = 1;
    wp->m_hitCount = HitCount;
    static_cast<AIComponent_Template*>(wp)->m_faction = 0;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.6f));
    body->m_collisionFilter = 4;
    AnimLightComponent_Template* look = demowalker::animTemplate(Color(1.f, 0.3f, 0.3f, 1.f));
    SubAnim_Template death;
    death.m_name = StringID("wp_death");
    death.m_trackPath = Path(DeathTrackFile);
    death.m_loop = 0;
    look->m_subAnimSet.m_subAnims.push_back(death);
    return demorecords::templateBytes({look, body, wp, LinkComponent_Template::CreateNewObjectStatic()});
}

// The door: the weak point's trigger pushes it open over a second, where
// it stays.
std::vector<u8> doorTemplateBytes() {
    Bor_ShooterDoorComponent_Template* door = Bor_ShooterDoorComponent_Template::CreateNewObjectStatic();
    door->m_triggerEvent = new EventTrigger();
    door->m_speedPerHit = 1.f;
    door->m_maxSpeed = 1.f;
    door->m_deceleration = 0.f;
    door->m_singleHit = 1;
    door->m_lockAtEnd = 1;
    return demorecords::templateBytes({demowalker::animTemplate(demowalker::family::Ground), door});
}

std::vector<File> sectionFiles() {
    std::vector<File> out;
    out.push_back({WeakPointTemplatePath, weakPointTemplateBytes()});
    out.push_back({DeathTrackPath, demowalker::markedWalkTrackBytes(Bor_BossTobboAIComponent::DiedMarker, 30.f)});
    out.push_back({DoorTemplatePath, doorTemplateBytes()});
    out.push_back({ZoneTemplatePath, demorecords::templateBytes({demoPlayerBox(Vec2d(0.5f, 2.f)), demoChildTrigger(),
                                                                 LinkComponent_Template::CreateNewObjectStatic()})});
    return out;
}

std::vector<const char*> sectionDependencies() {
    return {WeakPointTemplatePath, DoorTemplatePath, ZoneTemplatePath, demo::BubbleTemplatePath};
}

LinkComponent* linksTo(std::initializer_list<const char*> names) {
    LinkComponent* l = LinkComponent::CreateNewObjectStatic();
    for (const char* n : names)
        l->getChildren().push_back(ChildEntry(ObjectPath(n)));
    return l;
}

void place(Scene& level, f32 x) {
    demoplace::actor(level, RewardName, demo::BubbleTemplatePath, Vec2d(x + RewardX, GroundY + RewardHeight), {});
    demoplace::actor(level, DoorName, DoorTemplatePath, Vec2d(x + DoorX, GroundY + 1.f), {});
    demoplace::actor(level, WeakPointName, WeakPointTemplatePath, Vec2d(x + WeakPointX, GroundY + 1.f),
                     {linksTo({RewardName, DoorName})});
    demoplace::actor(level, ZoneName, ZoneTemplatePath, Vec2d(x + ZoneX, GroundY + 1.f), {linksTo({WeakPointName})});
}

// The hero walks through the zone and stops in front of the weak point,
// punches it (his first press starts the rapid combo, whose two punches
// both land; the next one lands the third), then walks on through the
// open door.
const char Script[] = "0 0 stick 1 0\n"
                      "1150 0 stick 0 0\n"
                      "1500 0 buttons 0x0400\n"
                      "1600 0 buttons 0\n"
                      "2100 0 buttons 0x0400\n"
                      "2200 0 buttons 0\n"
                      "2900 0 stick 1 0\n";

} // namespace

Section section() { return {"weakpoint", Width, &place, &sectionFiles, &sectionDependencies, Script, 4700, false}; }

} // namespace weakpoint
} // namespace demobestiary
} // namespace ZOK
