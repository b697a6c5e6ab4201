/*
 * Replaces the turned force of the angled jump with a vector from the template and leaves the
 * landing to the inherited update, which needs the first-frame flag raised here.
 */
#include "gameplay/ai/AIJumpInDirAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"

namespace ZOK {

void AIJumpInDirAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_force);
    serializer->Serialize(nullptr, m_flipWithActor);
}

AIAction* AIJumpInDirAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIJumpInDirAction(); }

void AIJumpInDirAction::onActivate() {
    // Goes past the direct parent's onActivate, which would count this jump a second time.
    AIAction::onActivate();
    ++s_activations;
    m_firstFrame = 1;
    const AIJumpInDirAction_Template* tpl = DynamicCast<AIJumpInDirAction_Template>(m_template);
    if (!tpl)
        return;
    Vec2d force = tpl->m_force;
    if (tpl->m_flipWithActor && m_actor && m_actor->isFlipped())
        force.x = -force.x;
    addForce(force);
}

} // namespace ZOK
