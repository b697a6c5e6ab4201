/*
 * Runs a table of particle effects for one actor. onActorLoaded builds the descriptors and the
 * name index, playFx ties a descriptor and a generator to a slot, Update places, feeds and retires
 * the slots, and drawing hands each generator the component's colour, fog and target. A slot is
 * taken exactly while its m_generator is not null. Slots point into m_descriptors or at lent
 * descriptors, so they must be cleared before either set goes away. The index playFx returns is a
 * slot number: once that slot is cleared, a later effect can get the same one.
 */
#include "engine/display/FxBankComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/DescriptorLender.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/display/ParticleInputs.h"
#include "engine/display/PhysComponent.h"
#include "engine/display/UpdateInputCriteria.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/templates/DescriptorArrays.h"

namespace ZOK {

static_assert(FxBankComponent_Template::GetClassCRCStatic() == 0x00C61D05u, "class CRC of the template");
static_assert(FxBankComponent::GetClassCRCStatic() == 0x966B519Du, "class CRC of the component");

namespace {

// A bone shorter than this (squared) gives no direction.
constexpr f32 FxMinBoneLengthSq = 9.999999439624929e-11f;
// Descriptor inputs give angular speeds in degrees while the generator keeps radians, so setInputs
// converts on the way in and on the way out: an input of 180 is stored as about 3.1416.
constexpr f32 FxDegToRad = 0.01745329238474369f;
constexpr f32 FxRadToDeg = 57.2957763671875f;
// A descriptor takes at least its name and the generator template's first
// words in the stream.
constexpr u32 FxBankDescriptorMinBytes = 8;

} // namespace

// --- FxInstance --------------------------------------------------------------------

void FxInstance::clear() {
    // The release comes before the reset, which wipes the pointer and the pool index that decide
    // how to release. A second call finds a null generator and releases nothing.
    if (m_generator) {
        if (m_poolIndex >= 0)
            ZOK_ParticleGenerator::freeGenerator(m_generator, m_poolIndex);
        else
            delete m_generator;
    }
    *this = FxInstance();
}

// --- FxBankComponent ---------------------------------------------------------------

FxBankComponent::~FxBankComponent() { clear(); }

const FxBankComponent_Template* FxBankComponent::getFxBankTemplate() const {
    return static_cast<const FxBankComponent_Template*>(m_template);
}

void FxBankComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    const FxBankComponent_Template* tpl = getFxBankTemplate();
    if (!tpl)
        return;
    // The instances refer to the descriptors made here.
    clearInstances();
    m_inputs.clear();
    for (const InputDesc& desc : tpl->m_inputs)
        m_inputs.push_back(Input(desc));
    m_descriptors.clear();
    m_descriptorIndex.clear();
    // Sized once, before any effect can play: playFx stores pointers to these elements, so the
    // vector must not grow or shrink while an instance uses one.
    m_descriptors.resize(tpl->m_descriptors.size());
    m_any2D = 0;
    for (u32 i = 0; i < m_descriptors.size(); ++i) {
        const FxDescriptor_Template* d = tpl->m_descriptors[i];
        // A null template still takes its place, so the positions match the template's list; it
        // gets no name, so playFx cannot find it.
        m_descriptors[i].setTemplate(d);
        if (!d)
            continue;
        // The first descriptor of a name wins.
        m_descriptorIndex.insert(std::make_pair(d->getName(), i));
        if (d->m_draw2D)
            m_any2D = 1;
    }
    if (m_actor) {
        m_actor->registerEvent(EventSetFloatInput::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventSetUintInput::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventDie::GetClassCRCStatic(), this);
    }
}

// Finds the descriptor, then a slot, then a generator, and fills the slot only when it has all
// three. A refused call therefore starts nothing; at most it leaves behind a lent descriptor or a
// new free slot, and later calls use both.
u32 FxBankComponent::playFx(StringID name, u32 bone, int boneOrient, int onBase, int physSpeed, int useActorAngle,
                            f32 timeScale, const FxDescriptor_Template* customTemplate) {
    const FxDescriptor* descriptor = nullptr;
    if (customTemplate) {
        // The name alone is the key: a later call with the same name gets the descriptor already
        // lent, whatever customTemplate it passes, until releaseFeedbackDescriptors empties the
        // map.
        auto it = m_feedbackDescriptors.find(name);
        if (it != m_feedbackDescriptors.end()) {
            descriptor = it->second;
        } else if (DescriptorLender* lender = DescriptorLender::current()) {
            FxDescriptor* lent = lender->getNewFxDescriptor(m_actor, customTemplate);
            // A refused loan is not stored, so the next call with this name asks the lender again.
            if (lent)
                m_feedbackDescriptors[name] = lent;
            descriptor = lent;
        }
    } else {
        auto it = m_descriptorIndex.find(name);
        if (it != m_descriptorIndex.end() && it->second < m_descriptors.size())
            descriptor = &m_descriptors[it->second];
    }
    const FxDescriptor_Template* dt = descriptor ? descriptor->getTemplate() : nullptr;
    if (!dt)
        return InvalidIndex;

    u32 index = 0;
    // The lowest free slot is taken first: with slots 0 and 2 busy and 1 free, the index is 1. The
    // table grows only when no slot is free, and with slots 0 to 20 busy the call is refused.
    while (index < m_instances.size() && m_instances[index].m_generator)
        ++index;
    if (index == m_instances.size()) {
        if (m_instances.size() >= MaxInstances)
            return InvalidIndex;
        m_instances.push_back(FxInstance());
    }
    FxInstance& instance = m_instances[index];
    // The slot keeps this index so that clear() can tell a pooled generator from one it has to
    // delete.
    i32 poolIndex = -1;
    ZOK_ParticleGenerator* generator = ZOK_ParticleGenerator::getGenerator(poolIndex);
    if (!generator)
        return InvalidIndex;
    // The texture and the phase time scale are written after init, so nothing init sets up from
    // the template can replace them.
    generator->init(&dt->m_generatorTemplate);
    ParticleGeneratorParameters& params = generator->getParameters();
    params.m_texture = dt->getTextureId();

    // A bone wins over onBase: bone 3 with onBase 1 gives Pos_Bone. m_angle and m_pos are not
    // written here; they still hold their cleared values, because a slot becomes free only by
    // being new or through FxInstance::clear.
    instance.m_posMode =
        bone != FxInstance::NoBone ? FxInstance::Pos_Bone : (onBase ? FxInstance::Pos_Base : FxInstance::Pos_Actor);
    instance.m_descriptor = descriptor;
    instance.m_generator = generator;
    instance.m_poolIndex = poolIndex;
    instance.m_state = FxInstance::State_Playing;
    instance.m_onBase = onBase;
    instance.m_physSpeed = physSpeed;
    instance.m_useActorAngle = useActorAngle;
    instance.m_bone = bone;
    instance.m_boneOrient = boneOrient;
    // Zero is kept as it is; only a negative value falls back to 1.
    params.m_phaseTimeScale = timeScale >= 0.f ? timeScale : 1.f;
    const f32 r = Seeder::getSharedSeeder().GetFloat();
    // With a minimum of 0.5, a maximum of 1.5 and r at 0.25, the delay is 0.5 + 1.0 * 0.25 = 0.75
    // seconds. Equal bounds give that delay whatever r is.
    instance.m_delay = dt->m_delayMin + (dt->m_delayMax - dt->m_delayMin) * r;
    instance.m_name = name;
    // updateInstance does not place an effect until its delay has run out, yet the effect's box is
    // added to the actor's and its generator is rendered meanwhile, so it needs a position now.
    setPosAndAngle(instance);
    return index;
}

// The common guard of the calls that take an index: null for an index past the table and for a
// free slot. It returns a const pointer, so the setters test with it and then write through
// m_instances.
const FxInstance* FxBankComponent::activeInstance(u32 index) const {
    if (index >= m_instances.size())
        return nullptr;
    const FxInstance& instance = m_instances[index];
    return instance.m_generator && instance.m_state != FxInstance::State_Free ? &instance : nullptr;
}

// Only marks the slot. Update passes the mark on to the generator and frees the slot later, so the
// index stays valid for a while after this call.
void FxBankComponent::stopFx(u32 index) {
    if (activeInstance(index))
        m_instances[index].m_state = FxInstance::State_Stopping;
}

bool FxBankComponent::isPlaying(u32 index) const {
    if (index >= m_instances.size() || !m_instances[index].m_generator)
        return false;
    const FxInstance& instance = m_instances[index];
    const ZOK_ParticleGenerator* g = instance.m_generator;
    // Finished means all three: something was emitted, nothing is alive and no delay is left. With
    // 12 emitted and 0 alive the effect is over; with 0 emitted and 0 alive it has only just
    // started and still counts as playing.
    return !(g->getEmittedCount() >= 1 && g->getActiveCount() == 0 && instance.m_delay == 0.f);
}

ZOK_ParticleGenerator* FxBankComponent::getParticleGenerator(u32 index) const {
    const FxInstance* instance = activeInstance(index);
    return instance ? instance->m_generator : nullptr;
}

StringID FxBankComponent::getInstanceName(u32 index) const {
    const FxInstance* instance = activeInstance(index);
    return instance ? instance->m_name : StringID();
}

void FxBankComponent::setFXPos(u32 index, const Vec3d& pos) {
    if (!activeInstance(index))
        return;
    m_instances[index].m_pos = pos;
    // Without the change of mode, the next setPosAndAngle would ignore m_pos and go back to the
    // bone, the base or the actor.
    m_instances[index].m_posMode = FxInstance::Pos_Explicit;
}

// The next placement adds this angle to the actor's or the bone's. Zero means no angle of its own,
// not a turn to direction zero.
void FxBankComponent::setFXAngle(u32 index, f32 angle) {
    if (activeInstance(index))
        m_instances[index].m_angle = angle;
}

// Orientation along the bone stays as playFx was told. A bone of NoBone puts the effect at the
// actor's position.
void FxBankComponent::attachToBone(u32 index, u32 bone) {
    if (!activeInstance(index))
        return;
    m_instances[index].m_bone = bone;
    m_instances[index].m_posMode = FxInstance::Pos_Bone;
}

// Frees the slot at once, with any particles still alive, where stopFx lets them finish.
void FxBankComponent::clearInstance(u32 index) {
    if (index < m_instances.size())
        m_instances[index].clear();
}

// Works out a position p and an angle a. The angle starts as the actor's plus the descriptor's
// offset, an oriented bone replaces it, and the instance's own angle is added last. It always
// feeds the direction, but params.m_angle is written only for an oriented bone, an own angle or
// useActorAngle.
void FxBankComponent::setPosAndAngle(FxInstance& instance) {
    if (!m_actor || !instance.m_generator || !instance.m_descriptor || !instance.m_descriptor->getTemplate())
        return;
    const FxDescriptor_Template* dt = instance.m_descriptor->getTemplate();
    ZOK_ParticleGenerator* generator = instance.m_generator;
    ParticleGeneratorParameters& params = generator->getParameters();
    f32 a = m_actor->getAngle() + dt->m_angleOffset;
    Vec3d p = m_actor->getPos();
    if (instance.m_posMode == FxInstance::Pos_Bone) {
        // A bone the pose does not have (or no animation at all) leaves the
        // effect at the actor's position.
        const AnimLightComponent* light =
            instance.m_bone != FxInstance::NoBone ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
        const AnimBoneDyn* b = light ? light->getBone(instance.m_bone) : nullptr;
        if (b) {
            p.x = b->m_pos.x;
            p.y = b->m_pos.y;
            if (instance.m_boneOrient) {
                Vec2d d = b->m_posEnd - b->m_pos;
                const f32 lenSq = d.x * d.x + d.y * d.y;
                // Avoids dividing by a length near zero. The zero vector then gives acos(0), and
                // the test on y makes it negative, so such a bone yields a fixed -pi/2.
                if (lenSq <= FxMinBoneLengthSq) {
                    d = Vec2d(0.f, 0.f);
                } else {
                    const f32 len = std::sqrt(lenSq);
                    d = Vec2d(d.x / len, d.y / len);
                }
                // Rounding can leave d.x just outside -1 to 1, where acos gives NaN, hence the two
                // clamps. As acos covers only 0 to pi, the sign of y picks the half: (0, 1) gives
                // pi/2 and (0, -1) gives -pi/2.
                f32 t = d.x > 1.f ? 0.f : (d.x < -1.f ? MTH_PI : std::acos(d.x));
                if (d.y <= 0.f)
                    t = -t;
                // The offset changes sign with the flip: for t = 1.0 and an offset of 0.2, the
                // result is 1.2 when flipped with m_flipAngleOffset set, and 0.8 otherwise.
                a = (m_actor->isFlipped() && params.m_flipAngleOffset) ? t + dt->m_angleOffset : t - dt->m_angleOffset;
                params.m_angle = Angle(a);
            }
        }
    } else if (instance.m_posMode == FxInstance::Pos_Base) {
        p = m_actor->getBase();
    } else if (instance.m_posMode == FxInstance::Pos_Explicit) {
        p = instance.m_pos;
    }
    // Only x and y follow the chosen anchor; the depth is the actor's in every mode, an explicit
    // position included.
    p.z = m_actor->getPos().z;
    params.m_position = p;
    if (instance.m_physSpeed) {
        // Starts from the template's speed, not from params.m_speed, because this runs every
        // frame: a template speed of 2 on an actor moving at 3 stays 6, where scaling in place
        // would go 6, 18, 54. An actor at rest gives 0.
        if (const PhysComponent* phys = m_actor->GetComponent<PhysComponent>())
            params.m_speed = dt->m_generatorTemplate.m_params.m_speed * phys->getSpeed().norm();
    }
    if (instance.m_angle != 0.f) {
        a += instance.m_angle;
        params.m_angle = Angle(a);
    } else if (instance.m_useActorAngle) {
        params.m_angle = Angle(a);
    }
    // Here the generator's own rotation carries the angle, so a goes back to 0 and the direction
    // becomes (1, 0, 0); otherwise the angle would be applied twice.
    if (params.m_useMatrix) {
        generator->setRotation(a);
        generator->setScale(m_actor->getScale());
        a = 0.f;
    }
    params.m_direction = Vec3d(std::cos(a), std::sin(a), 0.f);
    params.setFlip(m_actor->isFlipped());
}

// A parameter without an input keeps its value. For the others the present value goes into
// getValue and the result is written back to the live generator, not to the template.
void FxBankComponent::setInputs(FxInstance& instance, f32 dt) {
    if (!instance.m_generator || !instance.m_descriptor || !instance.m_descriptor->getTemplate())
        return;
    const FxDescriptor_Template* d = instance.m_descriptor->getTemplate();
    ParticleGeneratorParameters& params = instance.m_generator->getParameters();
    if (d->m_frequencyInput.hasInput()) {
        // The input works on a rate, the generator on a period: a period of 0.25 goes in as 4, and
        // an answer of 8 is stored as 0.125. Zero maps to zero both ways, which avoids a division
        // by zero.
        const f32 current = params.m_emitPeriod != 0.f ? 1.f / params.m_emitPeriod : 0.f;
        const f32 f = d->m_frequencyInput.getValue(current, dt, m_inputs);
        params.m_emitPeriod = f != 0.f ? 1.f / f : 0.f;
    }
    if (d->m_emitCountInput.hasInput())
        params.m_emitCount =
            particleCountFromFloat(d->m_emitCountInput.getValue(f32(params.m_emitCount), dt, m_inputs));
    if (d->m_speedInput.hasInput())
        params.m_speed = d->m_speedInput.getValue(params.m_speed, dt, m_inputs);
    if (d->m_speedVariationInput.hasInput())
        params.m_speedVariation = d->m_speedVariationInput.getValue(params.m_speedVariation, dt, m_inputs);
    if (d->m_angularSpeedInput.hasInput())
        params.m_angularSpeed = Angle(
            FxDegToRad * d->m_angularSpeedInput.getValue(FxRadToDeg * params.m_angularSpeed.ToRadians(), dt, m_inputs));
    if (d->m_angularSpeedVariationInput.hasInput())
        params.m_angularSpeedVariation =
            Angle(FxDegToRad * d->m_angularSpeedVariationInput.getValue(
                                   FxRadToDeg * params.m_angularSpeedVariation.ToRadians(), dt, m_inputs));
}

void FxBankComponent::updateAABB(FxInstance& instance) {
    if (!m_actor || !instance.m_generator || !instance.m_descriptor || !instance.m_descriptor->getTemplate())
        return;
    const ParticleGeneratorParameters& params = instance.m_generator->getParameters();
    // A dynamic box is handed over as absolute coordinates; a fixed one is relative to the actor
    // and has to be scaled with it first.
    if (instance.m_descriptor->getTemplate()->m_generatorTemplate.m_dynamicBoundingBox)
        m_actor->growRelativeAABBFromAbsolute(params.m_boundingBox);
    else
        m_actor->growRelativeAABB(scaledBox(params.m_boundingBox, m_actor->getScale()));
}

void FxBankComponent::updateInstance(FxInstance& instance, f32 dt) {
    // The caller makes sure there is a generator. Inputs come after placement, so a speed input
    // sees the speed already scaled by the actor's movement and has the last word on it.
    if (instance.m_delay == 0.f) {
        setPosAndAngle(instance);
        setInputs(instance, dt);
        instance.m_generator->update(dt, instance.m_state == FxInstance::State_Stopping ? 1 : 0);
    }
    updateAABB(instance);
    // Stops at exactly 0, which the equality tests here and in isPlaying rely on. A delay of 0.05
    // with steps of 0.03 goes to 0.02, then 0, and the effect first runs on the third update.
    instance.m_delay = instance.m_delay - dt > 0.f ? instance.m_delay - dt : 0.f;
}

void FxBankComponent::Update(f32 dt) {
    // Runs before the loop so that the instances read this frame's inputs.
    if (m_inputUpdater)
        m_inputUpdater->updateFxInput();
    for (u32 i = 0; i < m_instances.size(); ++i) {
        FxInstance& instance = m_instances[i];
        if (!instance.m_generator)
            continue;
        // A stopped effect in update mode 2 is freed without waiting for its particles; the others
        // wait until isPlaying turns false. An effect that was not stopped keeps its slot here
        // even after its last particle.
        if (instance.m_state == FxInstance::State_Stopping &&
            (instance.m_generator->getParameters().m_updateMode == 2 || !isPlaying(i)))
            instance.clear();
        else
            updateInstance(instance, dt);
    }
    processAlpha(dt);
}

void FxBankComponent::drawInstances(int copyDisableLight) {
    for (FxInstance& instance : m_instances) {
        ZOK_ParticleGenerator* g = instance.m_generator;
        if (!g)
            continue;
        // The 2D pass leaves the generator's own m_disableLight as it is.
        if (copyDisableLight)
            g->getParameters().m_disableLight = getDisableLight();
        g->setColorFactor(getColorFactor());
        g->m_alpha = getAlpha();
        g->setFog(getColorFog());
        g->setRenderInTarget(u32(getRenderInTarget()));
        g->render();
    }
}

void FxBankComponent::Draw() { drawInstances(1); }

void FxBankComponent::Draw2D() { drawInstances(0); }

// Stopping effects count too, until Update or a clear frees their slot.
bool FxBankComponent::keepAlive() const {
    for (const FxInstance& instance : m_instances)
        if (instance.m_generator)
            return true;
    return false;
}

void FxBankComponent::addLight(const LightInfo& light) {
    if (getDisableLight())
        return;
    for (FxInstance& instance : m_instances)
        if (instance.m_generator)
            instance.m_generator->addlight(light);
}

void FxBankComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    if (!event)
        return;
    // Death lets the living particles finish, while a reset drops them at once.
    if (DynamicCast<EventDie>(event)) {
        for (FxInstance& instance : m_instances)
            if (instance.m_generator && instance.m_state != FxInstance::State_Free)
                instance.m_state = FxInstance::State_Stopping;
    } else if (DynamicCast<EventReset>(event)) {
        clearInstances();
    } else if (DynamicCast<EventSetFloatInput>(event) || DynamicCast<EventSetUintInput>(event)) {
        setInputFromEvent(m_inputs, event);
    }
}

// The slots stay in the vector, emptied, for playFx to use again.
void FxBankComponent::clearInstances() {
    for (FxInstance& instance : m_instances)
        instance.clear();
}

// Call it after clearInstances, as both callers do: a playing instance may still point at a lent
// descriptor. The map is emptied even when there is no lender to give back to.
void FxBankComponent::releaseFeedbackDescriptors() {
    if (DescriptorLender* lender = DescriptorLender::current())
        lender->releaseFxDescriptors(m_actor, nullptr);
    m_feedbackDescriptors.clear();
}

// The bank's own descriptors and inputs stay, so named effects can be played again without another
// onActorLoaded.
void FxBankComponent::onBecomeInactive() {
    clearInstances();
    releaseFeedbackDescriptors();
}

void FxBankComponent::clear() {
    clearInstances();
    m_descriptors.clear();
    m_descriptorIndex.clear();
    releaseFeedbackDescriptors();
}

// --- FxBankComponent_Template ------------------------------------------------------

FxBankComponent_Template::~FxBankComponent_Template() {
    const Actor_Template* owner = getActorTemplate();
    ResourceGroup* group = owner ? owner->getTemplateResourceGroup() : nullptr;
    for (FxDescriptor_Template* d : m_descriptors) {
        // The group lets go of a descriptor before it is deleted, as the removal is a call on the
        // descriptor itself.
        if (d && group)
            d->removeFromResourceGroup(group);
        delete d;
    }
    m_descriptors.clear();
}

void FxBankComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The graphic component's fields are not part of this record.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializeOwnedDescriptorArray(serializer, m_descriptors, FxBankDescriptorMinBytes, flags);
    serializer->Serialize(nullptr, m_inputs, flags);
}

// The counterpart of the destructor, which takes the same descriptors out of the group again.
void FxBankComponent_Template::onTemplateLoaded() {
    const Actor_Template* owner = getActorTemplate();
    ResourceGroup* group = owner ? owner->getTemplateResourceGroup() : nullptr;
    for (FxDescriptor_Template* d : m_descriptors) {
        if (!d)
            continue;
        d->onTemplateLoaded();
        d->addToResourceGroup(group);
    }
}

ActorComponent* FxBankComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) FxBankComponent();
}

} // namespace ZOK
