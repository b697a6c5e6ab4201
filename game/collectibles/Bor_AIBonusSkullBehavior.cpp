/*
 * Runs a screen indicator as a small state machine. Events choose the state from outside, setState
 * does the work of entering it, and update makes the timed moves from pulse to shown, to closing,
 * to hidden. The size is the link between the parts: setState and updatePulse write m_currentSize
 * and place turns it into a screen position and scale. Since update calls place before it advances
 * the pulse, a new size shows one update later.
 */
#include "game/collectibles/Bor_AIBonusSkullBehavior.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Assert.h"
#include "core/math/Color.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventManager.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/CheckpointEvents.h"

namespace ZOK {

// The fields are read without names, so the order of these calls is the record's layout and must
// match the data.
void Bor_AIBonusSkullBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_restSize);
    serializer->Serialize(nullptr, m_peakSize);
    serializer->Serialize(nullptr, m_riseTime);
    serializer->Serialize(nullptr, m_holdTime);
    serializer->Serialize(nullptr, m_showTime);
}

AIBehavior* Bor_AIBonusSkullBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIBonusSkullBehavior();
}

Bor_AIBonusSkullBehavior::~Bor_AIBonusSkullBehavior() {
    if (m_registered)
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventRevertToLastCheckpoint::GetClassCRCStatic(), this);
}

const Bor_AIBonusSkullBehavior_Template* Bor_AIBonusSkullBehavior::getSkullTemplate() const {
    return DynamicCast<Bor_AIBonusSkullBehavior_Template>(m_template);
}

void Bor_AIBonusSkullBehavior::onActorLoaded(Pickable::HotReloadType type) {
    AIBehavior::onActorLoaded(type);
    m_count = 0;
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    // The flag keeps a second load from registering this listener twice, and tells the destructor
    // whether there is anything to undo.
    if (!m_registered)
        if (EventManager* events = EventManager::instance()) {
            events->registerEvent(EventRevertToLastCheckpoint::GetClassCRCStatic(), this);
            m_registered = 1;
        }
    if (m_actor)
        m_actor->registerEvent(Bor_EventShowUI::GetClassCRCStatic(), m_aiComponent);
    if (m_aiComponent)
        m_aiComponent->setFaction(0);
    resetState();
}

// Entering the current state again keeps its clock but repeats the entry work, so a second
// Bor_EventShowUI during a pulse does not restart the pulse's timing.
void Bor_AIBonusSkullBehavior::setState(State_t state) {
    if (state != m_state)
        m_timeInState = 0.f;
    m_state = state;
    const Bor_AIBonusSkullBehavior_Template* tpl = getSkullTemplate();
    AnimLightComponent* anim = m_animLightComponent;
    switch (state) {
    case State_Hidden:
        if (anim) {
            anim->setAnim(StringID("Idle"), 0xFFFFFFFFu);
            anim->m_drawEnabled = 0;
            // A checkpoint reload can cut a pulse short, so the colour and size it left behind are
            // put back here.
            anim->setColorFactor(Color(1.f, 1.f, 1.f, 1.f));
        }
        m_currentSize = tpl ? tpl->m_restSize : 0.33f;
        break;
    case State_Pulse:
        m_count = 1;
        if (anim) {
            anim->setAnim(StringID("AppearAndStand"), 0xFFFFFFFFu);
            anim->m_drawEnabled = 1;
        }
        if (m_animatedComponent)
            for (u32 i = 1; i <= PresenceInputs; ++i) {
                char name[16];
                std::snprintf(name, sizeof(name), "e%uPresence", i);
                const i32 index = m_animatedComponent->findInputIndex(StringID(name));
                // A missing input gives a negative index and is skipped. With m_count at 1, i = 1
                // and 2 pass the test (0 and 1) and get 1, while 3 and 4 get 0.
                if (index >= 0)
                    m_animatedComponent->getInputs()[u32(index)].setFromF32(i - 1 <= m_count ? 1.f : 0.f);
            }
        break;
    case State_Closing:
        if (anim)
            anim->setAnim(StringID("AppearAndStand"), 0xFFFFFFFFu);
        break;
    default:
        break;
    }
}

// p runs from 0 to 1 and back along quarter sines and blends both size and alpha. With the default
// times and sizes, t = 0.75 gives p = sin(45 degrees) = 0.707, a size of about 0.45 and an alpha
// of about 0.65; the pulse is over at t = 4. On that last call p is 0, which leaves the rest size
// and full alpha.
int Bor_AIBonusSkullBehavior::updatePulse(f32 t) {
    const Bor_AIBonusSkullBehavior_Template* tpl = getSkullTemplate();
    if (!tpl)
        return 1;
    const f32 rise = tpl->m_riseTime, hold = tpl->m_holdTime;
    f32 p = 0.f;
    int over = 0;
    // A rise of 0 or less has no ramps: the pulse jumps to its hold.
    if (t < rise)
        p = std::sin(MTH_PIBY2 * t / rise);
    else if (t < rise + hold)
        p = 1.f;
    else if (t < 2.f * rise + hold)
        p = std::sin(MTH_PIBY2 * (1.f - (t - (rise + hold)) / rise));
    else
        over = 1;
    m_currentSize = (1.f - p) * tpl->m_restSize + p * tpl->m_peakSize;
    if (m_animLightComponent)
        m_animLightComponent->setColorFactor(Color(1.f, 1.f, 1.f, 1.f - 0.5f * p));
    return over;
}

void Bor_AIBonusSkullBehavior::place() {
    const GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx || !m_actor)
        return;
    const f32 w = f32(gfx->getScreenWidth()), h = f32(gfx->getScreenHeight());
    // On a 1920 by 1080 screen the rest size 0.33 gives s = 356.4, so the centre lies at (1741.8,
    // 178.2). The depth is kept as it was.
    const f32 s = m_currentSize * std::min(w, h);
    m_actor->setPos(Vec3d(w - 0.5f * s, 0.5f * s, m_actor->getPos().z));
    m_actor->setScale(Vec2d(s, s));
}

void Bor_AIBonusSkullBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    m_timeInState += dt;
    place();
    const Bor_AIBonusSkullBehavior_Template* tpl = getSkullTemplate();
    switch (m_state) {
    case State_Pulse:
        if (updatePulse(m_timeInState))
            setState(State_Shown);
        break;
    case State_Shown:
        // The clock restarted on entering this state, so the display time does not include the
        // pulse.
        if (tpl && m_timeInState >= tpl->m_showTime)
            setState(State_Closing);
        break;
    case State_Closing:
        if (AIUtils::isAnimFinished(m_animLightComponent, m_animatedComponent))
            setState(State_Hidden);
        break;
    default:
        break;
    }
}

void Bor_AIBonusSkullBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (DynamicCast<EventRevertToLastCheckpoint>(event))
        setState(State_Hidden);
    else if (DynamicCast<Bor_EventShowUI>(event))
        setState(State_Pulse);
}

} // namespace ZOK
