/*
 * Provides the friend held at the hero's start and the Murkel that holds it. Only the friend is
 * placed in the level; its template is built with the path of the Murkel's, which is how the punch
 * can spawn one. The script is that single punch, followed by a long wait.
 */
#include "tools/demo_data/sections/friends/DemoFriendsHeld.h"

#include "core/file/Path.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"
#include "game/demo/DemoFriendsSection.h"
#include "game/enemies/Bor_MurkelAIComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoFriendData.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerActions.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/ground/DemoGroundData.h"

namespace ZOK {
namespace demofriends {
namespace held {

namespace {

// The Murkel that holds the friend: spawned at it by the hero's punch, it
// takes the punch (the ground creatures' shove) and stands; its health
// outlasts the one punch.
std::vector<u8> murkelTemplateBytes() {
    Bor_MurkelAIComponent_Template* mind = Bor_MurkelAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_health = 30;
    // Cleared first so that the list ends with exactly these four entries, whatever the template
    // starts with. They are all 10 against a health of 30, so one punch leaves the Murkel standing
    // at any level.
    mind->m_damageLevels.clear();
    for (int i = 0; i < 4; ++i)
        mind->m_damageLevels.push_back(10);
    // Built without the ground row's walker<T>(): this roam only has to stand, so it gets an idle
    // and a huge start delay but no walk.
    Bor_AIGroundRoamBehavior_Template* stand = Bor_AIGroundRoamBehavior_Template::CreateNewObjectStatic();
    stand->setName(StringID("roam"));
    stand->m_idle = demowalker::pause(0.3f);
    stand->m_startIdleDelay = 100000.f;
    mind->m_roamBehavior = stand;
    mind->m_receiveHitBehavior = demoground::receiveHit();
    mind->m_deathBehavior = demoground::death();
    mind->m_hitShape = new PhysShapeCircle(0.5f);
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.4f;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.45f));
    body->m_collisionFilter = 4;
    return demorecords::templateBytes({legs, demowalker::animTemplate(), body, mind});
}

std::vector<File> files() {
    std::vector<File> out;
    // The path passed in must be the one the next entry is stored under, or the friend would refer
    // to a Murkel that is not there.
    out.push_back({demo::HeldFriendTemplatePath, tools::heldFriendTemplateBytes(demo::HeldMurkelTemplatePath)});
    out.push_back({demo::HeldMurkelTemplatePath, murkelTemplateBytes()});
    return out;
}

void place(Scene& level) {
    demoplace::actor(level, demo::HeldFriendName, demo::HeldFriendTemplatePath,
                     Vec2d(demo::HeldFriendX, demo::HeldFriendY), {AnimatedComponent::CreateNewObjectStatic()});
    // The Murkel's template is listed although no actor here uses it, since it is needed once the
    // punch spawns one.
    for (const char* t : {demo::HeldFriendTemplatePath, demo::HeldMurkelTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

// One punch from the start, then a wait while the Murkel takes it.
std::string script(u32 startMs) {
    // The button is held for 100 ms. As the first row this starts at RoadStartMs: pressed at
    // 11300, released at 11400, and with the length of 3000 the next row begins at 14300.
    return std::to_string(startMs) + " 0 buttons 0x0400\n" + std::to_string(startMs + 100) + " 0 buttons 0\n";
}

} // namespace

Row row() { return {"the friend held by a Murkel", files, place, script, 3000}; }

} // namespace held
} // namespace demofriends
} // namespace ZOK
