/*
 * Runs an explosion from activation to the actor's removal. Loading prepares what needs the
 * spawner and copies the template's reward request; activation sets the health to 0, then starts
 * the effect, the debris and the reward, all at once. The updates that follow grow the hit circle,
 * sending one stim at each growth step, and wait for both growth and animation before removing the
 * actor or ending the action. Apart from that, the action answers a count query with the most its
 * reward could give.
 */
#include "game/ai/Bor_AIExplodeAction.h"

#include "core/math/MathConstants.h"
#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/GraphicComponent.h"
#include "engine/managers/WorldManager.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

namespace {

// The hit types the template can be given, each labelled by its own number; 2 has no entry.
const CSerializerObject::EnumValue ExplodeHitTypes[] = {
    {-1, "-1"}, {0, "0"}, {1, "1"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
};

} // namespace

u32 Bor_AIExplodeAction::s_explosions = 0;
u32 Bor_AIExplodeAction::s_debris = 0;

Bor_AIExplodeAction_Template::Bor_AIExplodeAction_Template()
    : m_startRadius(0.f), m_endRadius(1.f), m_growDuration(0.f), m_unused(0), m_hitType(0), m_hitLevel(0),
      m_removeActor(1), m_fxName(), m_debrisPath(), m_debrisCount(0), m_debrisSpread(2.f * MTH_PI),
      m_debrisStartAngle(0.f), m_rewardEvent(nullptr), m_rewardByHitLevel() {
    m_rewardByHitLevel.push_back(0);
    m_rewardByHitLevel.push_back(1);
    m_rewardByHitLevel.push_back(2);
    m_rewardByHitLevel.push_back(4);
}

Bor_AIExplodeAction_Template::~Bor_AIExplodeAction_Template() { delete m_rewardEvent; }

// Takes ownership and deletes the event held before. Setting the same pointer again must do
// nothing, or the event would be deleted and then kept.
void Bor_AIExplodeAction_Template::setRewardEvent(Bor_EventSpawnReward* event) {
    if (event == m_rewardEvent)
        return;
    delete m_rewardEvent;
    m_rewardEvent = event;
}

// The upper bound used for the count query: 4 with the default list.
u32 Bor_AIExplodeAction_Template::getLargestReward() const {
    u32 largest = 0;
    for (u32 v : m_rewardByHitLevel)
        largest = v > largest ? v : largest;
    return largest;
}

// The fields carry no names, so their order is the data's layout. The unused int is read too, as
// leaving it out would shift the fields after it.
void Bor_AIExplodeAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_startRadius);
    serializer->Serialize(nullptr, m_endRadius);
    serializer->Serialize(nullptr, m_growDuration);
    serializer->Serialize(nullptr, m_unused);
    serializer->SerializeEnum(nullptr, m_hitType, ExplodeHitTypes,
                              u32(sizeof(ExplodeHitTypes) / sizeof(ExplodeHitTypes[0])));
    serializer->Serialize(nullptr, m_hitLevel);
    serializer->Serialize(nullptr, m_removeActor);
    serializer->Serialize(nullptr, m_fxName);
    serializer->Serialize(nullptr, m_debrisPath);
    serializer->Serialize(nullptr, m_debrisCount);
    serializer->Serialize(nullptr, m_debrisSpread);
    serializer->Serialize(nullptr, m_debrisStartAngle);
    Bor_AIComponent_Template::serializeRewardEvent(serializer, m_rewardEvent, flags);
    serializer->Serialize(nullptr, m_rewardByHitLevel, flags);
}

AIAction* Bor_AIExplodeAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIExplodeAction();
}

Bor_AIExplodeAction::Bor_AIExplodeAction()
    : m_shape(0.f), m_radius(0.f), m_growTime(0.f), m_generator(), m_hasDebris(0), m_removeTimer(0.f),
      m_reward(nullptr), m_hitsSent(0), m_debrisSpawned(0), m_rewardsSent(0), m_debrisDirections() {}

Bor_AIExplodeAction::~Bor_AIExplodeAction() { delete m_reward; }

void Bor_AIExplodeAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    const Bor_AIExplodeAction_Template* tpl = DynamicCast<Bor_AIExplodeAction_Template>(m_template);
    if (!tpl || !m_actor)
        return;
    // Debris needs both a path and a count above 0; throwDebris runs only when this flag is set.
    m_hasDebris = !tpl->m_debrisPath.isEmpty() && tpl->m_debrisCount != 0 ? 1 : 0;
    if (m_hasDebris) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_generator, tpl->m_debrisPath);
    }
    // The copy is made through the event's own class, so a derived request keeps its type, and
    // only once, so a reload keeps the one already held. It is written to at each send, which the
    // template's event must not be.
    if (tpl->m_rewardEvent && !m_reward) {
        IRTTIObject* made = tpl->m_rewardEvent->CreateNewObject();
        m_reward = DynamicCast<Bor_EventSpawnReward>(made);
        if (!m_reward)
            delete made;
        else
            BinaryClone(tpl->m_rewardEvent, m_reward);
    }
    // Registered for the AI component, so that the count query handled in onEvent can reach this
    // actor's AI.
    if (m_aiComponent)
        m_actor->registerEvent(Bor_EventQueryGletCount::GetClassCRCStatic(), m_aiComponent);
}

// The health goes to 0 even without a template. The timers are reset so that the action can be
// activated again; a remove timer of 0 means that no removal is pending, which update relies on.
void Bor_AIExplodeAction::onActivate() {
    AIAction::onActivate();
    const Bor_AIExplodeAction_Template* tpl = DynamicCast<Bor_AIExplodeAction_Template>(m_template);
    if (m_aiComponent)
        m_aiComponent->setHealth(0);
    m_radius = tpl ? tpl->m_startRadius : 0.f;
    m_growTime = 0.f;
    m_removeTimer = 0.f;
    ++s_explosions;
    if (!tpl || !m_actor)
        return;
    if (m_fxControllerComponent) {
        const StringID fx = tpl->m_fxName.isValid() ? tpl->m_fxName : StringID("Explode");
        const u32 handle = m_fxControllerComponent->playFX(fx);
        m_fxControllerComponent->setFXPos(handle, m_actor->getPos());
    }
    if (m_hasDebris)
        throwDebris();
    spawnReward();
}

// Must be called with the template and actor present, as onActivate has checked: neither is tested
// here.
void Bor_AIExplodeAction::throwDebris() {
    const Bor_AIExplodeAction_Template* tpl = DynamicCast<Bor_AIExplodeAction_Template>(m_template);
    m_debrisDirections.clear();
    const u32 count = tpl->m_debrisCount;
    // The fan includes both its edges, hence count - 1 gaps. Five pieces over half a turn get
    // steps of 45 degrees: 0, 45, 90, 135 and 180 from the start angle. A single piece takes step
    // 0, which also avoids a division by 0.
    const f32 step = count > 1 ? tpl->m_debrisSpread.ToRadians() / f32(count - 1) : 0.f;
    Vec2d d = Vec2d(1.f, 0.f).Rotate(tpl->m_debrisStartAngle.ToRadians());
    // Debris goes into the root scene of the current world, while the reward uses the actor's own
    // scene.
    WorldManager* worlds = WorldManager::instance();
    World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    Scene* scene = world ? world->getRootScene() : nullptr;
    const Vec2d p0 = m_actor->get2DPos();
    const f32 z = m_actor->getDepth();
    for (u32 i = 0; i < count; ++i) {
        m_debrisDirections.push_back(d);
        // The pieces aim at the end radius, the same distance the hit circle grows to.
        const Vec2d target = p0 + d * tpl->m_endRadius;
        Actor* debris = m_generator.getSpawnee(scene, m_actor->getPos(), m_actor->getAngle());
        if (debris) {
            const Vec2d span = target - p0;
            // The two middle points lie on the line to the target at about one and two thirds, so
            // the path is straight and evenly paced. With an end radius of 3 the points lie at 0,
            // 0.999, 1.998 and 3.
            EventSetupBezier setup(Vec3d(p0, z), Vec3d(p0 + span * 0.333f, z), Vec3d(p0 + span * 0.666f, z),
                                   Vec3d(target, z));
            setup.setSender(m_actor->getRef());
            debris->onEvent(&setup);
            EventSetDirection direction;
            direction.setSender(m_actor->getRef());
            direction.setDirection(d);
            debris->onEvent(&direction);
            ++m_debrisSpawned;
            ++s_debris;
        }
        // A failed spawn still turns the fan.
        d = d.Rotate(step);
    }
}

// Sends at most one request per activation. Nothing is sent without a valid last attacker or when
// the hit level has no entry in the list; the signed level is tested for below 0 before it is used
// as an index.
void Bor_AIExplodeAction::spawnReward() {
    const Bor_AIExplodeAction_Template* tpl = DynamicCast<Bor_AIExplodeAction_Template>(m_template);
    if (!m_reward || !m_aiComponent || !tpl)
        return;
    const ActorRef attacker = m_aiComponent->getLastHitSender();
    if (!attacker.isValid())
        return;
    const i32 level = m_aiComponent->getLastHitLevel();
    if (level < 0 || u32(level) >= tpl->m_rewardByHitLevel.size())
        return;
    GameManager* manager = GameManager::instance();
    if (!manager)
        return;
    m_reward->m_numRewards = tpl->m_rewardByHitLevel[u32(level)];
    m_reward->m_scene = m_actor->getScene();
    m_reward->m_spawnPos = m_actor->getPos();
    // The attacker is the fallback: a Bor_AIComponent replaces it only when its reward receiver is
    // valid.
    m_reward->m_earner = attacker.getObjectRef();
    if (const Bor_AIComponent* game = DynamicCast<Bor_AIComponent>(m_aiComponent))
        if (game->getRewardReceiver().isValid())
            m_reward->m_earner = game->getRewardReceiver();
    m_reward->m_ejectionAxis = m_aiComponent->getLastHitDir();
    // The request is reused, so rewards listed by an earlier send must not remain in it.
    m_reward->m_spawnedRewards.clear();
    m_reward->setSender(m_actor->getRef());
    manager->onEvent(m_reward);
    ++m_rewardsSent;
}

// Sends the circle at its present radius. Without a stims manager, or when no stim can be had,
// this step of the growth simply makes no hit.
void Bor_AIExplodeAction::sendStim() {
    StimsManager* stims = StimsManager::instance();
    const Bor_AIExplodeAction_Template* tpl = DynamicCast<Bor_AIExplodeAction_Template>(m_template);
    if (!stims || !tpl || !m_actor)
        return;
    m_shape.setRadius(m_radius);
    PunchStim* stim = stims->requestStim<PunchStim>(&m_shape);
    if (!stim)
        return;
    const Vec2d pos = m_actor->get2DPos();
    // The previous position equals the present one: the hit spreads by its radius and does not
    // sweep along a path.
    stim->setPos(pos);
    stim->setPrevPos(pos);
    stim->setDirection(Vec2d(1.f, 0.f));
    stim->setAngle(m_actor->getAngle());
    stim->setDepth(m_actor->getDepth());
    stim->setFxPos(m_actor->getPos());
    stim->setSender(m_actor->getRef());
    stim->setLevel(tpl->m_hitLevel);
    stim->m_receiveHitType = tpl->m_hitType;
    if (m_aiComponent)
        stim->setFaction(m_aiComponent->getFaction());
    stims->sendStim(stim);
    ++m_hitsSent;
}

void Bor_AIExplodeAction::update(f32 dt) {
    AIAction::update(dt);
    const Bor_AIExplodeAction_Template* tpl = DynamicCast<Bor_AIExplodeAction_Template>(m_template);
    if (!tpl || !m_actor)
        return;
    bool done = true;
    // With start radius 0, end radius 2, duration 0.5 and updates of 0.25, the first update sends
    // radius 1 and the second radius 2, which ends the growth. A duration of 0 skips this, so no
    // stim is sent and the growth counts as done at once.
    if (tpl->m_growDuration > 0.f && m_growTime < tpl->m_growDuration) {
        m_growTime += dt;
        // Clamping the time makes the last stim go out at exactly the end radius, even when the
        // frame overshoots the duration.
        if (m_growTime >= tpl->m_growDuration)
            m_growTime = tpl->m_growDuration;
        else
            done = false;
        m_radius = tpl->m_startRadius + (tpl->m_endRadius - tpl->m_startRadius) * m_growTime / tpl->m_growDuration;
        sendStim();
    }
    // A name of "-" counts as no animation. The actor is then hidden from the first update on,
    // while the hit may still be growing.
    if (tpl->m_animName.isValid() && tpl->m_animName != StringID("-")) {
        done = done && isAnimFinished();
    } else if (GraphicComponent* graphic = m_actor->GetComponent<GraphicComponent>()) {
        graphic->setAlpha(0.f);
    }
    // The countdown comes before the arming below, so a timer set in this update first loses time
    // in the next one.
    if (m_removeTimer > 0.f) {
        m_removeTimer -= dt;
        if (m_removeTimer <= 0.f) {
            if (m_actor->hasActorFlag(Actor::ActorFlag_Spawned))
                m_actor->disable();
            else
                m_actor->requestDestruction();
        }
    }
    // The test for 0 keeps a running countdown from being set back to 1 second on each update.
    if (done && m_removeTimer == 0.f) {
        if (tpl->m_removeActor)
            m_removeTimer = 1.f;
        else if (m_aiBehavior)
            m_aiBehavior->onActionFinished();
    }
}

// Answers only when the template's reward is a Bor_EventSpawnRewardGlet. The level of the final
// hit is not known yet, so the largest amount is added; += keeps what others have already put into
// the count.
void Bor_AIExplodeAction::onEvent(Event* event) {
    AIAction::onEvent(event);
    Bor_EventQueryGletCount* query = DynamicCast<Bor_EventQueryGletCount>(event);
    const Bor_AIExplodeAction_Template* tpl = DynamicCast<Bor_AIExplodeAction_Template>(m_template);
    if (!query || !tpl || !m_actor || !DynamicCast<Bor_EventSpawnRewardGlet>(tpl->m_rewardEvent))
        return;
    const Spawner* spawner = Spawner::exists() ? Spawner::instance() : nullptr;
    const World* world = m_actor->getWorld();
    // An actor living in the spawner's own world is left out of the count. Without a spawner or a
    // world this test does not apply, and the actor is counted.
    if (spawner && world && world->getRef() == spawner->getWorld())
        return;
    query->m_firstCount += tpl->getLargestReward();
}

} // namespace ZOK
