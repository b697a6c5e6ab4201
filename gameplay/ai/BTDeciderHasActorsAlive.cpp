/*
 * Resolves an ObjectRef fact to an actor and asks it, or the actors it links to, whether they are
 * dead. The question is an event passed to onEvent, and its answer is read back from the same
 * object right after the call. Links are resolved anew at each decide, so no state is kept here.
 */
#include "gameplay/ai/BTDeciderHasActorsAlive.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void BTDeciderHasActorsAlive_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTDecider_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_checkDead);
    serializer->Serialize(nullptr, m_requireAll);
    serializer->Serialize(nullptr, m_targetActorFact);
}

BTNode* BTDeciderHasActorsAlive_Template::createBTNode() const {
    return new (MemoryId::mId_System) BTDeciderHasActorsAlive();
}

u32 BTDeciderHasActorsAlive_Template::getNodeClassCRC() const { return BTDeciderHasActorsAlive::GetClassCRCStatic(); }

bool BTDeciderHasActorsAlive::validate(Actor* actor) const {
    const BTDeciderHasActorsAlive_Template* tpl = DynamicCast<BTDeciderHasActorsAlive_Template>(m_template);
    return BTDecider::validate(actor) && tpl && tpl->m_targetActorFact.isValid();
}

bool BTDeciderHasActorsAlive::decide(float) {
    const BTDeciderHasActorsAlive_Template* tpl = DynamicCast<BTDeciderHasActorsAlive_Template>(m_template);
    Blackboard* facts = getBlackboard();
    ObjectRef ref;
    if (!tpl || !facts || !facts->getFact(tpl->m_targetActorFact, ref))
        return false;
    Actor* target = AIUtils::getActor(ref);
    // A target that can't be found decides false even with m_checkDead: a vanished actor does not
    // count as dead.
    if (!target)
        return false;
    const bool wantDead = tpl->m_checkDead != 0;
    LinkComponent* links = target->GetComponent<LinkComponent>();
    // A component without links does not fall back to asking the target itself.
    if (!links) {
        EventQueryIsDead query;
        target->onEvent(&query);
        return (query.getIsDead() != 0) == wantDead;
    }
    u32 linked = 0;
    u32 matching = 0;
    for (const auto& child : links->getChildren()) {
        const ObjectPath& path = child.getPath();
        Pickable* object = path.isAbsolute() ? SceneObjectPathUtils::getObjectFromAbsolutePath(path)
                                             : SceneObjectPathUtils::getObjectFromRelativePath(target, path);
        Actor* actor = DynamicCast<Actor>(object);
        // A link that gives no actor is left out of linked too, so it can't make m_requireAll
        // fail.
        if (!actor)
            continue;
        ++linked;
        EventQueryIsDead query;
        actor->onEvent(&query);
        if ((query.getIsDead() != 0) == wantDead)
            ++matching;
    }
    // With 3 linked actors, 2 of them dead and m_checkDead set, the result is true without
    // m_requireAll (2 > 0) and false with it (2 against 3).
    return tpl->m_requireAll ? matching == linked : matching > 0;
}

} // namespace ZOK
