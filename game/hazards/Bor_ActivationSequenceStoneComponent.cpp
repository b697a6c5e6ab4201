/*
 * Accumulates the time a stone is occupied, lights it when the duration is reached and keeps its
 * effect on a bone. Events set the activator, Update turns the activator into time and light, and
 * updateAnimInput shows the same state to the animation. The linked visual is told of the occupant
 * on each update until the sequence is completed. The effect helper needs declare at load, then
 * spawn, then follow.
 */
#include "game/hazards/Bor_ActivationSequenceStoneComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/scene/Scene.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/hazards/Bor_ActivationSequenceVisualComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void Bor_ActivationSequenceStoneComponent_Template::SerializeImpl(CSerializerObject* serializer,
                                                                  ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The fields are read by position after the base record, so their order here is part of the
    // data layout.
    serializer->Serialize(nullptr, m_fxPath);
    serializer->Serialize(nullptr, m_fxBone);
    serializer->Serialize(nullptr, m_activationDuration);
}

ActorComponent* Bor_ActivationSequenceStoneComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ActivationSequenceStoneComponent();
}

u32 Bor_ActivationSequenceStoneComponent_Template::getComponentClassCRC() const {
    return Bor_ActivationSequenceStoneComponent::GetClassCRCStatic();
}

// Registers the generator with the spawner ahead of time, so that spawn can later take an actor
// from it. An empty path registers nothing, and spawn returns early for it as well.
void Bor_ActivationSequenceFx::declare(Actor* owner, const Path& path) {
    if (path.isEmpty() || !owner)
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (spawner)
        spawner->declareNeedsSpawnee(owner, &m_generator, path);
}

// Falls back to the owner's position when the bone index is negative, there is no animation or the
// bone has no position to give. A bone position is 2D, so the owner's depth supplies the third
// coordinate. The owner must not be null.
Vec3d Bor_ActivationSequenceFx::position(Actor* owner, AnimatedComponent* anim) const {
    Vec2d bone;
    if (m_boneIndex >= 0 && anim && anim->getBonePos(u32(m_boneIndex), bone, 0))
        return Vec3d(bone.x, bone.y, owner->getDepth());
    return owner->getPos();
}

void Bor_ActivationSequenceFx::spawn(Actor* owner, AnimatedComponent* anim, const Path& path, const StringID& bone) {
    if (path.isEmpty() || !owner)
        return;
    // The index is kept for follow, which then needs no lookup by name on each update.
    m_boneIndex = anim ? anim->getBoneIndex(bone) : -1;
    Scene* scene = owner->getScene();
    if (!scene)
        return;
    Actor* fx = m_generator.getSpawnee(scene, position(owner, anim), 0.f);
    if (!fx)
        return;
    // Spawned between two streaming passes: its resources are asked for now,
    // as the game's other spawned effects do.
    fx->loadResources();
    fx->enable();
    // Held by reference: once the effect's actor is gone, follow finds nothing to move.
    m_fxActor = ActorRef(fx);
    owner->getBinding()->bindChild(fx->getRef());
}

void Bor_ActivationSequenceFx::follow(Actor* owner, AnimatedComponent* anim) {
    if (Actor* fx = m_fxActor.getActor())
        fx->setPos(position(owner, anim));
}

const Bor_ActivationSequenceStoneComponent_Template* Bor_ActivationSequenceStoneComponent::getStoneTemplate() const {
    return DynamicCast<Bor_ActivationSequenceStoneComponent_Template>(m_template);
}

void Bor_ActivationSequenceStoneComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_ActivationSequenceStoneComponent_Template* tpl = getStoneTemplate();
    if (!tpl || !m_actor)
        return;
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    if (m_linkComponent) {
        AIUtils::LinkIterator links(m_linkComponent);
        // Only the first linked actor is taken as the visual; further links are not read.
        if (Actor* visual = links.getNextRelativeActor())
            m_visual = ActorRef(visual);
    }
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    // Makes the animation call updateAnimInput on this component; onActorClearComponents has to
    // undo it.
    if (m_animComponent)
        m_animComponent->setUpdateAnimInput(this);
    m_fx.declare(m_actor, tpl->m_fxPath);
    m_actor->registerEvent(Bor_EventQueryCanActivateStone::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventQueryEmptyStone::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventActivateStone::GetClassCRCStatic(), this);
}

void Bor_ActivationSequenceStoneComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    // The callback is cleared only while it is still this component, so one set later by another
    // owner survives.
    if (m_animComponent && m_animComponent->getUpdateAnimInput() == this)
        m_animComponent->setUpdateAnimInput(nullptr);
    m_animComponent = nullptr;
    m_linkComponent = nullptr;
}

void Bor_ActivationSequenceStoneComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (Bor_EventQueryCanActivateStone* query = DynamicCast<Bor_EventQueryCanActivateStone>(event)) {
        // With activator A, a query from A is granted and one from B is refused. A stone with no
        // activator, or a completed one, grants everyone.
        const bool yes = m_isCompleted || !m_activator.isValid() || m_activator.getObjectRef() == query->getSender();
        query->m_canActivate = yes ? 1 : 0;
        query->m_refused = yes ? 0 : 1;
    } else if (DynamicCast<Bor_EventQueryEmptyStone>(event)) {
        // The event goes on only to an actor that has the visual component; otherwise the query
        // comes back unchanged.
        if (Actor* visual = m_visual.getActor())
            if (visual->GetComponent<Bor_ActivationSequenceVisualComponent>())
                visual->onEvent(event);
    } else if (Bor_EventActivateStone* activate = DynamicCast<Bor_EventActivateStone>(event)) {
        // The latest sender replaces the previous activator, and the answer flag tells the sender
        // at once that the stone took the event.
        m_activator = ActorRef(activate->getSender());
        activate->m_answered = 1;
    }
}

f32 Bor_ActivationSequenceStoneComponent::getProgressRatio() const {
    const Bor_ActivationSequenceStoneComponent_Template* tpl = getStoneTemplate();
    // A duration of 0 or less is reached at once: never a division by it.
    if (!tpl || !(tpl->m_activationDuration > 0.f))
        return 1.f;
    // Update clamps the time to the duration on lighting, so the ratio does not pass 1.
    return m_activationTime / tpl->m_activationDuration;
}

void Bor_ActivationSequenceStoneComponent::Update(f32 dt) {
    const Bor_ActivationSequenceStoneComponent_Template* tpl = getStoneTemplate();
    if (!tpl || !m_actor)
        return;
    // Runs before the completed check, so the effect of a lit stone keeps following its bone after
    // the sequence has ended.
    if (m_isLit)
        m_fx.follow(m_actor, m_animComponent);
    if (m_isCompleted)
        return;
    // A duration of 0 or less lights at the first occupied update.
    if (m_activator.isValid() && !m_isLit) {
        // With a duration of 2 and steps of 0.5 the ratio goes 0.25, 0.5, 0.75 and the stone
        // lights on the fourth occupied update. Updates without an activator add nothing but do
        // not take time away.
        m_activationTime += dt;
        if (!(m_activationTime < tpl->m_activationDuration)) {
            // Drops the overshoot of the last step, and turns a negative duration into a time of
            // 0.
            m_activationTime = tpl->m_activationDuration > 0.f ? tpl->m_activationDuration : 0.f;
            m_isLit = true;
            m_fx.spawn(m_actor, m_animComponent, tpl->m_fxPath, tpl->m_fxBone);
        }
    }
    if (Actor* visual = m_visual.getActor())
        if (Bor_ActivationSequenceVisualComponent* v = visual->GetComponent<Bor_ActivationSequenceVisualComponent>())
            v->setOccupiedState(ActorRef(m_actor), m_activator, tpl->m_activationDuration);
}

void Bor_ActivationSequenceStoneComponent::updateAnimInput() {
    if (!m_animComponent)
        return;
    const struct {
        StringID name;
        f32 value;
    } inputs[] = {
        {OccupiedInput, m_activator.isValid() ? 1.f : 0.f},
        {ProgressInput, getProgressRatio()},
        {CompletedInput, m_isCompleted ? 1.f : 0.f},
    };
    for (const auto& in : inputs) {
        // An animation that lacks one of the inputs gives a negative index; that input is skipped
        // and the others are still set.
        const i32 index = m_animComponent->findInputIndex(in.name);
        if (index >= 0)
            m_animComponent->getInputs()[u32(index)].setValue(in.value);
    }
}

} // namespace ZOK
