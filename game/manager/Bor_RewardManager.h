#pragma once
// The game's side of the rewards. The engine's reward manager counts what
// the players do (tags and timers); this one declares how many the game uses
// (40 tags and 5 timers: every save holds those 45 values), names the tag
// and timer indices the reward list refers to, loads the list through the
// alias "rewardlist" and, on every frame with a reward action, reports to
// the platform's reward adapter each reward still to be earned whose
// triggers all hold.
//
// The game manager holds one by value; it registers the five trigger
// classes in the trigger factory kept here, then calls init. Without a
// reward adapter (the console has none), or without the list, init still
// declares the counts but switches the evaluation off: nothing is bound,
// judged or shown. Every frame ends with the engine manager's postUpdate,
// on every path, so that the frame's updates and global events never
// outlive it.
//
// Main thread only.
#include "core/container/Map.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/object/ObjectFactory.h"
#include "core/types.h"

namespace ZOK {

class Bor_RewardContainer_Template;

class Bor_RewardManager {
public:
    // The engine reward manager's tags (0 to 39) and timers (0 to 4). Index
    // 0 is never bound: a lookup that finds nothing answers 0.
    enum Tags : u32 { TagCount = 40 };
    enum Timers : u32 { TimerCount = 5 };

    Bor_RewardManager() {}
    // Gives back its client registration of the list's file.
    virtual ~Bor_RewardManager();

    Bor_RewardManager(const Bor_RewardManager&) = delete;
    Bor_RewardManager& operator=(const Bor_RewardManager&) = delete;

    // Once: initTags.
    void init();
    // Declares the counts to the engine manager and sizes its arrays; with
    // an enabled adapter and the list loaded, binds the tags and timers;
    // otherwise switches the evaluation off.
    void initTags();
    // Resolves "rewardlist" (once for the run) and asks the template
    // database for the list; true when it was found.
    bool loadLUAFile();
    // The frame's step, after the power-ups: the rewards judged on a frame
    // with an action, then postUpdate.
    void update();
    // The adapter's rewards screen, when it exists and evaluation is on.
    void displayRewards();
    // A list the caller keeps, loaded by other means than the template
    // database (benchmarks): used as loadLUAFile's would be, with the
    // bindings entered and the evaluation on. Null forgets it.
    void useRewardList(const Bor_RewardContainer_Template* list);

    // The bound index of a name, 0 when none.
    u32 getTagIndex(const StringID& name) const;
    u32 getTimerIndex(const StringID& name) const;
    // Changes each time bindings are entered, in any manager (never 0), so
    // that what was found under older bindings is looked up again.
    u32 getBindingsGeneration() const { return m_bindingsGeneration; }

    i32 isInitialized() const { return m_initialized; }
    i32 isListLoaded() const { return m_listLoaded; }
    const Bor_RewardContainer_Template* getRewardList() const { return m_rewardList; }
    const Map<Tags, StringID>& getTagBindings() const { return m_tags; }
    const Map<Timers, StringID>& getTimerBindings() const { return m_timers; }
    ObjectFactory& getTriggerFactory() { return m_triggerFactory; }
    const ObjectFactory& getTriggerFactory() const { return m_triggerFactory; }
    // The rewards reported earned since the start (for the frame line).
    u32 getEarnedCount() const { return m_earnedCount; }

private:
    // The rewards of the list judged and reported (step 6 of update).
    void evaluateRewards();
    void bindTags();

    // The bindings by name, sorted, for the triggers' look-ups on every
    // action frame: a search over a flat table rather than a walk over the
    // map's nodes.
    struct NameToIndex {
        u32 name;
        u32 index;
    };
    static u32 findIndex(const NameToIndex* table, u32 count, const StringID& name);

    const Bor_RewardContainer_Template* m_rewardList = nullptr; // not owned
    ObjectFactory m_triggerFactory;
    i32 m_listLoaded = 0;
    i32 m_initialized = 0;
    Map<Tags, StringID> m_tags;
    Map<Timers, StringID> m_timers;
    NameToIndex m_tagsByName[TagCount] = {};
    u32 m_tagsByNameCount = 0;
    NameToIndex m_timersByName[TimerCount] = {};
    u32 m_timersByNameCount = 0;
    u32 m_bindingsGeneration = 0;
    // The list's file, once resolved, and whether this manager is its
    // client.
    Path m_listPath;
    StringID m_listPathId;
    i32 m_listPathResolved = 0;
    i32 m_listClient = 0;
    u32 m_earnedCount = 0;
};

} // namespace ZOK
