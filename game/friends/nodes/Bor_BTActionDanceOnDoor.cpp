/*
 * Keeps a friend dancing on a stone for as long as the stone agrees, and moves it to another stone
 * or a waiting place when it does not. Activation copies the stone from the fact into the shared
 * body and arms the wait for a bar; from then on each update questions the body's target through
 * checkCanContinue before it plays anything. The body also holds the bar flag, which
 * updateAnimInput passes to the animation.
 */
#include "game/friends/nodes/Bor_BTActionDanceOnDoor.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/sound/MetronomeManager.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/friends/Bor_FriendFacts.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/Blackboard.h"

namespace ZOK {

// --- the shared body -------------------------------------------------------------------

void Bor_DanceNodeBody::init(Actor* actor) {
    m_animComponent = actor ? actor->GetComponent<AnimatedComponent>() : nullptr;
}

// Relies on the component cached by init, so init has to run first; before that, or without an
// actor, the answer is false.
bool Bor_DanceNodeBody::validate(const StringID& anim) const { return m_animComponent && anim.isValid(); }

void Bor_DanceNodeBody::updateBarStart(f32 dt, f32 beatOffset, f32 barRate) {
    if (!m_waitForBar)
        return;
    const MetronomeManager* metronomes = MetronomeManager::instance();
    if (!metronomes)
        return;
    // The bound scales with the frame time, so a slower frame gets a wider window: 0.032 at dt
    // 0.016, 0.1 at dt 0.05. Once cleared, the flag stays down until the next activation; without
    // a metronome manager it stays up.
    if (metronomes->getBarPercentage(beatOffset, barRate, 1, MetronomeType_Game) < 2.f * dt)
        m_waitForBar = false;
}

void Bor_DanceNodeBody::updateAnimInput() const {
    if (!m_animComponent)
        return;
    const i32 index = m_animComponent->findInputIndex(StringID(friendinputs::WaitForBar));
    if (index >= 0)
        m_animComponent->getInputs()[u32(index)].setFromF32(m_waitForBar ? 1.f : 0.f);
}

void Bor_DanceNodeBody::play(const StringID& anim) const {
    if (m_animComponent)
        m_animComponent->setAnim(anim);
}

// --- the template ------------------------------------------------------------------------

void Bor_BTActionDanceOnDoor_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_anim);
    serializer->Serialize(nullptr, m_barRate);
    serializer->Serialize(nullptr, m_beatOffset);
}

BTNode* Bor_BTActionDanceOnDoor_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTActionDanceOnDoor();
}

u32 Bor_BTActionDanceOnDoor_Template::getNodeClassCRC() const { return Bor_BTActionDanceOnDoor::GetClassCRCStatic(); }

// --- the dance ---------------------------------------------------------------------------

const Bor_BTActionDanceOnDoor_Template* Bor_BTActionDanceOnDoor::getDanceTemplate() const {
    return DynamicCast<Bor_BTActionDanceOnDoor_Template>(m_template);
}

void Bor_BTActionDanceOnDoor::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    m_body.init(getActor());
}

bool Bor_BTActionDanceOnDoor::validate(Actor*) const {
    const Bor_BTActionDanceOnDoor_Template* t = getDanceTemplate();
    return t && m_body.validate(t->m_anim);
}

void Bor_BTActionDanceOnDoor::updateAnimInput() { m_body.updateAnimInput(); }

bool Bor_BTActionDanceOnDoor::decide(float) {
    const Blackboard* facts = getBlackboard();
    return facts && facts->hasFact(StringID(friendfacts::DanceStone));
}

void Bor_BTActionDanceOnDoor::onActivate() {
    const Blackboard* facts = getBlackboard();
    ObjectRef stone;
    if (facts && facts->getFact<ObjectRef>(StringID(friendfacts::DanceStone), stone))
        m_body.m_target = stone;
    m_body.m_waitForBar = true;
    Actor* actor = getActor();
    const Actor* stoneActor = m_body.m_target.isValid() ? AIUtils::getActor(m_body.m_target) : nullptr;
    // Takes over the stone's own facing instead of turning towards the stone.
    if (actor && stoneActor)
        actor->setFlipped(stoneActor->isFlipped());
}

// Three outcomes keep the node alive: 1 with move 0 (dance), 1 with move 1 (another node has to
// walk the friend there) and 0 with wait 1 (no free stone). Only 0 with wait 0 ends it.
int Bor_BTActionDanceOnDoor::checkCanContinue(int& wait, int& move) {
    wait = 0;
    move = 0;
    Actor* actor = getActor();
    Blackboard* facts = getBlackboard();
    Actor* stone = m_body.m_target.isValid() ? AIUtils::getActor(m_body.m_target) : nullptr;
    if (!stone || !actor || !facts)
        return 0;
    Bor_EventCanDanceOnStone ask;
    ask.setSender(actor->getRef());
    stone->onEvent(&ask);
    if (ask.m_canDance) {
        // The door idle: the friend must be on the stone first.
        if (ask.m_doorIdle) {
            facts->setInternalFact<Vec3d>(StringID(friendfacts::DanceTargetPos), stone->getPos());
            move = 1;
        }
        return 1;
    }
    if (!ask.m_taken)
        return 0;
    Bor_EventQueryEmptyStone empty;
    stone->onEvent(&empty);
    if (empty.m_stone.isValid()) {
        // Fact and target change together, because the fact is read only on activation and later
        // updates ask m_target. The bar wait and the facing are not set again for the new stone.
        facts->setInternalFact<ObjectRef>(StringID(friendfacts::DanceStone), empty.m_stone);
        m_body.m_target = empty.m_stone;
        return 1;
    }
    // m_target stays on the taken stone, so the next update asks it again and can still pick up a
    // stone that has become free.
    facts->setInternalFact<Vec3d>(StringID(friendfacts::DanceTargetPos), empty.m_stonePos);
    facts->setInternalFact<ObjectRef>(StringID(friendfacts::DanceDoor), empty.m_door);
    wait = 1;
    return 0;
}

bool Bor_BTActionDanceOnDoor::update(float dt) {
    const Bor_BTActionDanceOnDoor_Template* t = getDanceTemplate();
    int wait = 0, move = 0;
    const int r = checkCanContinue(wait, move);
    if (r == 0 && wait == 0)
        return false;
    // Leaves before the animation and the bar check, so a friend still walking to its stone keeps
    // its bar wait and adds no dance frame.
    if (move == 1)
        return true;
    if (t) {
        m_body.play(t->m_anim);
        // Beat offset comes first here, although the record stores the bar rate first; both are
        // f32, so a swap would compile unnoticed.
        m_body.updateBarStart(dt, t->m_beatOffset, t->m_barRate);
    }
    ++m_danceFrames;
    return true;
}

} // namespace ZOK
