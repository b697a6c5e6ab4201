/*
 * Scales a recap element in or out over time and feeds its animation with the saved progress of
 * one level. show and hide only set up a step through start; Update then moves the scale and
 * settles the state when the time is up. Independently of that, updateAnimInput reads the game's
 * data for m_levelTag and sets opacity and animation inputs, once onActorLoaded has registered the
 * component with its AnimatedComponent.
 */
#include "game/worldmap/Bor_WM_LevelRecapComponent.h"

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/worldmap/Bor_WM_AnimInputs.h"
#include "game/worldmap/Bor_WM_SpotComponent.h"

namespace ZOK {

ActorComponent* Bor_WM_LevelRecapComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WM_LevelRecapComponent();
}

void Bor_WM_LevelRecapComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

void Bor_WM_LevelRecapComponent::onActorLoaded(Pickable::HotReloadType) {
    // May stay null; scaling still works then, as Update needs only the actor, while
    // updateAnimInput does nothing.
    m_animated = m_actor ? m_actor->GetComponent<AnimatedComponent>() : nullptr;
    if (!m_animated)
        return;
    m_animated->setUpdateAnimInput(this);
    m_animated->m_priority2D = wmrecap::ElementDrawRank;
}

// Replaces any step still running and restarts its timer. The scale itself is first written by the
// next Update, so a from value other than the current scale shows as a jump.
void Bor_WM_LevelRecapComponent::start(const Vec2d& from, const Vec2d& to, f32 duration, i32 state) {
    m_fromScale = from;
    m_toScale = to;
    m_duration = duration;
    m_timer = 0.f;
    m_state = state;
}

void Bor_WM_LevelRecapComponent::show(const Vec2d& from, const Vec2d& to, f32 duration) {
    start(from, to, duration, State_Growing);
}

void Bor_WM_LevelRecapComponent::hide(const Vec2d& from, const Vec2d& to, f32 duration) {
    start(from, to, duration, State_Shrinking);
}

void Bor_WM_LevelRecapComponent::Update(f32 dt) {
    // In the settled states the scale is left alone, so it is not rewritten every frame.
    if (m_state != State_Growing && m_state != State_Shrinking)
        return;
    m_timer += dt;
    Vec2d scale;
    // The end is tested first: a duration of 0 or below ends the step at
    // once, never dividing by it.
    if (m_timer >= m_duration) {
        scale = m_toScale;
        m_state = m_state == State_Growing ? State_Shown : State_Hidden;
    } else {
        // Linear in time: from 0 to 1 over 0.5 seconds, a timer of 0.125 gives a scale of 0.25.
        scale = m_fromScale + (m_toScale - m_fromScale) * (m_timer / m_duration);
    }
    if (m_actor)
        m_actor->setScale(scale);
}

void Bor_WM_LevelRecapComponent::updateAnimInput() {
    if (!m_animated)
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    // 1.
    const ESpot_State saved = game ? game->getWMSpotState(m_levelTag) : Spot_Closed;
    m_animated->setAlpha(saved == Spot_Closed || saved == Spot_Locked ? 0.5f : 1.f);
    // 2.
    const StringID type = config ? config->getMapConfigType(m_levelTag) : StringID();
    // Without a level record these inputs and the mask keep their last values; they are not reset
    // to 0.
    if (game)
        if (const Bor_PersistentGameData_Level* record = game->getLevelData(m_levelTag)) {
            int all = 0;
            m_brizzleMask = Bor_AIUtils::computeBrizzleMask(type, record, nullptr, 0, all);
            // Bit i drives input i, so a mask of 5 switches on inputs 0 and 2 and switches off the
            // other four.
            for (u32 bit = 0; bit < 6; ++bit)
                wmanim::setInput(m_animated, wmspot::InputBrizzles[bit], (m_brizzleMask >> bit) & 1u);
        }
    // 3.
    const MissionConfig* mission = config ? config->findMissionConfigByType(type, 1) : nullptr;
    // The two slot inputs exclude each other, and both are 0 when no mission is found or it has
    // another number of medal slots.
    wmanim::setInput(m_animated, wmspot::InputThreeSlots, u32(mission && mission->m_medalSlots.size() == 3));
    wmanim::setInput(m_animated, wmrecap::InputSixSlots, u32(mission && mission->m_medalSlots.size() == 6));
    // 4.
    wmanim::setInput(m_animated, wmrecap::InputSpecialMap, u32(type == StringID(wmrecap::SpecialMapType)));
    // 5.
    wmanim::setInput(m_animated, wmrecap::InputCompleted, u32(saved == Spot_Completed));
}

} // namespace ZOK
