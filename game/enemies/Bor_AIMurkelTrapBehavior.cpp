/*
 * Alternates between an idle state, which looks for living players on the actor's own layer, and
 * an attack state, which moves the actor by the animation's root motion. Both work from the
 * actor's initial position: the shape tests are made there, and the attack's displacement is added
 * to it. An attack starts once the cooldown is 0 and a player touches both shapes. The end of its
 * action returns to idle, which puts the actor back and restarts the cooldown.
 */
#include "game/enemies/Bor_AIMurkelTrapBehavior.h"

#include <algorithm>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

Bor_AIMurkelTrapBehavior_Template::~Bor_AIMurkelTrapBehavior_Template() {
    delete m_detectShape;
    delete m_attackShape;
    delete m_trapIdle;
    delete m_trapAttack;
}

void Bor_AIMurkelTrapBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_startsHidden);
    serializer->Serialize(nullptr, m_rootMotionScaleY);
    serializer->Serialize(nullptr, m_animParam);
    serializer->Serialize(nullptr, m_attackCooldown);
    serializer->Serialize(nullptr, m_returnHitMaxLevel);
    // Without a physics world there is no shape factory, and null is passed in its place.
    PhysWorld* world = PhysWorld::instance();
    serializer->SerializeObject(nullptr, m_detectShape, world ? world->getShapeFactory() : nullptr, flags);
    serializer->SerializeObject(nullptr, m_attackShape, world ? world->getShapeFactory() : nullptr, flags);
    AIAction_Template::SerializeMember(serializer, m_trapIdle, flags);
    AIAction_Template::SerializeMember(serializer, m_trapAttack, flags);
}

AIBehavior* Bor_AIMurkelTrapBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIMurkelTrapBehavior();
}

const Bor_AIMurkelTrapBehavior_Template* Bor_AIMurkelTrapBehavior::getTrapTemplate() const {
    return DynamicCast<Bor_AIMurkelTrapBehavior_Template>(m_template);
}

void Bor_AIMurkelTrapBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIMurkelTrapBehavior_Template* tpl = getTrapTemplate();
    if (!tpl || !m_actions.empty())
        return;
    m_trapIdle = createAiActionAndCast<Bor_AIPerformHitPolylinePunchAction>(tpl->m_trapIdle);
    m_trapAttack = createAiActionAndCast<Bor_AIPerformHitPolylinePunchAction>(tpl->m_trapAttack);
}

void Bor_AIMurkelTrapBehavior::onActivate() {
    setState(State_Idle);
    // Has to follow setState, which loads the template's cooldown: clearing it afterwards lets the
    // first attack start without a wait.
    m_cooldown = 0.f;
}

void Bor_AIMurkelTrapBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    // One handler runs per update, so an attack begun in the idle handler gets its first root
    // motion step in the next update.
    if (m_state == State_Idle)
        updateIdleState(dt);
    else if (m_state == State_Attack)
        updateAttackState(dt);
}

void Bor_AIMurkelTrapBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    const Bor_AIMurkelTrapBehavior_Template* tpl = getTrapTemplate();
    setAIAnimInput(m_animatedComponent, StringID(PlayerNearInput), m_playerNear ? 1u : 0u);
    setAIAnimInputF32(m_animatedComponent, StringID(AnimParamInput), tpl ? tpl->m_animParam : 1.f);
}

void Bor_AIMurkelTrapBehavior::onActionFinished() {
    // The end of the idle action changes nothing; the end of the attack is what brings the trap
    // back.
    if (m_state == State_Attack)
        setState(State_Idle);
}

void Bor_AIMurkelTrapBehavior::setState(State state) {
    const Bor_AIMurkelTrapBehavior_Template* tpl = getTrapTemplate();
    if (state == State_Idle) {
        // Undoes the displacement that root motion left during the attack.
        if (m_actor)
            m_actor->set2DPos(m_actor->getWorldInitialPos().truncateTo2D());
        m_cooldown = tpl ? tpl->m_attackCooldown : 0.f;
        setAction(m_trapIdle, 0);
    } else if (state == State_Attack) {
        setAction(m_trapAttack, 0);
    }
    m_state = state;
}

// The caller has checked m_actor. Each event is sent straight to the player and its collided flag
// is read back at once. The attack shape is tried after the detect shape has hit, so inRange
// implies near, and an attack shape reaching beyond the detect shape gains nothing there.
void Bor_AIMurkelTrapBehavior::testPlayer(Actor* player, const Bor_AIMurkelTrapBehavior_Template& tpl, bool& near,
                                          bool& inRange) const {
    near = false;
    inRange = false;
    if (!tpl.m_detectShape)
        return;
    const Vec2d at = m_actor->getWorldInitialPos().truncateTo2D();
    EventCollide detect;
    detect.setSender(m_actor->getRef());
    detect.setPosition(at);
    detect.setAngle(m_actor->getAngle());
    detect.setShape(tpl.m_detectShape);
    player->onEvent(&detect);
    if (!detect.getCollided())
        return;
    near = true;
    if (!tpl.m_attackShape)
        return;
    EventCollide attack;
    attack.setSender(m_actor->getRef());
    attack.setPosition(at);
    attack.setAngle(m_actor->getAngle());
    attack.setShape(tpl.m_attackShape);
    player->onEvent(&attack);
    inRange = attack.getCollided() != 0;
}

void Bor_AIMurkelTrapBehavior::updateIdleState(f32 dt) {
    // Clamped so that the timer lands on exactly 0, which the attack test below compares against:
    // with 0.05 left and a dt of 0.1 it becomes 0, not -0.05.
    if (m_cooldown > 0.f)
        m_cooldown = std::max(0.f, m_cooldown - dt);
    const Bor_AIMurkelTrapBehavior_Template* tpl = getTrapTemplate();
    const GameManager* game = GameManager::instance();
    bool anyNear = false;
    bool anyInRange = false;
    if (tpl && game && m_actor) {
        const DepthRange layer(m_actor->getDepth());
        for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot) {
            // A slot without a player record is skipped, as one without an
            // active player.
            Actor* player = game->getPlayer(slot) ? game->getActivePlayer(slot) : nullptr;
            if (!player || DepthRange(player->getDepth()) != layer)
                continue;
            EventQueryIsDead dead;
            dead.setSender(m_actor->getRef());
            player->onEvent(&dead);
            if (dead.getIsDead())
                continue;
            bool near = false;
            bool inRange = false;
            testPlayer(player, *tpl, near, inRange);
            anyNear = anyNear || near;
            anyInRange = anyInRange || inRange;
        }
    }
    m_playerNear = anyNear;
    // While idle, a trap that does not start hidden keeps this false even with a player near.
    m_holeOpen = getStartsHidden() && anyNear;
    if (m_cooldown == 0.f && anyInRange) {
        setAction(m_trapAttack, 0);
        m_state = State_Attack;
    }
}

void Bor_AIMurkelTrapBehavior::updateAttackState(f32) {
    // Both flags are written before the early return, so they hold even when no root motion can be
    // read.
    m_playerNear = false;
    m_holeOpen = true;
    const Bor_AIMurkelTrapBehavior_Template* tpl = getTrapTemplate();
    if (!m_actor || !m_animLightComponent || !m_animLightComponent->canGetRootDelta())
        return;
    Vec2d delta = m_animLightComponent->getRootDeltaCumulated(1);
    delta.y *= tpl ? tpl->m_rootMotionScaleY : 1.f;
    // Added to the initial position, not the current one, so successive frames do not pile up.
    // From (10, 2), a delta of (1, 3) with a vertical scale of 0.5 gives (11, 3.5).
    m_actor->set2DPos(m_actor->getWorldInitialPos().truncateTo2D() + delta);
}

bool Bor_AIMurkelTrapBehavior::getStartsHidden() const {
    const Bor_AIMurkelTrapBehavior_Template* tpl = getTrapTemplate();
    return tpl && tpl->m_startsHidden;
}

// Hits are refused while the current idle or attack action is not continuous. Otherwise the level
// decides, and the limit is exclusive: with a maximum of 2, levels 0 and 1 are returned and 2 is
// not; a maximum of 0 returns none.
bool Bor_AIMurkelTrapBehavior::returnsHits(u32 level) const {
    if (m_currentAction && m_currentAction == static_cast<AIAction*>(m_trapIdle) && !m_trapIdle->isContinuous())
        return false;
    if (m_currentAction && m_currentAction == static_cast<AIAction*>(m_trapAttack) && !m_trapAttack->isContinuous())
        return false;
    const Bor_AIMurkelTrapBehavior_Template* tpl = getTrapTemplate();
    return tpl && level < tpl->m_returnHitMaxLevel;
}

} // namespace ZOK
