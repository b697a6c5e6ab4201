#pragma once
// RedirectPatchBank (kind 13): the patch-bank changes of one actor name.
// The player applies them when it spawns a generic actor for that name (a
// copy of the actor's template wears them); at run time the event only
// links its actor. Template shared and read-only; main thread only.
#include "core/container/Vector.h"
#include "engine/animation/SubAnim.h"
#include "gameplay/sequence/SequenceEvent.h"

namespace ZOK {

// A list of patch-bank changes, stored as an animation template keeps it.
typedef Vector<BankChange_Template, MemoryId::mId_Animation> BankChangeList;

class RedirectPatchBank_evtTemplate : public SequenceEventWithActor_Template {
    ZOK_DECLARE_CLASS_CRC(RedirectPatchBank_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(RedirectPatchBank_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_RedirectPatchBank; }
    // The actor-bound fields, then an object block holding the list: a u32
    // count, each change in its own object block.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    BankChangeList m_bankChanges;
};

class RedirectPatchBank_evt : public SequenceEventWithActor {
    ZOK_DECLARE_CLASS_CRC(RedirectPatchBank_evt, SequenceEventWithActor)

public:
    RedirectPatchBank_evt(SequencePlayerComponent* owner, const RedirectPatchBank_evtTemplate* tpl)
        : SequenceEventWithActor(owner, tpl) {}
};

} // namespace ZOK
