#include "gameplay/sequence/FlowEvents.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/events/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"

namespace ZOK {

// --- templates ---

void Label_evtTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    SequenceEvent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_label);
}

void PlaySkip_evtTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    SequenceEvent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_contextIcon);
}

void PlayWait_evtTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    SequenceEventWithActor_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_unused);
}

// --- runtime ---

void PlayLoop_evt::onBecomeInactive() {
    m_active = 0;
    if (!m_owner || !m_owner->isPlaying() || !m_looping)
        return;
    if (m_owner->getCurrentFrame() != m_template->getEnd())
        return; // left by a jump elsewhere
    const i32 begin = m_template->getBegin();
    // Asked inside the frame's event pass: the player applies it after the
    // pass, sounds going on.
    m_owner->setCurrentFrame(begin < 0 ? 0 : begin, 0, 0);
}

void PlaySkip_evt::onBecomeActive() {
    m_active = 1;
    if (m_owner)
        m_owner->setSkipEventIndex(m_owner->getEventIndex(this));
}

void PlaySkip_evt::onBecomeInactive() {
    m_active = 0;
    if (!m_owner)
        return;
    m_owner->setSkipEventIndex(-1);
    m_owner->resetSkipSequence();
}

void PlaySkip_evt::prefetchResources(int) {
    if (m_owner)
        m_owner->prefetchResources(m_template->getEnd() - m_owner->getCurrentFrame());
}

void PlayWait_evt::onBecomeActive() {
    SequenceEventWithActor::onBecomeActive();
    if (!m_owner || !m_owner->isPlaying())
        return;
    if (Actor* actor = getBindedActor()) {
        EventWaitForActor wait;
        if (const Actor* own = m_owner->getActor())
            wait.setSender(own->getRef());
        actor->onEvent(&wait);
    }
    // The pause lands on the wait's first active frame: with an offset, its
    // start frame lies outside the span, and the wait would start again
    // there after every EventEndWait.
    m_owner->setCurrentFrame(m_template->getBegin(), 1, 1);
}

void StartCapture_evt::forceCurrentFrame(int) {
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->startFrameCapture();
}

} // namespace ZOK
