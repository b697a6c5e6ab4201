/*
 * Builds the component templates of four actors (the platform, two bubbles and the heart), turns
 * each into record bytes under its path, and places one actor of each in a scene. The two halves
 * share no objects: a placed actor names its template by path alone, so files() and placeActors()
 * have to use the same demo constants. The platform finds its bubbles the same loose way, through
 * link entries holding the names the bubbles are placed under. What differs between placements
 * (position, scale, links) is set on the actor, the rest in the template.
 */
#include "tools/demo_data/DemoBubbleData.h"

#include <tuple>

#include "core/file/Path.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/collectibles/Bor_AIBubblePrizeBehavior.h"
#include "game/collectibles/Bor_RewardAIComponent.h"
#include "game/demo/DemoBubbles.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/doors/Bor_BubblePrizePlatformComponent.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "gameplay/ai/AIBezierAction.h"
#include "gameplay/ai/AIDeathBehavior.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/platforms/PointsCollisionComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"

namespace ZOK {
namespace demobubbles {

namespace {

using demorecords::templateBytes;

// Shared by all four actors, which differ only in texture, tint and spin: 0 keeps the platform and
// the heart still, while 1 and -1 turn the two bubbles opposite ways. No size is given here, as
// the actor's scale sets it.
TextureGraphicComponent_Template* bubbleLook(const char* texture, const Color& color, f32 spin) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_color = color;
    t->m_spinZ = spin;
    return t;
}

// The platform's top, which players stand on: the top edge of its quad
// (actor space, scaled with the actor as the quad is).
PointsCollisionComponent_Template* bubblePlatformTop() {
    PointsCollisionComponent_Template* t = PointsCollisionComponent_Template::CreateNewObjectStatic();
    PolylineData top;
    // A single two-point edge: nothing is added for the sides or the underside, so this polyline
    // gives the platform collision along its top only.
    top.m_points.push_back(Vec2d(-0.5f, 0.5f));
    top.m_points.push_back(Vec2d(0.5f, 0.5f));
    t->m_polylineDatas.push_back(std::move(top));
    return t;
}

// A half-second flight, then the bubble stays where it is (no blow-off in
// the data) until a player pops it; popped, its death hides it at once.
Bor_SimpleAIComponent_Template* bubbleMind(BubblePrizeContent_Template prize) {
    Bor_SimpleAIComponent_Template* t = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
    // Neither the creature target's faction (0) nor the hero's (1); the heart takes the same
    // value.
    t->m_faction = 2;
    t->m_health = 1;
    t->m_registerToAIManager = 0;
    Bor_AIBubblePrizeBehavior_Template* bubble = Bor_AIBubblePrizeBehavior_Template::CreateNewObjectStatic();
    bubble->setName(StringID("bubble"));
    // The prize was taken by value and is moved from here, so nothing below may read it.
    bubble->m_prize.m_prizes.push_back(std::move(prize));
    bubble->m_launchDrop = 0.5f;
    bubble->m_arrivalOffset = 0.5f;
    AIBezierAction_Template* flight = AIBezierAction_Template::CreateNewObjectStatic();
    flight->m_duration = 0.5f;
    flight->m_easing = 5; // easing out
    bubble->m_flight = flight;
    t->m_defaultBehavior = bubble;
    AIDeathBehavior_Template* death = AIDeathBehavior_Template::CreateNewObjectStatic();
    death->setName(StringID("popped"));
    AIIdleAction_Template* gone = AIIdleAction_Template::CreateNewObjectStatic();
    // Equal bounds leave the duration no room to vary: one frame at 60 a second, about 0.017 s,
    // before the death ends and the actor is disabled.
    gone->m_minDuration = gone->m_maxDuration = 1.f / 60.f;
    death->addAction(gone);
    death->m_disableActorAtEnd = 1;
    t->m_deathBehavior = death;
    return t;
}

// Radii compare with a quad reaching 0.5 from its centre: the bubbles' 0.45 stays just inside its
// sides, the heart's 0.5 touches them.
PlayerDetectorComponent_Template* bubbleTouchCircle(f32 radius) {
    PlayerDetectorComponent_Template* t = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeCircle(radius));
    return t;
}

BubblePrizeContent_Template bubbleGletsPrize() {
    BubblePrizeContent_Template prize;
    // The display state and the event are set separately and nothing ties them together, so
    // another prize needs both changed.
    prize.m_displayState = BubblePrizeContent_Template::KindGlets;
    Bor_EventSpawnRewardGlet* glets = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
    glets->m_numRewards = demo::BubbleGlets;
    // Credited to the popper at once.
    glets->m_forPlayersOnly = 1;
    prize.m_event = glets;
    return prize;
}

BubblePrizeContent_Template bubblePowerUpPrize() {
    BubblePrizeContent_Template prize;
    prize.m_displayState = 3;
    Bor_EventPowerUp* powerUp = Bor_EventPowerUp::CreateNewObjectStatic();
    // This is a power-up switched on through its event, not the heart actor below, whose mind
    // gives a hit point.
    powerUp->m_powerUp = Bor_PowerUpManager::Heart;
    powerUp->m_enable = 1;
    prize.m_event = powerUp;
    return prize;
}

// Hands back the pointer it was given, so that a behaviour can be created, named and assigned in
// one expression.
TemplateAIBehavior* bubbleNamed(TemplateAIBehavior* t, const char* name) {
    t->setName(StringID(name));
    return t;
}

// The heart: a trigger on the players' touch sent to itself, and its mind
// giving one hit point, snapping to a player who needs it within 3 units.
std::vector<TemplateActorComponent*> healthRewardComponents() {
    TriggerComponent_Template* touch = TriggerComponent_Template::CreateNewObjectStatic();
    // The mind sits on the same actor as the trigger, so the event has to come back to this actor
    // to reach it.
    touch->m_sendToSelf = 1;
    EventTrigger* enter = new EventTrigger();
    enter->m_activated = 1;
    touch->setOnEnterEvent(enter);
    Bor_RewardAIComponent_Template* mind = Bor_RewardAIComponent_Template::CreateNewObjectStatic();
    mind->m_registerToAIManager = 0;
    mind->m_faction = 2;
    // Each state gets an object of its own, alike but for the name, so one can be changed without
    // touching the others.
    mind->m_resting = bubbleNamed(DemoStandBehavior_Template::CreateNewObjectStatic(), "rest");
    mind->m_carried = bubbleNamed(DemoStandBehavior_Template::CreateNewObjectStatic(), "carried");
    mind->m_snap = bubbleNamed(DemoStandBehavior_Template::CreateNewObjectStatic(), "snap");
    AIDeathBehavior_Template* taken = AIDeathBehavior_Template::CreateNewObjectStatic();
    taken->setName(StringID("taken"));
    AIIdleAction_Template* gone = AIIdleAction_Template::CreateNewObjectStatic();
    gone->m_minDuration = gone->m_maxDuration = 1.f / 60.f;
    taken->addAction(gone);
    taken->m_disableActorAtEnd = 1;
    mind->m_taken = taken;
    Bor_EventSpawnRewardGlet* substitute = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
    substitute->m_numRewards = 1;
    // Credited at once, as the bubble's Glets are, rather than shown circling as the creature's
    // are.
    substitute->m_forPlayersOnly = 1;
    mind->m_substitute = substitute;
    mind->m_hitPoints = 1;
    return {bubbleLook(demo::LampTexturePath, Color(1.f, 0.25f, 0.3f, 1.f), 0.f), bubbleTouchCircle(0.5f), touch, mind};
}

// The actor is registered before it is returned, so callers set its scale and add components
// afterwards. The name given here is what a link entry must match.
Actor* placeBubbleActor(Scene& level, const char* name, const char* path, const Vec3d& at) {
    Actor* a = Actor::CreateNewObjectStatic();
    a->setTemplatePath(Path(path));
    a->setUserFriendly(String8(name));
    a->setLocalInitialPos(at);
    level.registerPickable(a);
    return a;
}

} // namespace

// Each File keeps only a pointer to its path, which writeDemoData passes on after this vector is
// gone, so the paths must be constants and not temporary strings.
std::vector<File> files() {
    std::vector<File> out;
    // The launcher and the link component keep their defaults here; which bubbles they concern is
    // said by the placed actor's link.
    Bor_BubblePrizePlatformComponent_Template* launcher =
        Bor_BubblePrizePlatformComponent_Template::CreateNewObjectStatic();
    out.push_back({demo::BubblePlatformTemplatePath,
                   templateBytes({bubbleLook(demo::GroundTexturePath, Color(0.5f, 1.f, 1.f, 1.f), 0.f),
                                  bubblePlatformTop(), LinkComponent_Template::CreateNewObjectStatic(), launcher})});
    out.push_back(
        {demo::BubbleTemplatePath, templateBytes({bubbleLook(demo::LampTexturePath, Color(1.f, 0.85f, 0.2f, 1.f), 1.f),
                                                  bubbleTouchCircle(0.45f), bubbleMind(bubbleGletsPrize())})});
    out.push_back({demo::PowerUpBubbleTemplatePath,
                   templateBytes({bubbleLook(demo::LampTexturePath, Color(1.f, 0.3f, 0.9f, 1.f), -1.f),
                                  bubbleTouchCircle(0.45f), bubbleMind(bubblePowerUpPrize())})});
    tools::ActorTemplateWriter heart;
    heart.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    // Components are added in the list's order: look, touch circle, trigger, mind.
    for (TemplateActorComponent* c : healthRewardComponents())
        heart.add(c);
    out.push_back({demo::HealthRewardTemplatePath, demorecords::writeRecord(heart)});
    return out;
}

// All a little in front of the ground, as the Glets are: at the friezes'
// own depth the draw order against the ground would follow addresses.
void placeActors(Scene& level) {
    Actor* platform = placeBubbleActor(level, demo::BubblePlatformName, demo::BubblePlatformTemplatePath,
                                       Vec3d(demo::BubblePlatformX, demo::BubblePlatformY, demo::GletZ));
    // The top edge runs from -0.5 to 0.5 before scaling, so a width of twice
    // BubblePlatformHalfWidth puts its ends exactly that half width to either side of
    // BubblePlatformX, and its height half of BubblePlatformHeight above BubblePlatformY.
    platform->setLocalInitialScale(Vec2d(2.f * demo::BubblePlatformHalfWidth, demo::BubblePlatformHeight));
    // Both bubbles tagged to go together: one landing releases the two.
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    for (const char* name : {demo::GletBubbleName, demo::PowerUpBubbleName}) {
        // The bubbles are not placed yet: the entry holds only a name, which the loop below must
        // reuse unchanged. The tag then goes on the entry just pushed, so these two lines keep
        // their order.
        link->getChildren().push_back(ChildEntry(ObjectPath(name)));
        link->getChildren().back().addTag(StringID(Bor_ChildLaunchComponent::LaunchAllTag), String8("true"));
    }
    platform->addComponent(link);
    // Both tuples must deduce to the same type, or the braced list has no single element type and
    // does not compile.
    for (const auto& [name, path, x] :
         {std::tuple{demo::GletBubbleName, demo::BubbleTemplatePath, demo::GletBubbleX},
          std::tuple{demo::PowerUpBubbleName, demo::PowerUpBubbleTemplatePath, demo::PowerUpBubbleX}}) {
        Actor* bubble = placeBubbleActor(level, name, path, Vec3d(x, demo::BubbleRestY, demo::GletZ));
        bubble->setLocalInitialScale(Vec2d(demo::BubbleScale, demo::BubbleScale));
    }
    Actor* heart = placeBubbleActor(level, demo::HealthRewardName, demo::HealthRewardTemplatePath,
                                    Vec3d(demo::HealthRewardX, demo::HealthRewardY, demo::GletZ));
    // The unit quad is drawn 0.4 wide, reaching 0.2 to each side of the heart's position.
    heart->setLocalInitialScale(Vec2d(0.4f, 0.4f));
}

} // namespace demobubbles
} // namespace ZOK
