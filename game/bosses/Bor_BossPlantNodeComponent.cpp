/*
 * Answers the plant boss's questions about one stop on its path: what plays there, how many cycles
 * cover a distance, and which node follows. Settings are read from the template on each call, with
 * fallbacks when there is none; the instance keeps just the link component found on loading. Until
 * then getNextNode returns null and onNodeReached tells only the boss. A raw cycle count may be
 * negative or fractional until getCycleCount makes it whole.
 */
#include "game/bosses/Bor_BossPlantNodeComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

typedef Bor_BossPlantNodeComponent Node;

namespace {

constexpr f32 ExactBound = 0.03f;
constexpr f32 RoundUpBound = 0.97f;
constexpr f32 OffAxisBound = 0.1f;
constexpr f32 StepEpsilon = 0.00001f;

// v minus its integer part toward minus infinity, counted as 0 outside
// (0, 1).
f32 fraction(f32 v) {
    // Negative values count up from the integer below, so -0.25 gives 0.75. A tiny negative v can
    // round to exactly 1 here, which the next line turns into 0.
    const f32 f = v - std::floor(v);
    return f > 0.f && f < 1.f ? f : 0.f;
}

} // namespace

void Bor_BossPlantNodeComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_anim);
    serializer->Serialize(nullptr, m_playRate);
    serializer->Serialize(nullptr, m_step);
    m_nodeReached.Serialize(serializer, flags);
}

ActorComponent* Bor_BossPlantNodeComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Node();
}

u32 Bor_BossPlantNodeComponent_Template::getComponentClassCRC() const { return Node::GetClassCRCStatic(); }

const Bor_BossPlantNodeComponent_Template* Node::getNodeTemplate() const {
    return DynamicCast<Bor_BossPlantNodeComponent_Template>(m_template);
}

void Node::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    m_linkComponent = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
}

Vec2d Node::getStep() const {
    const Bor_BossPlantNodeComponent_Template* tpl = getNodeTemplate();
    return tpl ? tpl->m_step : Vec2d(0.f, 0.f);
}

StringID Node::getAnim() const {
    const Bor_BossPlantNodeComponent_Template* tpl = getNodeTemplate();
    return tpl ? tpl->m_anim : StringID();
}

f32 Node::getPlayRate() const {
    const Bor_BossPlantNodeComponent_Template* tpl = getNodeTemplate();
    return tpl ? tpl->m_playRate : 1.f;
}

bool Node::hasStep() const {
    const Vec2d s = getStep();
    return std::fabs(s.x) > StepEpsilon || std::fabs(s.y) > StepEpsilon;
}

Node* Node::getNextNode() const {
    if (!m_linkComponent)
        return nullptr;
    AIUtils::LinkIterator it(m_linkComponent);
    while (Actor* actor = it.getNextRelativeActor())
        if (Node* node = actor->GetComponent<Node>())
            return node;
    return nullptr;
}

f32 Node::getRawCycleCount(const Vec2d& delta, int* exact) const { return rawCycleCount(getStep(), delta, exact); }

f32 Node::rawCycleCount(const Vec2d& step, const Vec2d& delta, int* exact) {
    f32 result = 0.f;
    // A zero step skips every branch below and reports 0 cycles, exact.
    int isExact = 1;
    if (step.x != 0.f && step.y != 0.f) {
        // The smaller quotient is the count, so neither axis overshoots when both are positive.
        // Step (2, 1) with delta (6, 3) gives 3 and 3, exact; delta (6, 4) gives 3 and 4, so 3 and
        // not exact.
        const f32 a = delta.x / step.x, b = delta.y / step.y;
        result = a < b ? a : b;
        isExact = std::fabs(a - b) < ExactBound && fraction(a) < ExactBound;
    } else if (step.x != 0.f) {
        result = delta.x / step.x;
        // The step can't cover the other axis, so delta must be nearly 0 there.
        isExact = fraction(result) < ExactBound && std::fabs(delta.y) < OffAxisBound;
    } else if (step.y != 0.f) {
        result = delta.y / step.y;
        isExact = fraction(result) < ExactBound && std::fabs(delta.x) < OffAxisBound;
    }
    if (exact)
        *exact = isExact;
    return result;
}

u32 Node::getCycleCount(f32 raw) {
    // The sign is dropped: -2.98 gives 3 and 2.5 gives 2. The negated comparison below also
    // catches NaN, which gives 0, before a conversion u32 couldn't hold.
    const f32 v = std::fabs(raw);
    // A count no boss could walk is held to the largest one.
    if (!(v < 4294967040.f))
        return v == v ? 0xFFFFFF00u : 0u;
    return u32(fraction(v) > RoundUpBound ? std::ceil(v) : std::floor(v));
}

void Node::onNodeReached(Actor* boss) {
    const Bor_BossPlantNodeComponent_Template* tpl = getNodeTemplate();
    if (!tpl || !boss || !m_actor)
        return;
    // Filled in on a copy, because the template's event must not keep this sender and boss.
    Bor_EventNodeReached event = tpl->m_nodeReached;
    event.setSender(m_actor->getRef());
    event.setActivator(boss->getRef());
    event.m_activated = 1;
    boss->onEvent(&event);
    if (m_linkComponent)
        m_linkComponent->sendEventToChildren(&event, 0);
}

} // namespace ZOK
