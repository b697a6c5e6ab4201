/*
 * Keeps a friend playing its waiting animation at a full dance door until a stone comes free, then
 * trades one blackboard fact for another. Activation copies the door reference into the shared
 * dance body, and update resolves that copy each frame, so the door fact is needed just to start.
 * Animation and bar timing are left to the body.
 */
#include "game/friends/nodes/Bor_BTActionWaitForDanceOnDoor.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/friends/Bor_FriendFacts.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/Blackboard.h"

namespace ZOK {

void Bor_BTActionWaitForDanceOnDoor_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    // The fields go through without names, so this order is the order of the record.
    serializer->Serialize(nullptr, m_anim);
    serializer->Serialize(nullptr, m_barRate);
    serializer->Serialize(nullptr, m_beatOffset);
}

BTNode* Bor_BTActionWaitForDanceOnDoor_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTActionWaitForDanceOnDoor();
}

u32 Bor_BTActionWaitForDanceOnDoor_Template::getNodeClassCRC() const {
    return Bor_BTActionWaitForDanceOnDoor::GetClassCRCStatic();
}

const Bor_BTActionWaitForDanceOnDoor_Template* Bor_BTActionWaitForDanceOnDoor::getWaitTemplate() const {
    return DynamicCast<Bor_BTActionWaitForDanceOnDoor_Template>(m_template);
}

void Bor_BTActionWaitForDanceOnDoor::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    m_body.init(getActor());
}

bool Bor_BTActionWaitForDanceOnDoor::validate(Actor*) const {
    const Bor_BTActionWaitForDanceOnDoor_Template* t = getWaitTemplate();
    return t && m_body.validate(t->m_anim);
}

void Bor_BTActionWaitForDanceOnDoor::updateAnimInput() { m_body.updateAnimInput(); }

bool Bor_BTActionWaitForDanceOnDoor::decide(float) {
    const Blackboard* facts = getBlackboard();
    return facts && facts->hasFact(StringID(friendfacts::DanceDoor));
}

void Bor_BTActionWaitForDanceOnDoor::onActivate() {
    const Blackboard* facts = getBlackboard();
    ObjectRef door;
    // Read into a local first, so a fact that cannot be read as a reference leaves the body's
    // target as it was.
    if (facts && facts->getFact<ObjectRef>(StringID(friendfacts::DanceDoor), door))
        m_body.m_target = door;
    m_body.m_waitForBar = true;
}

bool Bor_BTActionWaitForDanceOnDoor::update(float dt) {
    const Bor_BTActionWaitForDanceOnDoor_Template* t = getWaitTemplate();
    Blackboard* facts = getBlackboard();
    if (Actor* door = m_body.m_target.isValid() ? AIUtils::getActor(m_body.m_target) : nullptr) {
        Bor_EventQueryEmptyStone empty;
        door->onEvent(&empty);
        if (empty.m_stone.isValid() && facts) {
            // With this fact gone decide turns false, while the new fact carries the stone on.
            // Without a blackboard neither step runs and the offered stone is left alone.
            facts->removeFact(StringID(friendfacts::DanceDoor));
            facts->setInternalFact<ObjectRef>(StringID(friendfacts::DanceStone), empty.m_stone);
        }
    }
    if (t) {
        m_body.play(t->m_anim);
        m_body.updateBarStart(dt, t->m_beatOffset, t->m_barRate);
    }
    return true;
}

} // namespace ZOK
