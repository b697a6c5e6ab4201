/*
 * Makes the walking friends and the order box and marker that direct one of them, and gives the
 * other friends' rows their red wizard through wizardBytes. Both kinds of walker pass through
 * bodyBytes, which adds the same legs, body and avoidance to a different mind. At run time the
 * hero enters the box, whose links name the friend and the marker; the marker in turn links to the
 * friend and carries its wait and exit orders. The links work by actor name, so place() and
 * links() must use the same constants. The script's pauses are timed to the friend's walk.
 */
#include "tools/demo_data/sections/friends/DemoFriendsGround.h"

#include "core/file/Path.h"
#include "core/math/Color.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIGroundFollowBehavior.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"
#include "game/demo/DemoFriendsOrders.h"
#include "game/demo/DemoOrderMarker.h"
#include "game/friends/Bor_AIFriendly_GoToTargetBehavior.h"
#include "game/friends/Bor_AIFriendly_WaitBehavior.h"
#include "game/friends/Bor_AIRedWizardRoamBehavior.h"
#include "game/friends/Bor_FriendlyAIComponent.h"
#include "game/friends/Bor_RedWizardAIComponent.h"
#include "game/manager/Bor_AvoidanceComponent.h"
#include "gameplay/ai/AIPlayActionsBehavior.h"
#include "gameplay/ai/AIUTurnAction.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerActions.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/ground/DemoGroundData.h"

namespace ZOK {
namespace demofriends {
namespace ground {

namespace {

using demowalker::pause;

Bor_AIGroundFollowBehavior_Template* follow() {
    // Follows at 2.5, against the red wizard's roam at 1. The fields below are set after
    // walker<T>() has filled in the shared walk, so a value that both set must be changed here.
    Bor_AIGroundFollowBehavior_Template* t = walker<Bor_AIGroundFollowBehavior_Template>(2.5f, "follow");
    t->m_giveUpRange = 8.f;
    // A follower with no room ahead (nearer a neighbour than their two
    // avoidance radii) stops at once.
    t->m_moveStopDelay = 0.1f;
    // One pushed by the squad (its target's pull or a neighbour's press)
    // walks off soon.
    t->m_pushedMoveDelay = 0.2f;
    return t;
}

Bor_AvoidanceComponent_Template* avoidance() {
    // Both the friend and the red wizards get this component from bodyBytes, so they keep their
    // distance from one another while they follow the hero together.
    Bor_AvoidanceComponent_Template* t = Bor_AvoidanceComponent_Template::CreateNewObjectStatic();
    // The record active from its registration: the follow reads the
    // manager's active list, and this component writes the word each frame.
    t->m_active = 1;
    // Wider than the body, so that followers stop before they touch.
    t->m_radius = demo::GroundFriendAvoidanceRadius;
    t->m_margin = 0.1f;
    return t;
}

// Tinted so that the player tells them from the demo's other walkers.
std::vector<u8> bodyBytes(TemplateActorComponent* mind, const Color& tint) {
    // The parts every walker of this row shares; only the mind and the tint differ. The legs'
    // radius is a fixed 0.4, while the body's circle follows GroundFriendRadius, so a change of
    // that constant leaves the legs as they are.
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.4f;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(demo::GroundFriendRadius));
    body->m_collisionFilter = 4;
    return demorecords::templateBytes({legs, demowalker::animTemplate(tint), body, mind, avoidance()});
}

// friendly_03: stands until an order comes (or follows a near player).
std::vector<u8> friendBytes() {
    Bor_FriendlyAIComponent_Template* mind = Bor_FriendlyAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = demo::OrderFriendFaction;
    mind->m_health = 60;
    Bor_AIGroundRoamBehavior_Template* stand = walker<Bor_AIGroundRoamBehavior_Template>(1.f, "roam");
    // Replaces the 0 that walker<T>() sets, which would let the friend roam off before the hero
    // reaches the order box.
    stand->m_startIdleDelay = 100000.f;
    mind->m_roamBehavior = stand;
    mind->m_receiveHitBehavior = demoground::receiveHit();
    mind->m_deathBehavior = demoground::death();
    // A circle of its own with the same radius as the body's in bodyBytes, so that hits land where
    // the body is.
    mind->m_hitShape = new PhysShapeCircle(demo::GroundFriendRadius);
    // The walk to the marker, as fast as the follow. A slower one needs a longer stand in
    // script(), or the hero sets off before the friend has arrived.
    mind->m_goToBehavior = walker<Bor_AIFriendly_GoToTargetBehavior_Template>(2.5f, "goto");
    Bor_AIFriendly_WaitBehavior_Template* wait = Bor_AIFriendly_WaitBehavior_Template::CreateNewObjectStatic();
    wait->setName(StringID("wait"));
    wait->m_idleAction = pause(1.f);
    mind->m_waitBehavior = wait;
    AIPlayActionsBehavior_Template* exit = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    exit->setName(StringID("exit"));
    // The exit is this one short pause: the friend plays it in place and does not walk away.
    exit->addAction(pause(0.4f));
    mind->m_exitBehavior = exit;
    mind->m_followBehavior = follow();
    return bodyBytes(mind, Color(0.4f, 1.f, 0.4f, 1.f));
}

} // namespace

// A red wizard: roams, greeting the friend it meets face to face.
std::vector<u8> wizardBytes(u32 faction, TemplateAIBehavior* eventBehavior, TemplateAIBehavior* swimBehavior) {
    Bor_RedWizardAIComponent_Template* mind = Bor_RedWizardAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = faction;
    // A null behaviour is kept out of the list, so red_wizard_01 has no event behaviour at all,
    // while the dancing wizard has exactly one.
    if (eventBehavior)
        mind->m_eventBehaviors.push_back(eventBehavior);
    mind->m_health = 60;
    Bor_AIRedWizardRoamBehavior_Template* roam = walker<Bor_AIRedWizardRoamBehavior_Template>(1.f, "roam");
    // The swimmer stands where it comes out of the water, and follows no
    // one: the friends' rows along the hero's road stay theirs.
    if (swimBehavior) {
        mind->m_floatBehavior = swimBehavior;
        // Must come after walker<T>(), which sets this delay to 0 for the wizards that roam from
        // the start.
        roam->m_startIdleDelay = 100000.f;
    }
    roam->m_greetAction = pause(0.5f);
    roam->m_greetRange = 2.f;
    roam->m_greetCooldown = 1.f;
    mind->m_roamBehavior = roam;
    mind->m_receiveHitBehavior = demoground::receiveHit();
    mind->m_deathBehavior = demoground::death();
    mind->m_hitShape = new PhysShapeCircle(demo::GroundFriendRadius);
    // The other half of the swimmer's case: its follow slot is left as the template creates it.
    if (!swimBehavior)
        mind->m_followBehavior = follow();
    return bodyBytes(mind, Color(1.f, 0.3f, 0.25f, 1.f));
}

namespace {

DemoOrderMarkerComponent_Template* giver(i32 role) {
    // One component serves both ends of the order, told apart by its role. The distance and radius
    // are set for both, but just the marker gets orders; the box's list stays empty.
    DemoOrderMarkerComponent_Template* t = DemoOrderMarkerComponent_Template::CreateNewObjectStatic();
    t->m_role = role;
    t->m_distance = 0.3f;
    t->m_radius = 1.5f;
    if (role == DemoOrderMarkerComponent::Role_Marker) {
        // The wait is pushed before the exit, matching what the friend does at the marker: it
        // waits for the hero, then exits. The exit order needs only its word, so its wait mode and
        // range keep their defaults.
        DemoOrderMarkerComponent_Template::Order wait;
        wait.m_word = StringID("wait");
        wait.m_waitMode = 1;
        wait.m_range = demo::OrderWaitRange;
        t->m_orders.push_back(wait);
        DemoOrderMarkerComponent_Template::Order exit;
        exit.m_word = StringID("exit");
        t->m_orders.push_back(exit);
    }
    return t;
}

std::vector<File> files() {
    using demorecords::templateBytes;
    std::vector<File> out;
    out.push_back({demo::OrderFriendTemplatePath, friendBytes()});
    out.push_back({demo::RedWizardTemplatePath, wizardBytes(demo::RedWizardFaction, nullptr, nullptr)});
    // The box and the marker both need a link component in their templates, because place() gives
    // each actor a LinkComponent filled with its targets.
    out.push_back({demo::OrderBoxTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.5f, 1.f)), demoSelfTrigger(),
                                                              LinkComponent_Template::CreateNewObjectStatic(),
                                                              giver(DemoOrderMarkerComponent::Role_Box)})});
    out.push_back({demo::OrderMarkerTemplatePath, templateBytes({LinkComponent_Template::CreateNewObjectStatic(),
                                                                 giver(DemoOrderMarkerComponent::Role_Marker)})});
    return out;
}

// Makes a component whose children are paths built from actor names, not pointers. An actor can
// therefore be linked before it is placed, as the box is to the marker below; a misspelt name
// would still compile.
LinkComponent* links(std::initializer_list<const char*> names) {
    LinkComponent* l = LinkComponent::CreateNewObjectStatic();
    for (const char* name : names)
        l->getChildren().push_back(ChildEntry(ObjectPath(name)));
    return l;
}

void place(Scene& level) {
    demoplace::actor(level, demo::OrderFriendName, demo::OrderFriendTemplatePath,
                     Vec2d(demo::OrderFriendX, demo::GroundFriendY), {AnimLightComponent::CreateNewObjectStatic()});
    // Facing left, toward the friend.
    Actor* wizard =
        demoplace::actor(level, demo::RedWizardName, demo::RedWizardTemplatePath,
                         Vec2d(demo::RedWizardX, demo::GroundFriendY), {AnimLightComponent::CreateNewObjectStatic()});
    wizard->setStartFlipped(1);
    demoplace::actor(level, demo::OrderBoxName, demo::OrderBoxTemplatePath, Vec2d(demo::OrderBoxX, 0.f),
                     {links({demo::OrderFriendName, demo::OrderMarkerName})});
    demoplace::actor(level, demo::OrderMarkerName, demo::OrderMarkerTemplatePath,
                     Vec2d(demo::OrderMarkerX, demo::GroundFriendY), {links({demo::OrderFriendName})});
    // Each template placed above is listed here as well; a new actor with a template of its own
    // needs its path in this list.
    for (const char* t : {demo::OrderFriendTemplatePath, demo::RedWizardTemplatePath, demo::OrderBoxTemplatePath,
                          demo::OrderMarkerTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

// A step right into the box, a stand while the friend walks to the
// marker, then up to it.
std::string script(u32 startMs) {
    // Turns a time within the row into a script line for pad 0: with startMs 20000, at(250, "stick
    // 0 0") gives "20250 0 stick 0 0".
    auto at = [&](u32 ms, const char* line) { return std::to_string(startMs + ms) + " 0 " + line + "\n"; };
    // The hero walks for 250 ms, stands for 1750 ms, then walks for 450 ms. The calls stay in time
    // order because the lines are joined as they come.
    return at(0, "stick 1 0") + at(250, "stick 0 0") + at(2000, "stick 1 0") + at(2450, "stick 0 0");
}

} // namespace

// The last line falls at 2450 ms, so a length of 3400 leaves 950 ms for the friend's exit before
// the next row. A length under 2450 would start that row's moves before this one's had ended.
Row row() { return {"the ground friends: friendly_03's orders and red_wizard_01", files, place, script, 3400}; }

} // namespace ground
} // namespace demofriends
} // namespace ZOK
