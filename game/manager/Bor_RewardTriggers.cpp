/*
 * Decides whether a reward is earned. The list holds the rewards, each reward owns its triggers,
 * and a reward holds when none of them refuses. Triggers read the engine's values for the main
 * player, through indices that the game's reward manager bound to their names; index 0 means
 * unbound. When a list is read, the trigger objects come from the factory given to
 * setTriggerFactory, or from a default one, so a manager has to set its own before the read.
 */
#include "game/manager/Bor_RewardTriggers.h"

#include <cmath>
#include <utility>

#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializeObjectList.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/managers/RewardManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_RewardManager.h"

namespace ZOK {

namespace {

ObjectFactory* s_triggerFactory = nullptr;

const RewardManager* engineRewards() { return RewardManager::instance(); }

const Bor_RewardManager* gameRewards() {
    Bor_GameManager* game = Bor_GameManager::get();
    return game ? &game->getRewardManager() : nullptr;
}

} // namespace

// --- the base ---

void Bor_RewardTrigger_Base::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Bor_RewardTrigger_Base::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_id);
}

u32 Bor_RewardTrigger_Base::mainPlayer() {
    const Bor_GameManager* game = Bor_GameManager::get();
    const u32 main = game ? game->getMainIndexPlayer() : 0xFFFFFFFFu;
    return main == 0xFFFFFFFFu ? 0 : main;
}

u32 Bor_RewardTrigger_Base::tagIndex() const {
    const Bor_RewardManager* rewards = gameRewards();
    if (!rewards)
        return 0;
    const u32 generation = rewards->getBindingsGeneration();
    // The index is kept until new bindings are entered or the id changes, which saves a search on
    // each check. A miss (0) is kept the same way.
    if (generation != m_boundGeneration || m_id.getId() != m_boundName) {
        m_boundIndex = rewards->getTagIndex(m_id);
        m_boundName = m_id.getId();
        m_boundGeneration = generation;
    }
    return m_boundIndex;
}

u32 Bor_RewardTrigger_Base::timerIndex() const {
    const Bor_RewardManager* rewards = gameRewards();
    return rewards ? rewards->getTimerIndex(m_id) : 0;
}

f32 Bor_RewardTrigger_Base::tagValue(bool currentSession) const {
    const RewardManager* engine = engineRewards();
    const u32 tag = tagIndex();
    if (!engine || !tag)
        return -1.f;
    const RewardManager::GameSession* session =
        currentSession ? &engine->getCurrentSession() : &engine->getTotalSession();
    const u32 player = mainPlayer();
    // A value reached on an earlier frame does not count: the tag has to be updated in this one,
    // so a reward with sums over two tags needs both updated together.
    if (!engine->IsTagValueUpdated(session, player, tag))
        return -1.f;
    return engine->getTagValue(session, player, tag);
}

// --- sum ---

void Bor_RewardTrigger_Sum::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_RewardTrigger_Base::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_target);
    serializer->Serialize(nullptr, m_useCurrentSession);
    serializer->Serialize(nullptr, m_exact);
}

bool Bor_RewardTrigger_Sum::check_reward() {
    const f32 value = tagValue(m_useCurrentSession != 0);
    const f32 target = f32(m_target);
    // With a target of 10, a value of 12 holds unless m_exact is set. A float holds every whole
    // number only up to 16777216, so larger exact targets may be rounded.
    return m_exact ? value == target : value >= target;
}

// --- sum within a time window ---

void Bor_RewardTrigger_SumWithTimer::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_RewardTrigger_Base::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_target);
    serializer->Serialize(nullptr, m_useCurrentSession);
    serializer->Serialize(nullptr, m_exact);
    serializer->Serialize(nullptr, m_window);
}

u32 Bor_RewardTrigger_SumWithTimer::toCount(f32 value) {
    // Written as a negation so that NaN gives 0 too.
    if (!(value > 0.f))
        return 0;
    // As a float this limit is 4294967296. Converting that or more to u32 is undefined, so the
    // count is capped; below it the fraction is dropped, 3.9 giving 3.
    if (value >= 4294967295.f)
        return 0xFFFFFFFFu;
    return u32(value);
}

// Holds when the tag grows by m_target in one step, or over several within m_window seconds. A
// true answer leaves m_lastCount where it was, so the growth is not used up if another trigger of
// the reward refuses.
bool Bor_RewardTrigger_SumWithTimer::check_reward() {
    // 1. The ring, once; a target past MaxRing keeps none.
    if (!m_historyMade) {
        m_historyMade = 1;
        // Past MaxRing the ring stays empty and step 5 is skipped: only a jump by the whole target
        // can then hold.
        if (m_target <= MaxRing)
            m_history.resize(m_target, 0.f);
    }
    // 2. -1: the tag was not updated in this frame.
    const f32 value = tagValue(true);
    if (value == -1.f)
        return false;
    const u32 count = toCount(value);
    // 3.
    if (count == m_lastCount)
        return false;
    // The counter went back, say from 7 to 0: growth is measured from 0 again, and the times in
    // the ring stay.
    if (count < m_lastCount) {
        m_lastCount = count;
        return false;
    }
    // 4. (A target of 0 holds on any growth.)
    if (count - m_lastCount >= m_target)
        return true;
    // 5.
    if (u32(m_history.size()) == m_target) {
        SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
        const f32 now = system ? f32(system->getTime()) : 0.f;
        // One turn per unit gained. Step 4 has already taken a target of 0, so the % below never
        // divides by zero. At a count of 0xFFFFFFFF ++k wraps to 0, and k != 0 ends the loop.
        for (u32 k = m_lastCount + 1; k <= count && k != 0; ++k) {
            // The slot still holds the time of the unit m_target earlier. With target 3 and window
            // 10, units 1, 2 and 3 at 12, 14 and 16 s fill slots 1, 2 and 0; unit 4 at 20 s finds
            // 12 in slot 1, and 12 + 10 >= 20 holds.
            f32& at = m_history[k % m_target];
            // The second test keeps out slots never written: their 0 plus the window reaches now
            // only while now is still within the window.
            if (at + m_window >= now && m_window < now)
                return true;
            at = now;
        }
    }
    // 6.
    m_lastCount = count;
    return false;
}

// --- timer ---

void Bor_RewardTrigger_Timer::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_RewardTrigger_Base::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_seconds);
    serializer->Serialize(nullptr, m_useCurrentSession);
    serializer->Serialize(nullptr, m_atLeast);
}

bool Bor_RewardTrigger_Timer::check_reward() {
    const RewardManager* engine = engineRewards();
    const u32 timer = timerIndex();
    if (!engine || !timer)
        return false;
    const RewardManager::GameSession* session =
        m_useCurrentSession ? &engine->getCurrentSession() : &engine->getTotalSession();
    const u32 player = mainPlayer();
    // Matters most when m_atLeast is 0: an elapsed time of 0 would otherwise pass as below
    // m_seconds.
    if (!engine->IsTimerUpdated(session, player, timer))
        return false;
    const f32 elapsed = engine->GetTimeElapsedTimer(session, player, timer);
    return m_atLeast ? elapsed >= m_seconds : elapsed < m_seconds;
}

// --- global events ---

bool Bor_RewardTrigger_Event::check_reward() {
    const RewardManager* engine = engineRewards();
    return engine && engine->IsGlobalEventTriggered(tagIndex());
}

bool Bor_RewardTrigger_FinishLevel::check_reward() {
    const RewardManager* engine = engineRewards();
    if (!engine)
        return false;
    // Without an id the end of any level will do; with one, the completed world has to be that
    // one.
    if (!m_id.isValid())
        return engine->IsGlobalEventTriggered(LevelEndEvent);
    return engine->IsGlobalEventTriggered(WorldCompletedEvent) && engine->GetGlobalEventID(WorldCompletedEvent) == m_id;
}

// --- one reward ---

Bor_RewardDetail::Bor_RewardDetail(Bor_RewardDetail&& other) noexcept
    : m_rewardId(other.m_rewardId), m_secondId(other.m_secondId), m_triggers(std::move(other.m_triggers)) {
    // A moved-from container need not be empty, and two owners of the same pointers would delete
    // them twice.
    other.m_triggers.clear();
}

Bor_RewardDetail& Bor_RewardDetail::operator=(Bor_RewardDetail&& other) noexcept {
    // Moving onto itself would delete the triggers it is meant to keep.
    if (this != &other) {
        clearTriggers();
        m_rewardId = other.m_rewardId;
        m_secondId = other.m_secondId;
        m_triggers = std::move(other.m_triggers);
        other.m_triggers.clear();
    }
    return *this;
}

void Bor_RewardDetail::clearTriggers() {
    for (Bor_RewardTrigger_Base* trigger : m_triggers)
        delete trigger;
    m_triggers.clear();
}

void Bor_RewardDetail::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_rewardId);
    serializer->Serialize(nullptr, m_secondId);
    serializer->SerializeObjectList(nullptr, m_triggers, Bor_RewardContainer_Template::getTriggerFactory(), flags);
    serializer->CloseObjectGroup();
}

bool Bor_RewardDetail::checkTriggers() const {
    // Stops at the first refusal, so a windowed sum further down sees nothing of that frame. A
    // reward without triggers holds at once; a null entry refuses.
    for (Bor_RewardTrigger_Base* trigger : m_triggers)
        if (!trigger || !trigger->check_reward())
            return false;
    return true;
}

// --- the list ---

void Bor_RewardContainer_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Bor_RewardContainer_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_rewards, flags);
    serializer->Serialize(nullptr, m_extraValue);
    // A failed read could leave a reward with too few triggers, which would hold too easily, so
    // the whole list is dropped.
    if (serializer->isReading() && serializer->hasFailed())
        m_rewards.clear();
}

void Bor_RewardContainer_Template::setTriggerFactory(ObjectFactory* factory) { s_triggerFactory = factory; }

ObjectFactory* Bor_RewardContainer_Template::getTriggerFactory() {
    if (s_triggerFactory)
        return s_triggerFactory;
    // Only readers without a reward manager (tools, fuzzing) come here.
    static ObjectFactory s_default;
    // Sum stands for all five, which are registered together, so this test limits the registration
    // to the first call.
    if (!s_default.IsRegistered(Bor_RewardTrigger_Sum::GetClassCRCStatic()))
        registerTriggerClasses(s_default);
    return &s_default;
}

void Bor_RewardContainer_Template::registerTriggerClasses(ObjectFactory& factory) {
    factory.RegisterObject<Bor_RewardTrigger_Sum>();
    factory.RegisterObject<Bor_RewardTrigger_SumWithTimer>();
    factory.RegisterObject<Bor_RewardTrigger_FinishLevel>();
    factory.RegisterObject<Bor_RewardTrigger_Timer>();
    factory.RegisterObject<Bor_RewardTrigger_Event>();
}

} // namespace ZOK
