/*
 * Turns a designer's template into a turret that switches between up to eight behaviours, driven
 * by events, by health and by the nearest enemy. Loading builds the behaviours, then start() picks
 * the first one; after that Update() chooses between idle, attack, closing and death, while event
 * handlers start the hit, crush and trigger reactions. onBehaviorFinished() leads a finished
 * behaviour on to its successor. m_active is the shared gate: while it is 0, Update() looks for no
 * enemy, so opening, closing and closed states are left to run. Switches go through switchTo(),
 * which ignores an absent behaviour.
 */
#include "game/bosses/Bor_ShooterTurretAIComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysWorld.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/events/Bor_DamageStimAccess.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_ShooterAttackAccess.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIReceiveHitBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

typedef Bor_ShooterTurretAIComponent Turret;

namespace {

constexpr f32 TurretPi = 3.14159265f;

void serializeBox(CSerializerObject* serializer, AABB& box) {
    // When the group does not open, the box is left untouched, so a template keeps its default
    // corners. The close call belongs inside the branch because it pairs with a successful open.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, box.m_min);
        serializer->Serialize(nullptr, box.m_max);
        serializer->CloseObjectGroup();
    }
}

} // namespace

Bor_ShooterTurretAIComponent_Template::~Bor_ShooterTurretAIComponent_Template() {
    // Slots left null need no test, as deleting a null pointer does nothing.
    for (TemplateAIBehavior* b : {m_idle, m_attack, m_receiveHit, m_death, m_crush, m_open, m_close, m_closed})
        delete b;
}

void Bor_ShooterTurretAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_MultiPiecesActorAIComponent_Template::SerializeImpl(serializer, flags);
    // No field names are passed to the serializer, so the order of these slots and of the calls
    // below is what matches values to members. A slot moved here without moving it in the data
    // would load one behaviour into another's place.
    for (TemplateAIBehavior** slot :
         {&m_idle, &m_attack, &m_receiveHit, &m_death, &m_crush, &m_open, &m_close, &m_closed})
        TemplateAIBehavior::SerializeMember(serializer, *slot, flags);
    serializer->Serialize(nullptr, m_detectionRadius);
    serializer->Serialize(nullptr, m_tooCloseRadius);
    serializer->Serialize(nullptr, m_useRadius);
    serializeBox(serializer, m_detectionBox);
    serializeBox(serializer, m_tooCloseBox);
    serializer->Serialize(nullptr, m_triggerActivated);
    serializer->Serialize(nullptr, m_orientFromAngle);
    serializer->Serialize(nullptr, m_flipped);
}

ActorComponent* Bor_ShooterTurretAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Turret();
}

u32 Bor_ShooterTurretAIComponent_Template::getComponentClassCRC() const { return Turret::GetClassCRCStatic(); }

const Bor_ShooterTurretAIComponent_Template* Turret::getTurretTemplate() const {
    return DynamicCast<Bor_ShooterTurretAIComponent_Template>(m_template);
}

void Turret::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_MultiPiecesActorAIComponent::SerializeImpl(serializer, flags);
    // The placed-instance values are handled only under this flag; for other passes just the base
    // class's part runs.
    if (flags & ESerializeFlag_DataOrEdit) {
        m_bulletTiming.Serialize(serializer, flags);
        serializer->Serialize(nullptr, m_attackAngle);
    }
}

void Turret::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_ShooterTurretAIComponent_Template* tpl = getTurretTemplate();
    if (tpl) {
        m_idle = createAiBehavior(tpl->m_idle);
        // Kept only when it is a shooter attack.
        m_attack = createAiBehavior(tpl->m_attack);
        // The attack is later handed to prepare(), which expects a shooter attack, so another kind
        // is discarded here. It is also discarded when no access object is available to check it.
        // With m_attack null the turret still spots enemies but does not fire.
        const Bor_ShooterAttackAccess* attacks = Bor_ShooterAttackAccess::get();
        if (m_attack && !(attacks && attacks->isAttack(m_attack))) {
            dropBehavior(m_attack);
            m_attack = nullptr;
        }
        m_receiveHit = createAiBehaviorAndCast<AIReceiveHitBehavior>(tpl->m_receiveHit);
        m_death = createAiBehavior(tpl->m_death);
        m_crush = createAiBehavior(tpl->m_crush);
        m_open = createAiBehavior(tpl->m_open);
        m_close = createAiBehavior(tpl->m_close);
        m_closed = createAiBehavior(tpl->m_closed);
    }
    Bor_MultiPiecesActorAIComponent::onActorLoaded(type);
    if (m_actor) {
        m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
        // The stomp query and the crushed event are asked for only when there is a crush behaviour
        // to answer them with.
        if (m_crush) {
            m_actor->registerEvent(EventInteractionQuery::GetClassCRCStatic(), this);
            m_actor->registerEvent(EventCrushed::GetClassCRCStatic(), this);
        }
        if (tpl && tpl->m_triggerActivated)
            m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
        if (tpl && tpl->m_orientFromAngle) {
            int flip = tpl->m_flipped ? 0 : 1;
            if (std::cos(m_actor->getAngle()) < 0.f)
                flip = !flip;
            m_actor->setFlipped(flip);
        }
    }
    start();
}

// A null behaviour leaves the current one running, which lets callers pass optional slots without
// testing them. With force 0 the request is an ordinary one; start() passes 1 to impose the
// initial state.
void Turret::switchTo(AIBehavior* behavior, int force) {
    if (behavior)
        setBehavior(behavior, force);
}

void Turret::start() {
    // Watching begins at once only in the last branch. With an opening, m_active stays 0 until
    // onBehaviorFinished() sees m_open end; with a trigger, it stays 0 until processTrigger() has
    // opened the turret.
    m_active = 0;
    const Bor_ShooterTurretAIComponent_Template* tpl = getTurretTemplate();
    if (tpl && tpl->m_triggerActivated) {
        switchTo(m_closed, 1);
    } else if (m_open) {
        switchTo(m_open, 1);
    } else {
        m_active = 1;
        switchTo(m_idle, 1);
    }
}

void Turret::onCheckpointLoaded() {
    Bor_AIComponent::onCheckpointLoaded();
    unpause();
    // Runs last, so a reload returns to the same initial state as a first load: closed, opening or
    // idle, whatever the turret was doing before.
    start();
}

void Turret::onEvent(Event* event) {
    Bor_MultiPiecesActorAIComponent::onEvent(event);
    if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event))
        processInteractionQuery(query);
    else if (EventCrushed* crushed = DynamicCast<EventCrushed>(event))
        processCrushed(crushed);
    else if (EventTrigger* trigger = DynamicCast<EventTrigger>(event))
        processTrigger(trigger);
}

void Turret::processInteractionQuery(EventInteractionQuery* query) {
    // The game manager's stomp setting is the scene settings' enemies one
    // (on unless a scene turns it off), not the players' crush setting.
    const Bor_GameManager* manager = Bor_GameManager::get();
    // The query is left unanswered for a turret with no health or one already playing its crush,
    // so a second stomp is not accepted while the first is being shown.
    if (query && getHealth() >= 1 && manager && manager->areEnemiesCrushable() &&
        (!m_crush || m_currentBehavior != m_crush))
        query->setAnswer(1);
}

void Turret::processCrushed(EventCrushed* event) {
    if (!m_crush)
        return;
    receiveCrush(event);
    playLastHitFx();
    switchTo(m_crush, 0);
}

// m_active is not changed by a crush, so an open turret starts looking for enemies again on its
// next Update().
void Turret::onFinishedCrush() { switchTo(m_idle, 0); }

void Turret::processTrigger(EventTrigger* event) {
    const Bor_ShooterTurretAIComponent_Template* tpl = getTurretTemplate();
    if (!event || !tpl || !tpl->m_triggerActivated)
        return;
    if (event->m_activated) {
        // With an opening behaviour, m_active is raised when that behaviour ends, not here. A
        // switch-off trigger acts only on an active turret, so one that arrives during the opening
        // changes nothing.
        if (m_open) {
            switchTo(m_open, 0);
        } else {
            m_active = 1;
            switchTo(m_idle, 0);
        }
    } else if (m_active) {
        closeDown();
    }
}

void Turret::closeDown() {
    // Clearing the gate first keeps Update() from replacing the closing behaviour with idle or
    // attack. If both close slots are null, the current behaviour simply stays.
    m_active = 0;
    switchTo(m_close ? m_close : m_closed, 0);
}

void Turret::Update(f32 dt) {
    Bor_MultiPiecesActorAIComponent::Update(dt);
    // The initial count separates a turret that has lost its pieces from one built without any;
    // without that test the latter would close on its first active frame.
    if (m_active && getInitialPieceCount() != 0 && getPieces().empty())
        closeDown();
    if (getHealth() <= 0) {
        // Once the death behaviour is current this block is skipped, so the stim is not disabled
        // again and the behaviour not restarted. The return below also keeps a dead turret from
        // searching for enemies.
        if (!m_death || m_currentBehavior != m_death) {
            if (const Bor_DamageStimAccess* stims = Bor_DamageStimAccess::get())
                stims->setDisabled(m_actor, 1);
            switchTo(m_death, 0);
            unregisterObjects();
        }
        return;
    }
    // Hit and crush reactions play to their end undisturbed; onBehaviorFinished() brings them back
    // to idle.
    if ((m_receiveHit && m_currentBehavior == m_receiveHit) || (m_crush && m_currentBehavior == m_crush) || !m_active)
        return;
    int tooClose = 0;
    const ObjectRef enemy = findEnemy(tooClose);
    if (enemy.isValid()) {
        const Bor_ShooterAttackAccess* attacks = Bor_ShooterAttackAccess::get();
        // An enemy that is too close leaves the current behaviour as it is: an attack under way is
        // not cut short, and a new one is not begun.
        if (tooClose || !m_attack || !attacks)
            return;
        // Target, rhythm and angle are set before the switch so that the attack starts with them,
        // and are refreshed on later frames while an enemy is in range. An angle of 90 degrees is
        // passed as about 1.5708 radians.
        attacks->prepare(m_attack, enemy, &m_bulletTiming, m_attackAngle * DegreesToRadians);
        switchTo(m_attack, 0);
    } else if (!m_idle || m_currentBehavior != m_idle) {
        switchTo(m_idle, 0);
    }
}

ObjectRef Turret::findEnemy(int& tooClose) const {
    const Bor_ShooterTurretAIComponent_Template* tpl = getTurretTemplate();
    if (!m_actor || !tpl)
        return ObjectRef();
    const int flipped = m_actor->isFlipped() ? 1 : 0;
    if (tpl->m_useRadius) {
        Actor* enemy = AIUtils::getClosestEnemy(m_actor, flipped, tpl->m_detectionRadius, 1, nullptr, 0);
        if (!enemy)
            return ObjectRef();
        const Vec2d d = enemy->get2DPos() - m_actor->get2DPos();
        // Squared values avoid a square root. With the default radius of 1, an enemy at offset
        // (0.6, 0.6) gives 0.72 and is too close, while one at (1, 0) gives 1 and can be fired at.
        if (d.x * d.x + d.y * d.y < tpl->m_tooCloseRadius * tpl->m_tooCloseRadius)
            tooClose = 1;
        return enemy->getRef();
    }
    // The too-close box is tested first because it may overlap the detection box; an enemy inside
    // both must count as too close.
    if (Actor* near = AIUtils::getClosestEnemy(m_actor, flipped, tpl->m_tooCloseBox, nullptr)) {
        tooClose = 1;
        return near->getRef();
    }
    if (Actor* enemy = AIUtils::getClosestEnemy(m_actor, flipped, tpl->m_detectionBox, nullptr))
        return enemy->getRef();
    return ObjectRef();
}

void Turret::processHit(HitStim* stim) {
    // m_forwardingHit stops recursion: if a piece reports the stim back while it is being passed
    // on below, this call returns at once. Without a receive-hit behaviour the hit is neither
    // acknowledged nor passed on.
    if (!stim || m_forwardingHit || !AIUtils::isEnemyHit(stim, getFaction(), nullptr) || !m_receiveHit ||
        (m_death && m_currentBehavior == m_death))
        return;
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        EventHitSuccessful answer;
        if (m_actor)
            answer.setSender(m_actor->getRef());
        answer.setReference(ObjectRef());
        answer.setFlag(1);
        sender->onEvent(&answer);
    }
    switchTo(m_receiveHit, 0);
    m_receiveHit->setData(stim);
    m_forwardingHit = 1;
    // The size is read again on each turn, so the index stays within the list even if a piece's
    // reaction shortens it.
    for (u32 i = 0; i < u32(getPieces().size()); ++i)
        if (Actor* piece = getPieces()[i].m_piece.getActor())
            piece->onEvent(stim);
    m_forwardingHit = 0;
}

void Turret::onPieceHit(Actor*) {}

void Turret::onBehaviorFinished() {
    // Saved before the base call, so the tests below concern the behaviour that ended even if the
    // base call changes m_currentBehavior.
    AIBehavior* finished = m_currentBehavior;
    Bor_MultiPiecesActorAIComponent::onBehaviorFinished();
    if (!finished)
        return;
    if (finished == m_receiveHit || finished == m_attack) {
        switchTo(m_idle, 0);
    } else if (finished == m_crush) {
        onFinishedCrush();
    } else if (finished == m_open) {
        switchTo(m_idle, 0);
        m_active = 1;
    } else if (finished == m_close) {
        switchTo(m_closed, 0);
    }
}

f32 Turret::computeWindAlongFacing() const {
    if (!m_actor)
        return 0.f;
    Vec2d sum(0.f, 0.f);
    if (const PhysWorld* world = PhysWorld::instance()) {
        PhysActorForcesContainer forces;
        world->getWindForces(m_actor->get2DPos(), Vec2d(0.f, 0.f), m_actor->getDepth(), forces);
        for (u32 i = 0; i < forces.size(); ++i)
            sum = sum + forces[i].m_force;
    }
    // A flipped actor faces the mirrored direction, hence pi minus the angle. At angle 0 a wind of
    // (3, 0) gives 3 unflipped and -3 flipped: positive blows the way the turret faces, negative
    // against it.
    const f32 angle = m_actor->isFlipped() ? TurretPi - m_actor->getAngle() : m_actor->getAngle();
    return sum.x * std::cos(angle) + sum.y * std::sin(angle);
}

void Turret::updateAnimInput() {
    Bor_MultiPiecesActorAIComponent::updateAnimInput();
    if (m_animatedComponent)
        setAIAnimInputF32(m_animatedComponent, StringID(WindInput), computeWindAlongFacing());
}

const char* Turret::getStateName() const {
    const AIBehavior* b = m_currentBehavior;
    if (!b)
        return "none";
    const struct {
        const AIBehavior* behavior;
        const char* name;
    } slots[] = {{m_idle, "idle"},   {m_attack, "attack"}, {m_receiveHit, "hit"}, {m_death, "death"},
                 {m_crush, "crush"}, {m_open, "open"},     {m_close, "close"},    {m_closed, "closed"}};
    // The current behaviour is not null at this point, so empty slots cannot match.
    for (const auto& s : slots)
        if (s.behavior == b)
            return s.name;
    return "other";
}

} // namespace ZOK
