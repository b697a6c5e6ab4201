#pragma once
// A relic: one of up to 64 per level, known by its index. It stands in the
// level, or rises out of the chest that spawned it (Bor_AIChest2Behavior),
// until a player takes it through its trigger (Bor_EventRewardPickedUp);
// taken, it is recorded in the level's relic mask and goes. A reset (load,
// checkpoint reload) brings it back only while the mask does not hold it,
// so a recorded relic never returns.
//
// Only a standing relic can be taken: its trigger is paused in every other
// state. The index picks the relic's picture (the animation's bank state).
//
// Bor_AIRelicBehavior_Template's field, after the behaviour name: the relic
// index (-1 by default; the mask's bit is index & 63, so -1 is bit 63). The
// level's record holds bits 0 to 31 only: a relic placed with another index
// is named as a data error at its load and is never recorded.
//
// Main thread only.
#include "core/id/StringID.h"
#include "engine/events/IEventListener.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Actor;
class TriggerComponent;

class Bor_AIRelicBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIRelicBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIRelicBehavior_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    i32 m_relicIndex = -1;
};

class Bor_AIRelicBehavior : public AIBehavior, public IEventListener {
    ZOK_DECLARE_CLASS_CRC(Bor_AIRelicBehavior, AIBehavior)

public:
    enum State_t : u32 {
        State_None = 0,
        State_Start = 1,  // the next update rises
        State_Stand = 2,  // takeable
        State_Rising = 3, // out of a chest, on the animation's root motion
        State_Taken = 4,  // recorded in the mask
        State_Gone = 5    // disabled
    };
    // The marker that ends the rise. Its text is ours: the data holds only
    // the hash.
    static constexpr const char* EndOfAppearanceMarker = "MRK_Relic_Appeared";

    Bor_AIRelicBehavior() = default;
    ~Bor_AIRelicBehavior() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override {}

    // The index and the picture; a spawning chest then sets the initial
    // position, the appearing flag and resets.
    void setRelicIndex(i32 index);
    void setAppearing(i32 appearing) { m_appearing = appearing; }
    // Gone when the mask holds the relic; otherwise rising when appearing,
    // else standing.
    void resetState();

    State_t getState() const { return m_state; }
    f32 getTimeInState() const { return m_timeInState; }
    i32 getRelicIndex() const { return m_relicIndex; }
    i32 isAppearing() const { return m_appearing; }
    // The mask's bit of an index: index & 63 (-1 is bit 63).
    static u32 maskBit(i32 index) { return u32(index) & 63u; }
    // The level's record (the scene's saved mask) holds bits 0 to 31: a
    // relic of another bit is taken and goes, but is never recorded, so
    // every reset brings it back.
    static bool isRecordable(i32 index);
    // Names an index the record cannot hold as a data error of the actor
    // (which keeps working); true when it did.
    static bool reportUnrecordableIndex(const Actor& actor, i32 index);

private:
    const Bor_AIRelicBehavior_Template* getRelicTemplate() const;
    void setState(State_t state);
    void playAnim(const char* name);
    void showBank();
    bool isRecorded() const;

    State_t m_state = State_None;
    f32 m_timeInState = 0.f;
    i32 m_appearing = 0;
    i32 m_relicIndex = -1;
    TriggerComponent* m_trigger = nullptr;
    i32 m_registered = 0;
};

} // namespace ZOK
