/*
 * Carries a bubble from its first growth to its release. While a maker is set, each Update pins
 * the bubble to the maker's bone, raises the scale and passes it to the collision shapes;
 * updateAnimInput hands the same scale to the animation. Reaching full scale calls release, which
 * clears the maker and starts the float in the death behaviour. Without a maker, Update does
 * nothing beyond the base class, so that reference is what switches growth on and off.
 */
#include "game/platforms/Bor_BubbleAiComponent.h"

#include <algorithm>

#include "engine/display/AnimatedComponent.h"
#include "engine/display/PhysComponent.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AIBubbleDeathBehavior.h"
#include "game/platforms/Bor_DrowzoAiComponent.h"
#include "game/platforms/Bor_RideInputs.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

namespace {
const StringID& scaleInput() {
    static const StringID name("scale");
    return name;
}

// Where a bone of an animated actor is, or the actor's position without one.
Vec3d bonePosOr(const Actor* actor, const StringID& bone) {
    // Bone positions are 2D, so z stays the actor's. A missing animation, an invalid or unknown
    // bone and a failed lookup all fall back to the actor's position.
    Vec3d pos = actor->getPos();
    const AnimLightComponent* anim = actor->GetComponent<AnimLightComponent>();
    const i32 index = anim && bone.isValid() ? anim->getBoneIndex(bone) : -1;
    if (index >= 0) {
        Vec2d p;
        if (anim->getBonePos(u32(index), p, 0))
            pos = Vec3d(p.x, p.y, pos.z);
    }
    return pos;
}
} // namespace

// The template owns the behaviour, which is why the header deletes its copy operations: two copies
// would delete the same pointer.
Bor_BubbleAiComponent_Template::~Bor_BubbleAiComponent_Template() { delete m_deathBehavior; }

void Bor_BubbleAiComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    // Fields are passed without names, so the order of these calls is the record's layout and has
    // to match the data.
    serializer->Serialize(nullptr, m_growthRate);
    serializer->Serialize(nullptr, m_strongGrowthRate);
    serializer->Serialize(nullptr, m_fullScale);
    serializer->Serialize(nullptr, m_strongFullScale);
    serializer->Serialize(nullptr, m_bubbleBone);
    serializer->Serialize(nullptr, m_makerBone);
    TemplateAIBehavior::SerializeMember(serializer, m_deathBehavior, flags);
}

ActorComponent* Bor_BubbleAiComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BubbleAiComponent();
}

u32 Bor_BubbleAiComponent_Template::getComponentClassCRC() const { return Bor_BubbleAiComponent::GetClassCRCStatic(); }

Bor_BubbleAiComponent::Bor_BubbleAiComponent()
    : m_animated(nullptr), m_phantom(nullptr), m_phys(nullptr), m_death(nullptr), m_strong(0), m_scale(0.f),
      m_baseRadius(1.f), m_released(0) {}

const Bor_BubbleAiComponent_Template* Bor_BubbleAiComponent::getBubbleTemplate() const {
    return static_cast<const Bor_BubbleAiComponent_Template*>(m_template);
}

void Bor_BubbleAiComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_BubbleAiComponent_Template* tpl = getBubbleTemplate();
    if (m_actor) {
        m_animated = m_actor->GetComponent<AnimatedComponent>();
        m_phantom = m_actor->GetComponent<PhantomComponent>();
        m_phys = m_actor->GetComponent<PhysComponent>();
    }
    // Created once only; a later load keeps the existing behaviour.
    if (!m_death && tpl)
        m_death = createAiBehaviorAndCast<Bor_AIBubbleDeathBehavior>(tpl->m_deathBehavior);
    if (m_death)
        m_death->holdUntilFloat();
    Bor_AIComponent::onActorLoaded(type);
    // Growth is relative to this radius. Without a circle as the phantom's shape it stays 1.
    if (m_phantom)
        if (const PhysShapeCircle* circle = DynamicCast<PhysShapeCircle>(m_phantom->getCurrentShape()))
            m_baseRadius = circle->getRadius();
    if (m_death)
        setBehavior(m_death, 0);
}

// The value is not kept here: before onActorLoaded has made the death behaviour, the call has no
// effect. The same holds for setFloatForceX.
void Bor_BubbleAiComponent::setLifetime(f32 seconds) {
    if (m_death)
        m_death->setFloatTime(seconds);
}

void Bor_BubbleAiComponent::setFloatForceX(f32 force) {
    if (m_death)
        m_death->setFloatForceX(force);
}

// The maker is told first, since clearing the reference loses it. Only a Drowzo needs telling;
// other makers are just dropped. Called before full size, it leaves the scale where it was,
// because Update no longer grows a bubble without a maker.
void Bor_BubbleAiComponent::release() {
    if (Actor* maker = m_maker.getActor())
        if (Bor_DrowzoAiComponent* drowzo = maker->GetComponent<Bor_DrowzoAiComponent>())
            drowzo->forgetBubble(m_actor);
    m_maker = ActorRef();
    m_released = 1;
    if (m_death)
        m_death->startFloat();
}

f32 Bor_BubbleAiComponent::getSoftCollisionRadius() const { return m_phys ? m_phys->getRadius() : 0.f; }

void Bor_BubbleAiComponent::updateAnimInput() {
    Bor_AIComponent::updateAnimInput();
    if (m_animated)
        setRideInput(m_animated->getInputs(), scaleInput(), m_scale);
}

// Works from the stored base radius, not the current one, so repeated calls don't compound: base
// 0.5 at scale 2 gives 1.
void Bor_BubbleAiComponent::applyScale() {
    if (m_phantom)
        if (PhysShapeCircle* circle = DynamicCast<PhysShapeCircle>(m_phantom->getCurrentShapeMutable()))
            circle->setRadius(m_baseRadius * m_scale);
    if (m_phys)
        m_phys->setRadiusMultiplier(m_scale);
}

void Bor_BubbleAiComponent::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    const Bor_BubbleAiComponent_Template* tpl = getBubbleTemplate();
    Actor* maker = m_maker.getActor();
    if (!tpl || !m_actor || !maker)
        return;
    const Vec3d own = bonePosOr(m_actor, tpl->m_bubbleBone);
    const Vec3d held = bonePosOr(maker, tpl->m_makerBone);
    // Moves the actor by the gap between the two bones: actor at (1, 2), its bone at (1, 3) and
    // the maker's at (5, 5) put the actor at (5, 4). Its z becomes the maker's.
    m_actor->setPos(held + (m_actor->getPos() - own));
    const f32 rate = m_strong ? tpl->m_strongGrowthRate : tpl->m_growthRate;
    const f32 full = m_strong ? tpl->m_strongFullScale : tpl->m_fullScale;
    // Capped so that the scale lands exactly on full and the test below succeeds. By default a
    // plain bubble takes 1 second (1 per second to 1), a strong one 0.4 (5 per second to 2).
    m_scale = std::min(m_scale + dt * rate, full);
    if (m_scale >= full)
        release();
    // Has to run after a release too: the next Update returns early, so this is the last chance to
    // apply the full size.
    applyScale();
}

} // namespace ZOK
