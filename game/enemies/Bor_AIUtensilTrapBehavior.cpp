/*
 * Moves a one-shot trap through Armed, Triggered, Flying, Striking and Stuck, with changeState
 * applying the side effects of each entry. Three sources drive it: update leaves Armed when
 * lineTest finds a player and leaves Flying by distance, while onActionFinished ends Triggered and
 * Striking. onResourceReady picks the starting state from the AI component's health, which
 * entering Stuck sets to 0. The stick distance measured while armed serves both the line test and
 * the ray length given to the animation.
 */
#include "game/enemies/Bor_AIUtensilTrapBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysWorld.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/events/Bor_SubAnchorAccess.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

Bor_AIUtensilTrapBehavior_Template::~Bor_AIUtensilTrapBehavior_Template() {
    delete m_armed;
    delete m_trigger;
    delete m_flight;
    delete m_strike;
    delete m_stuck;
}

void Bor_AIUtensilTrapBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base is not called: these fields start directly with the margin, and their order is that
    // of the data format.
    serializer->Serialize(nullptr, m_stickMargin);
    serializer->Serialize(nullptr, m_flightSpeed);
    AIAction_Template::SerializeMember(serializer, m_armed, flags);
    AIAction_Template::SerializeMember(serializer, m_trigger, flags);
    AIAction_Template::SerializeMember(serializer, m_flight, flags);
    AIAction_Template::SerializeMember(serializer, m_strike, flags);
    AIAction_Template::SerializeMember(serializer, m_stuck, flags);
    serializer->Serialize(nullptr, m_creditTriggeringPlayer);
}

AIBehavior* Bor_AIUtensilTrapBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIUtensilTrapBehavior();
}

const Bor_AIUtensilTrapBehavior_Template* Bor_AIUtensilTrapBehavior::getTrapTemplate() const {
    return DynamicCast<Bor_AIUtensilTrapBehavior_Template>(m_template);
}

const char* Bor_AIUtensilTrapBehavior::getStateName(State_t state) {
    switch (state) {
    case Armed:
        return "armed";
    case Triggered:
        return "triggered";
    case Flying:
        return "flying";
    case Striking:
        return "striking";
    case Stuck:
        return "stuck";
    default:
        return "none";
    }
}

void Bor_AIUtensilTrapBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIUtensilTrapBehavior_Template* tpl = getTrapTemplate();
    if (tpl && m_actions.empty()) {
        m_armedAction = createAiAction(tpl->m_armed);
        m_triggerAction = createAiAction(tpl->m_trigger);
        m_flightAction = createAiAction(tpl->m_flight);
        m_strikeAction = createAiAction(tpl->m_strike);
        m_stuckAction = createAiAction(tpl->m_stuck);
    }
    m_polylineComponent = m_actor ? m_actor->GetComponent<PolylineComponent>() : nullptr;
    // The AI component listens for stim notifications only when the template asks for the credit.
    if (tpl && tpl->m_creditTriggeringPlayer && m_actor)
        m_actor->registerEvent(EventStimNotify::GetClassCRCStatic(), m_aiComponent);
}

void Bor_AIUtensilTrapBehavior::onResourceReady() {
    AIBehavior::onResourceReady();
    // Without an AI component there is no health to remember the firing by, so the trap starts
    // armed.
    if (!m_aiComponent || m_aiComponent->getHealth() != 0) {
        m_skipFirstTest = 1;
        changeState(Armed);
    } else {
        // Fired before the save this actor was restored from.
        sendUndelaySpawn();
        // Going straight to Stuck passes over Striking, where the spawns are otherwise released;
        // hence the call just before.
        changeState(Stuck);
    }
}

void Bor_AIUtensilTrapBehavior::sendUndelaySpawn() {
    if (!m_actor)
        return;
    EventUndelaySpawn undelay;
    undelay.setSender(m_actor->getRef());
    m_actor->onEvent(&undelay);
}

Vec3d Bor_AIUtensilTrapBehavior::getStickPos() const {
    // Without a sub-anchor component the sticking point is where a missing
    // anchor puts it: the world origin.
    Vec3d pos(0.f, 0.f, 0.f);
    if (const Bor_SubAnchorAccess* anchors = Bor_SubAnchorAccess::get())
        if (m_actor && !anchors->getPos(m_actor, StringID(EnemyIds::UtensilStickPosAnchor), pos))
            pos = Vec3d(0.f, 0.f, 0.f);
    return pos;
}

Vec2d Bor_AIUtensilTrapBehavior::getStrikePos() const {
    const Bor_AIUtensilTrapBehavior_Template* tpl = getTrapTemplate();
    const Vec3d stick = getStickPos();
    const Vec2d look = m_actor ? AIUtils::getLookDir(m_actor) : Vec2d(1.f, 0.f);
    const f32 margin = tpl ? tpl->m_stickMargin : 0.f;
    // With the sticking point at (10, 0), facing (1, 0) and a margin of 2, the strike position is
    // (8, 0).
    return Vec2d(stick.x - look.x * margin, stick.y - look.y * margin);
}

f32 Bor_AIUtensilTrapBehavior::getRayLength() const {
    const f32 scaleX = m_actor ? m_actor->getScale().x : 1.f;
    // Written as a negated comparison so that a scale that is not a number also gives 0. The sign
    // is kept further on: a negative scale gives a negative length. A stick distance of 6 at scale
    // 2 gives 3.
    if (!(std::fabs(scaleX) >= MinScaleX))
        return 0.f;
    return m_stickDistance / scaleX;
}

void Bor_AIUtensilTrapBehavior::changeState(State_t state) {
    // Entering the current state again does nothing, so its action is not restarted and its side
    // effects do not run twice.
    if (state == m_state)
        return;
    m_state = state;
    switch (state) {
    case Armed:
        setAction(m_armedAction, 0);
        break;
    case Triggered:
        setAction(m_triggerAction, 0);
        // The update type is CellEnabled from the trigger until Stuck sets it to OnScreen.
        if (m_actor)
            m_actor->setUpdateType(Pickable::UpdateType_CellEnabled, 0);
        break;
    case Flying:
        setAction(m_flightAction, 0);
        break;
    case Striking:
        sendUndelaySpawn();
        setAction(m_strikeAction, 0);
        if (m_actor)
            m_actor->set2DPos(getStrikePos());
        break;
    case Stuck:
        setAction(m_stuckAction, 0);
        if (m_aiComponent)
            m_aiComponent->setHealth(0);
        if (m_actor) {
            m_actor->set2DPos(getStrikePos());
            m_actor->setUpdateType(Pickable::UpdateType_OnScreen, 0);
        }
        break;
    default:
        break;
    }
}

void Bor_AIUtensilTrapBehavior::onActionFinished() {
    // Only these two states end with their action. Armed waits for the line test and Flying for
    // its distance, so a finished action changes nothing there.
    if (m_state == Triggered)
        changeState(Flying);
    else if (m_state == Striking)
        changeState(Stuck);
}

bool Bor_AIUtensilTrapBehavior::lineTest() {
    PhysWorld* world = PhysWorld::instance();
    const GameManager* manager = GameManager::instance();
    if (!world || !manager || !m_actor)
        return false;
    const Vec2d from = m_actor->get2DPos();
    const Vec2d look = AIUtils::getLookDir(m_actor);
    // The ray follows the facing, not the direction of the anchor; only its length comes from the
    // anchor. From (3, 1) facing (-1, 0) with a distance of 10, it ends at (-7, 1).
    const Vec2d to(from.x + look.x * m_stickDistance, from.y + look.y * m_stickDistance);
    PhysRayCastContactsContainer hits;
    world->rayCastPhantoms(from, to, LineFilter, m_actor->getDepth(), hits);
    for (const SRayCastContact& hit : hits) {
        Player* player = manager->getPlayerFromActor(hit.m_owner, 0);
        // Hits that belong to no player or to a dead one are passed over, and the first living
        // player in the list gets the credit.
        if (player && !player->isDead()) {
            m_triggeringPlayer = player->getCurrentActor();
            return true;
        }
    }
    return false;
}

void Bor_AIUtensilTrapBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    if (!m_actor)
        return;
    const Bor_AIUtensilTrapBehavior_Template* tpl = getTrapTemplate();
    if (m_state == Armed) {
        // Measured before lineTest, which uses it as the ray length. It is not refreshed after
        // Armed, so later states keep the last value.
        m_stickDistance = (getStickPos() - m_actor->getPos()).norm();
        if (m_skipFirstTest) {
            // The first armed update only measures the distance; the trap can fire from the second
            // one on.
            m_skipFirstTest = 0;
            return;
        }
        if (lineTest())
            changeState(Triggered);
    } else if (m_state == Flying && tpl) {
        const Vec2d look = AIUtils::getLookDir(m_actor);
        const Vec2d at = m_actor->get2DPos();
        const f32 step = dt * tpl->m_flightSpeed;
        m_actor->set2DPos(Vec2d(at.x + look.x * step, at.y + look.y * step));
        const Vec3d initial = m_actor->getWorldInitialPos();
        // Both distances start at the initial position, so the flight length does not shrink as
        // the trap moves. With the anchor 10 away and a margin of 2 the limit is 8: a step from
        // 7.5 to 8.5 strikes, while exactly 8 flies on. A margin larger than the distance makes
        // the limit negative and the first flight update strikes.
        const f32 length = (getStickPos() - initial).norm() - tpl->m_stickMargin;
        if ((m_actor->getPos() - initial).norm() > length)
            changeState(Striking);
    }
}

void Bor_AIUtensilTrapBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    const Bor_AIUtensilTrapBehavior_Template* tpl = getTrapTemplate();
    if (!event || !tpl || !tpl->m_creditTriggeringPlayer)
        return;
    if (EventStimNotify* notify = DynamicCast<EventStimNotify>(event))
        if (Actor* struck = AIUtils::getActor(notify->getSender()))
            if (Bor_AIComponent* mind = struck->GetComponent<Bor_AIComponent>())
                mind->setRewardReceiver(m_triggeringPlayer);
}

void Bor_AIUtensilTrapBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    // A trap loaded as stuck never ran an armed update, so its stick distance, and with it this
    // length, is 0.
    setAIAnimInputF32(m_animatedComponent, StringID("RayLength"), getRayLength());
    u32 onPolyline = 0;
    if (m_polylineComponent)
        onPolyline =
            (m_polylineComponent->getUsers().size() != 0 || m_polylineComponent->getHangingActors().size() != 0) ? 1u
                                                                                                                 : 0u;
    setAIAnimInput(m_animatedComponent, StringID("HasActorsOnPolyline"), onPolyline);
}

} // namespace ZOK
