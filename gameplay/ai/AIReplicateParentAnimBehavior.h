#pragma once
// Makes a child actor play the animation that its parent's AI plays: the
// parent is the actor it is bound to (with m_useBindParent) or the first
// link parent found at activation. Each frame the animation of the parent
// AI's current action is set here when it changed; an excluded animation,
// or one this actor lacks, plays the fallback once instead.
//
// AIReplicateParentAnimBehavior_Template's fields: the behaviour name, then
// use bind parent (int), fallback animation (StringID), excluded animations
// (a counted array of StringID under "VAL").
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class AIReplicateParentAnimBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(AIReplicateParentAnimBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(AIReplicateParentAnimBehavior_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    i32 m_useBindParent = 0;
    StringID m_fallbackAnim;
    Vector<StringID, MemoryId::mId_Vector> m_excludedAnims;
};

class AIReplicateParentAnimBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(AIReplicateParentAnimBehavior, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActivate() override;
    void update(f32 dt) override { replicateParentAnimation(); }

    // The animation of the parent AI's current action (invalid when a link
    // of the chain is missing); parent: the parent actor, or null.
    StringID getParentAnimation(Actor*& parent) const;
    void replicateParentAnimation();

    const StringID& getLastAnim() const { return m_lastAnim; }

protected:
    const AIReplicateParentAnimBehavior_Template* getReplicateTemplate() const;

    StringID m_lastAnim;
    ObjectRef m_parent;
};

} // namespace ZOK
