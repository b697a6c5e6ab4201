/*
 * Ties the reward list to the engine's counters. init declares the counts, loads the list and
 * enters the tag and timer names; without an enabled adapter or a list it turns the evaluation
 * off, and update and displayRewards test that engine flag afterwards. On a frame where the
 * counters changed, update walks the list, and the triggers come back to getTagIndex and
 * getTimerIndex to turn names into engine indices. Those search sorted copies of the bindings,
 * which bindTags rebuilds and marks with a new generation.
 */
#include "game/manager/Bor_RewardManager.h"

#include <algorithm>

#include "core/Assert.h"
#include "core/string/String.h"
#include "engine/adapters/RewardAdapter.h"
#include "engine/boot/Singletons.h"
#include "engine/config/EngineConfig.h"
#include "engine/managers/RewardManager.h"
#include "engine/resources/AliasManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/manager/Bor_RewardTriggers.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"

namespace ZOK {

namespace {

struct TagBinding {
    u32 index;
    u32 name;
};

// The tag bindings, in the order they are entered.
constexpr TagBinding TagBindings[] = {
    {4, 0x30E9C87Cu},  {7, 0x8CDD62BAu},  {10, 0xEA9C3433u}, {11, 0x9E0774A5u}, {12, 0x03B873EFu}, {13, 0xC1A2A14Bu},
    {14, 0xF233CB8Au}, {15, 0xBC44EE1Cu}, {16, 0x913D4329u}, {17, 0x6B817110u}, {18, 0xC2CC0FD8u}, {19, 0x196525CDu},
    {20, 0x46DC610Au}, {21, 0x409A5AC7u}, {22, 0x71583C7Fu}, {23, 0x136A82DEu}, {24, 0x39C045DFu}, {25, 0x27646984u},
    {26, 0xEA3BE127u}, {5, 0xB8736851u},  {28, 0xBDE6B0ECu}, {30, 0x7AD35762u}, {36, 0x2C05FA28u}, {29, 0xE6EC371Bu},
    {31, 0x3EE06A7Au}, {32, 0x3BA195C6u}, {33, 0x2B494679u}, {34, 0xFEBFB9B8u}, {35, 0xB0D0C4FCu},
};
constexpr TagBinding TimerBindings[] = {{3, 0xCC17CEB1u}, {4, 0xCE2F90E4u}};

// The adapter when it exists and evaluation is on.
RewardAdapter* evaluatingAdapter() {
    RewardAdapter* adapter = RewardAdapter::instance();
    const RewardManager* engine = RewardManager::instance();
    return adapter && engine && engine->isEvaluationEnabled() ? adapter : nullptr;
}

} // namespace

Bor_RewardManager::~Bor_RewardManager() {
    if (m_listClient) {
        // The database may already be gone when the program ends.
        if (TemplateDatabase* db = TemplateDatabase::instance())
            db->removeTemplateClient(m_listPathId, this);
        m_listClient = 0;
    }
    // The pointer leads into this object and must not outlive it. If another manager has set its
    // own factory since, that one is left alone.
    if (Bor_RewardContainer_Template::getTriggerFactory() == &m_triggerFactory)
        Bor_RewardContainer_Template::setTriggerFactory(nullptr);
}

void Bor_RewardManager::init() {
    if (m_initialized)
        return;
    // Set before the work, so an init that finds no list is not tried again.
    m_initialized = 1;
    initTags();
}

void Bor_RewardManager::initTags() {
    RewardManager* engine = RewardManager::instance();
    ZOK_ASSERT_MSG(engine, "the singletons record makes the reward manager");
    if (!engine)
        return;
    // 1.
    engine->setTagCount(TagCount);
    // Both counts have to be declared before computeRewardManager, which sizes the arrays.
    engine->setTimerCount(TimerCount);
    engine->computeRewardManager();
    // 2, 3.
    const RewardAdapter* adapter = RewardAdapter::instance();
    // The list is not even asked for unless an enabled adapter exists. Success leaves the
    // evaluation flag as it was.
    if (adapter && adapter->isEnabled() && loadLUAFile())
        bindTags();
    else
        engine->setEvaluationEnabled(false);
}

void Bor_RewardManager::bindTags() {
    for (const TagBinding& b : TagBindings)
        m_tags[Tags(b.index)] = StringID(b.name);
    for (const TagBinding& b : TimerBindings)
        m_timers[Timers(b.index)] = StringID(b.name);
    const auto byName = [](const NameToIndex& a, const NameToIndex& b) { return a.name < b.name; };
    // Starts over, so entering the bindings twice does not append. The 29 tags bound above fit the
    // 40 places; the test in the loop keeps a longer set from running past the array.
    m_tagsByNameCount = 0;
    for (const auto& binding : m_tags)
        if (m_tagsByNameCount < TagCount)
            m_tagsByName[m_tagsByNameCount++] = {binding.second.getId(), u32(binding.first)};
    // findIndex searches by name, so the table has to be in this order before any look-up.
    std::sort(m_tagsByName, m_tagsByName + m_tagsByNameCount, byName);
    m_timersByNameCount = 0;
    for (const auto& binding : m_timers)
        if (m_timersByNameCount < TimerCount)
            m_timersByName[m_timersByNameCount++] = {binding.second.getId(), u32(binding.first)};
    std::sort(m_timersByName, m_timersByName + m_timersByNameCount, byName);
    // Main thread only, as the managers are.
    static u32 s_generations = 0;
    // One counter for all managers, so that two of them do not give the same number. On overflow
    // 0xFFFFFFFF goes to 0 and then on to 1, since 0 means nothing was bound.
    if (++s_generations == 0)
        ++s_generations;
    m_bindingsGeneration = s_generations;
}

u32 Bor_RewardManager::findIndex(const NameToIndex* table, u32 count, const StringID& name) {
    const NameToIndex* end = table + count;
    const NameToIndex* it =
        std::lower_bound(table, end, name.getId(), [](const NameToIndex& entry, u32 id) { return entry.name < id; });
    // lower_bound stops at the first name not below the one asked for, which may be another: among
    // 10, 20 and 30, asking for 25 stops at 30 and the answer is 0.
    return it != end && it->name == name.getId() ? it->index : 0;
}

bool Bor_RewardManager::loadLUAFile() {
    if (!m_listPathResolved) {
        // Marked before the attempt: an alias missing now is not looked up again, and later calls
        // end at the empty path.
        m_listPathResolved = 1;
        ZOK_ASSERT_MSG(AliasManager::instance(), "the singletons record makes the alias manager");
        if (const AliasManager* aliases = AliasManager::instance())
            m_listPath = Path(aliases->getPath(String("rewardlist")));
        m_listPathId = StringID(m_listPath.getStringID());
    }
    TemplateDatabase* db = TemplateDatabase::instance();
    ZOK_ASSERT_MSG(db, "the singletons record makes the template database");
    // Without the alias there is no list to ask for.
    if (!db || m_listPath.isEmpty())
        return false;
    // The lists read their triggers with this manager's factory.
    Bor_RewardContainer_Template::setTriggerFactory(&m_triggerFactory);
    // Registered once, however often the list is asked for. The flag makes the destructor undo it,
    // even when the list was not found.
    if (!m_listClient) {
        db->addTemplateClient(m_listPathId, this);
        m_listClient = 1;
    }
    const Bor_RewardContainer_Template* list = db->getTemplate<Bor_RewardContainer_Template>(this, m_listPath);
    if (!list) {
        db->reportNoTemplate(m_listPath);
        return false;
    }
    m_rewardList = list;
    m_listLoaded = 1;
    return true;
}

void Bor_RewardManager::update() {
    // Without the engine's reward manager the game has no rewards (the game
    // manager then registers no reward class and leaves this one as it is).
    RewardManager* engine = RewardManager::instance();
    if (!engine)
        return;
    // Steps 1 to 6 may stop early; step 7 ends every frame.
    if (RewardAdapter* adapter = evaluatingAdapter()) {
        // 2.
        engine->update(Singletons::m_this.getFrameTime());
        // 3 to 5.
        const GameManager* game = GameManager::instance();
        const GameManagerConfig_Template* config = game ? game->getConfig() : nullptr;
        const EngineConfig* runtime = EngineConfig::current();
        const bool ignoreBlocked = runtime && runtime->rewardsIgnoreBlocked;
        // A missing game configuration counts as no demo mode, a missing engine configuration as a
        // block to respect. Without a game manager or a main player (0xFFFFFFFF means none)
        // nothing is judged.
        if (engine->isChanged() && !(config && config->getDemoMode()) &&
            (ignoreBlocked || !adapter->areRewardsBlocked()) && game && game->getMainIndexPlayer() != 0xFFFFFFFFu)
            evaluateRewards();
    }
    // 7.
    engine->postUpdate();
}

void Bor_RewardManager::evaluateRewards() {
    RewardAdapter* adapter = RewardAdapter::instance();
    if (!m_rewardList || !adapter)
        return;
    for (const Bor_RewardDetail& reward : m_rewardList->m_rewards) {
        // isRewardToEarn comes first, so the triggers of a reward already earned are not run. A
        // check can change a trigger's own state, so the order matters.
        if (!adapter->isRewardToEarn(reward.m_rewardId) || !reward.checkTriggers())
            continue;
        adapter->setRewardEarned(reward.m_rewardId);
        ++m_earnedCount;
    }
}

void Bor_RewardManager::useRewardList(const Bor_RewardContainer_Template* list) {
    m_rewardList = list;
    m_listLoaded = list ? 1 : 0;
    // Null leaves the old bindings in place; with the evaluation switched off below, update judges
    // nothing.
    if (list)
        bindTags();
    if (RewardManager* engine = RewardManager::instance())
        engine->setEvaluationEnabled(list != nullptr);
}

void Bor_RewardManager::displayRewards() {
    if (RewardAdapter* adapter = evaluatingAdapter())
        adapter->showRewards();
}

u32 Bor_RewardManager::getTagIndex(const StringID& name) const {
    return findIndex(m_tagsByName, m_tagsByNameCount, name);
}

u32 Bor_RewardManager::getTimerIndex(const StringID& name) const {
    return findIndex(m_timersByName, m_timersByNameCount, name);
}

} // namespace ZOK
