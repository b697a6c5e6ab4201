/*
 * Adds drowning, wind and launch reactions to the ground creature by switching to one of three
 * optional behaviours. Events choose the wind and launch behaviours and hand them their data
 * before the switch, while Update checks for water and for the moment of landing. When one of
 * these two ends, onBehaviorFinished picks what follows; other endings go to the ground creature.
 * The sender of a gust is carried from onEvent to onBehaviorFinished in m_lastHitSender.
 */
#include "game/enemies/Bor_MurkelAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIWaterBaseBehavior.h"
#include "game/enemies/Bor_AIGrumbelWindBehavior.h"
#include "game/enemies/Bor_AIMurkelLaunchBehavior.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

Bor_MurkelAIComponent_Template::~Bor_MurkelAIComponent_Template() {
    delete m_windBehavior;
    delete m_waterBehavior;
    delete m_launchBehavior;
}

// The calls run wind, water, launch, which is the order of the fields in the data; the order of
// creation in onActorLoaded differs and does not matter to it.
void Bor_MurkelAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_GroundAIComponent_Template::SerializeImpl(serializer, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_windBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_waterBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_launchBehavior, flags);
}

ActorComponent* Bor_MurkelAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_MurkelAIComponent();
}

u32 Bor_MurkelAIComponent_Template::getComponentClassCRC() const { return Bor_MurkelAIComponent::GetClassCRCStatic(); }

const Bor_MurkelAIComponent_Template* Bor_MurkelAIComponent::getMurkelTemplate() const {
    return DynamicCast<Bor_MurkelAIComponent_Template>(m_template);
}

void Bor_MurkelAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    // The ground creature's behaviours first (it makes its own only into an
    // empty list), then these three, set up as it sets up its own.
    const bool first = m_behaviors.empty();
    // The state of the list has to be read before this call, because the base fills it and the
    // test would then fail on a first load too.
    Bor_GroundAIComponent::onActorLoaded(type);
    const Bor_MurkelAIComponent_Template* tpl = getMurkelTemplate();
    if (tpl && first) {
        m_waterBehavior = createAiBehaviorAndCast<Bor_AIWaterBaseBehavior>(tpl->m_waterBehavior);
        m_windBehavior = createAiBehaviorAndCast<Bor_AIGrumbelWindBehavior>(tpl->m_windBehavior);
        m_launchBehavior = createAiBehaviorAndCast<Bor_AIMurkelLaunchBehavior>(tpl->m_launchBehavior);
        // The casts give the braced list a single element type. The base's load step is already
        // over here, so these behaviours get their init call from this loop.
        for (AIBehavior* behavior :
             {static_cast<AIBehavior*>(m_waterBehavior), static_cast<AIBehavior*>(m_windBehavior),
              static_cast<AIBehavior*>(m_launchBehavior)})
            if (behavior && m_actor)
                behavior->init(m_actor, this);
    }
    if (!m_actor)
        return;
    m_actor->registerEvent(WindStim::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventQueryChildLaunch::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventChildLaunch::GetClassCRCStatic(), this);
}

void Bor_MurkelAIComponent::Update(f32 dt) {
    // Keeps a drowning or dying Murkel, which may still lie in the region, from starting over at
    // each update.
    if (m_actor && !isCurrent(m_waterBehavior) && !isCurrent(m_deathBehavior)) {
        const PolyLine* region = AIUtils::getPolylineRegion(
            DepthRange(m_actor->getDepth()), StringID(Bor_AIWaterBaseBehavior::SwimRegionId), m_actor->get2DPos());
        if (region) {
            startDrowning(region->getRef());
            return;
        }
    }
    // The land action is tested for null first, as a null land action would otherwise match a null
    // current action. Once the attack has taken over, the launch behaviour is no longer current
    // and this does not run again.
    if (m_launchBehavior && isCurrent(m_launchBehavior) && m_launchBehavior->getLandAction() &&
        m_launchBehavior->getCurrentAction() == m_launchBehavior->getLandAction() && m_attackBehavior) {
        const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
        // Landing beside an enemy it attacks straight away, without the
        // detect reaction.
        if (Actor* enemy = tpl ? getClosestEnemy(tpl->m_detectionBox, nullptr) : nullptr) {
            // Set ahead of startAttack so that the attack finds it when it starts.
            setSkipDetection(1);
            startAttack(enemy->getRef());
        }
    }
    Bor_GroundAIComponent::Update(dt);
}

void Bor_MurkelAIComponent::onEvent(Event* event) {
    Bor_GroundAIComponent::onEvent(event);
    if (!event || !m_actor)
        return;
    if (WindStim* wind = DynamicCast<WindStim>(event)) {
        // A further gust does not restart the walk or replace the remembered sender.
        if (!m_windBehavior || isCurrent(m_windBehavior))
            return;
        // Only a gust against the way it looks; one across or from behind
        // is ignored.
        if (wind->getWindForce().dot(AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped())) >= 0.f)
            return;
        // Reached only when the force points against the look direction. Looking along (1, 0), a
        // force of (-3, 0) gives -3 and gets here; (0, 5) gives 0 and (2, 0) gives 2, and both
        // stop above. The strength plays no part in the test.
        m_lastHitSender = ActorRef(wind->getSender());
        m_windBehavior->setData(wind);
        setBehavior(m_windBehavior, 0);
    } else if (Bor_EventQueryChildLaunch* query = DynamicCast<Bor_EventQueryChildLaunch>(event)) {
        // Without a launch behaviour the value stays as the asker set it.
        if (m_launchBehavior)
            query->m_value = 1;
    } else if (Bor_EventChildLaunch* launch = DynamicCast<Bor_EventChildLaunch>(event)) {
        if (!m_launchBehavior)
            return;
        // Both ends of the flight are set before the switch. The destination is the actor's
        // position at this moment, so it must be read before the flight moves it.
        m_launchBehavior->setStartPos(launch->m_launchOrigin);
        m_launchBehavior->setDestPos(m_actor->getPos());
        setBehavior(m_launchBehavior, 0);
    }
}

void Bor_MurkelAIComponent::onBehaviorFinished() {
    if (m_windBehavior && isCurrent(m_windBehavior)) {
        // The one who sent the gust, when it still exists.
        Actor* sender = AIUtils::getActor(m_lastHitSender.getObjectRef());
        if (!sender)
            return;
        // Attacking needs both an attack behaviour and a sender whose faction is a target; failing
        // either, it roams.
        if (m_attackBehavior && AIUtils::isTarget(getFaction(), AIUtils::getFaction(sender)))
            startAttack(sender->getRef());
        else
            startRoam();
        return;
    }
    // Not reached after a landing beside an enemy if Update has already replaced the launch with
    // an attack. Returning here keeps the base from choosing a second follow-up.
    if (m_launchBehavior && isCurrent(m_launchBehavior)) {
        startSleep();
        return;
    }
    Bor_GroundAIComponent::onBehaviorFinished();
}

// The whole launch behaviour counts, landing included, until another behaviour takes over.
int Bor_MurkelAIComponent::isSquashAuthorized() const { return isCurrent(m_launchBehavior) ? 0 : 1; }

void Bor_MurkelAIComponent::startDrowning(ObjectRef polyline) {
    // After startDeath the check on the death behaviour in Update keeps this from being called
    // again.
    if (!m_waterBehavior) {
        startDeath();
        return;
    }
    m_waterBehavior->setSwimingPolyline(polyline);
    setBehavior(m_waterBehavior, 0);
}

} // namespace ZOK
