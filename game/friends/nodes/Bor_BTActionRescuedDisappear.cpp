/*
 * Removes a freed actor by way of one animation. init registers m_generator with the spawner,
 * onActivate draws the replacement actor from it and starts the animation, and update waits for
 * that animation before it disables the actor. m_firstFrame links activation to the first update,
 * and m_done keeps the disabling from being repeated.
 */
#include "game/friends/nodes/Bor_BTActionRescuedDisappear.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void Bor_BTActionRescuedDisappear_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    // The fields go in without names, so the order of these calls must match the order in the
    // record.
    serializer->Serialize(nullptr, m_disappearAnim);
    serializer->Serialize(nullptr, m_spawnPath);
}

BTNode* Bor_BTActionRescuedDisappear_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTActionRescuedDisappear();
}

u32 Bor_BTActionRescuedDisappear_Template::getNodeClassCRC() const {
    return Bor_BTActionRescuedDisappear::GetClassCRCStatic();
}

const Bor_BTActionRescuedDisappear_Template* Bor_BTActionRescuedDisappear::getDisappearTemplate() const {
    return DynamicCast<Bor_BTActionRescuedDisappear_Template>(m_template);
}

void Bor_BTActionRescuedDisappear::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    Actor* actor = getActor();
    m_animComponent = actor ? actor->GetComponent<AnimLightComponent>() : nullptr;
    const Bor_BTActionRescuedDisappear_Template* t = getDisappearTemplate();
    // The spawner is created here if none exists yet. onActivate takes its spawnee from the
    // generator declared here, so init has to run first.
    if (actor && t && !t->m_spawnPath.isEmpty())
        if (Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create())
            spawner->declareNeedsSpawnee(actor, &m_generator, t->m_spawnPath);
}

void Bor_BTActionRescuedDisappear::onActivate() {
    Actor* actor = getActor();
    const Bor_BTActionRescuedDisappear_Template* t = getDisappearTemplate();
    if (!actor || !t)
        return;
    if (StickToPolylinePhysComponent* mover = actor->GetComponent<StickToPolylinePhysComponent>())
        mover->unstick(0);
    if (m_animComponent)
        m_animComponent->setAnim(t->m_disappearAnim, 0xFFFFFFFFu);
    if (!t->m_spawnPath.isEmpty())
        m_spawned = m_generator.getSpawnee(actor->getScene(), actor->getPos(), 0.f);
    m_firstFrame = true;
}

bool Bor_BTActionRescuedDisappear::update(float) {
    Actor* actor = getActor();
    // The first update after activation fails on m_firstFrame and merely clears it; the finished
    // test counts from the second update on.
    if (!m_firstFrame && !m_done && m_animComponent && m_animComponent->isSubAnimFinished() && actor) {
        actor->disable();
        m_done = true;
    }
    m_firstFrame = false;
    return true;
}

} // namespace ZOK
