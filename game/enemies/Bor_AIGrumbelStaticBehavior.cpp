/*
 * Drives a stationary enemy as a small state machine whose state is simply which of the four
 * action pointers m_currentAction equals. Each update advances the current action, then lets the
 * checks on the closest live player replace it: the aggro action can lead to an attack, to idle or
 * to a turn, an attack is left to play out, and in any other action only checkAggro runs.
 * onActionFinished completes the turn and the attack. The checks share m_aggroTimer, the calm-down
 * clock, which is refilled on aggro, while the player is in range and after an attack.
 */
#include "game/enemies/Bor_AIGrumbelStaticBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

// Deleting a null pointer does nothing, so slots that the data left empty need no test.
Bor_AIGrumbelStaticBehavior_Template::~Bor_AIGrumbelStaticBehavior_Template() {
    delete m_idle;
    delete m_uturn;
    delete m_aggro;
    delete m_attack;
}

void Bor_AIGrumbelStaticBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundBaseBehavior_Template::SerializeImpl(serializer, flags);
    // The order of these calls is the layout of the data: moving or adding one shifts each value
    // read after it.
    AIAction_Template::SerializeMember(serializer, m_idle, flags);
    AIAction_Template::SerializeMember(serializer, m_uturn, flags);
    AIAction_Template::SerializeMember(serializer, m_aggro, flags);
    AIAction_Template::SerializeMember(serializer, m_attack, flags);
    serializer->Serialize(nullptr, m_aggroRange);
    serializer->Serialize(nullptr, m_aggroDelay);
    Bor_GroundAIComponent_Template::serializeBox(serializer, m_attackRange);
}

AIBehavior* Bor_AIGrumbelStaticBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIGrumbelStaticBehavior();
}

Bor_AIGrumbelStaticBehavior::Bor_AIGrumbelStaticBehavior()
    : m_idle(nullptr), m_uturn(nullptr), m_aggro(nullptr), m_attack(nullptr), m_aggroTimer(0.f), m_attackCount(0) {}

// Falls back to one shared, default-built template when the cast gives null, so callers use the
// result without a test. The defaults are a range of 5, a delay of 0.5 and four empty action
// slots.
const Bor_AIGrumbelStaticBehavior_Template* Bor_AIGrumbelStaticBehavior::getStaticTemplate() const {
    static const Bor_AIGrumbelStaticBehavior_Template s_defaults;
    const auto* tpl = DynamicCast<Bor_AIGrumbelStaticBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIGrumbelStaticBehavior::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIGroundBaseBehavior::onActorLoaded(type);
    const Bor_AIGrumbelStaticBehavior_Template* tpl = getStaticTemplate();
    m_idle = createAiAction(tpl->m_idle);
    m_uturn = createAiAction(tpl->m_uturn);
    m_aggro = createAiAction(tpl->m_aggro);
    m_attack = createAiAction(tpl->m_attack);
}

void Bor_AIGrumbelStaticBehavior::onActivate() { setAction(m_idle, 0); }

void Bor_AIGrumbelStaticBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    if (!m_actor)
        return;
    Actor* player = AIUtils::getClosestLivePlayer(m_actor);
    // The null test matters: with an empty aggro slot, two null pointers would compare equal and
    // count as being in aggro.
    const bool aggro = m_currentAction && m_currentAction == m_aggro;
    const bool attack = m_currentAction && m_currentAction == m_attack;
    if (aggro) {
        // Short-circuiting makes this order a priority: attacking wins over calming down, which
        // wins over turning, and one check at most acts in a frame.
        if (player && !checkAttack(player) && !checkIdle(player, dt))
            checkUturn(player);
    } else if (!attack) {
        checkAggro(player);
    }
}

bool Bor_AIGrumbelStaticBehavior::isBehind(const Actor* player) const {
    const Vec2d look = AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped());
    // The sign of the dot product gives the side: looking along (1, 0) with the player at offset
    // (-2, 1) gives -2, so he is behind. A dot of 0 counts as in front. Both actors must be
    // non-null, which the callers test first.
    return look.dot(player->get2DPos() - m_actor->get2DPos()) < 0.f;
}

bool Bor_AIGrumbelStaticBehavior::checkAggro(Actor* player) {
    if (!player || !m_actor)
        return false;
    const f32 range = getStaticTemplate()->m_aggroRange;
    const Vec2d to = player->get2DPos() - m_actor->get2DPos();
    // Squares are compared, so no root is needed, and the edge counts as outside: with a range of
    // 5 an offset of (3, 4) gives 25 against 25 and does not trigger.
    if (to.dot(to) >= range * range)
        return false;
    // This flip is direct, without the u-turn action, so the actor already faces the player when
    // the aggro action is set.
    if (isBehind(player))
        m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
    m_aggroTimer = getStaticTemplate()->m_aggroDelay;
    setAction(m_aggro, 0);
    return true;
}

bool Bor_AIGrumbelStaticBehavior::checkIdle(Actor* player, f32 dt) {
    if (!player || !m_actor)
        return false;
    const Bor_AIGrumbelStaticBehavior_Template* tpl = getStaticTemplate();
    const Vec2d to = player->get2DPos() - m_actor->get2DPos();
    if (to.dot(to) < tpl->m_aggroRange * tpl->m_aggroRange) {
        m_aggroTimer = tpl->m_aggroDelay;
        return false;
    }
    // Clamping at zero makes the equality test below reliable. With a delay of 0.5 and a dt of 0.2
    // the timer goes 0.3, 0.1, 0, and the third frame in a row out of range returns to idle.
    m_aggroTimer = m_aggroTimer - dt > 0.f ? m_aggroTimer - dt : 0.f;
    if (m_aggroTimer != 0.f)
        return false;
    setAction(m_idle, 0);
    return true;
}

bool Bor_AIGrumbelStaticBehavior::checkUturn(Actor* player) {
    if (!player || !m_actor || !isBehind(player))
        return false;
    startUturn();
    return true;
}

AABB Bor_AIGrumbelStaticBehavior::getAttackRange() const {
    const AABB& range = getStaticTemplate()->m_attackRange;
    const Vec2d scale = m_actor ? m_actor->getScale() : Vec2d(1.f, 1.f);
    // A negative scale swaps the ends of an axis, so the corners are sorted afterwards: x from 1
    // to 3 at scale -1 gives -1 and -3, stored as -3 to -1. Unsorted, the box would contain no
    // point in checkAttack.
    Vec2d a(range.m_min.x * scale.x, range.m_min.y * scale.y);
    Vec2d b(range.m_max.x * scale.x, range.m_max.y * scale.y);
    AABB box(Vec2d(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y), Vec2d(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y));
    if (m_actor && m_actor->isFlipped()) {
        // Mirroring negates and swaps the x bounds, so 1 to 3 becomes -3 to -1. The old minimum is
        // saved because the next line overwrites it.
        const f32 minX = box.m_min.x;
        box.m_min.x = -box.m_max.x;
        box.m_max.x = -minX;
    }
    return box;
}

bool Bor_AIGrumbelStaticBehavior::checkAttack(Actor* player) {
    if (!player || !m_actor)
        return false;
    const AABB box = getAttackRange();
    const Vec2d to = player->get2DPos() - m_actor->get2DPos();
    if (to.x < box.m_min.x || to.x > box.m_max.x || to.y < box.m_min.y || to.y > box.m_max.y)
        return false;
    startAttack();
    return true;
}

void Bor_AIGrumbelStaticBehavior::startUturn() {
    // With a u-turn action the flip waits for onActionFinished; flipping here as well would turn
    // the actor twice.
    if (m_uturn)
        setAction(m_uturn, 0);
    else if (m_actor)
        m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
}

void Bor_AIGrumbelStaticBehavior::startAttack() {
    if (!m_attack) {
        // An empty attack slot goes straight back to aggro with a full timer and is not counted as
        // an attack.
        onFinishedAttack();
        return;
    }
    ++m_attackCount;
    // An actor without an animation has no time to reset.
    if (m_animLightComponent)
        m_animLightComponent->resetCurTime();
    setAction(m_attack, 1);
}

void Bor_AIGrumbelStaticBehavior::onFinishedAttack() {
    m_aggroTimer = getStaticTemplate()->m_aggroDelay;
    setAction(m_aggro, 0);
}

void Bor_AIGrumbelStaticBehavior::onActionFinished() {
    if (!m_currentAction)
        return;
    if (m_currentAction == m_uturn) {
        // No new action is set after the flip; a later checkAggro in update can bring the aggro
        // action back.
        if (m_actor)
            m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
    } else if (m_currentAction == m_attack) {
        onFinishedAttack();
    }
}

} // namespace ZOK
