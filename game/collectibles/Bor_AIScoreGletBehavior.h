#pragma once
// The level's score Glet: the bookkeeper of the Glets. It values every
// taken Glet (Bor_EventAddGlet: 1 normally, 4 for an ordinary Glet in red
// mode, 5 for a trigger Glet, which starts red mode), keeps per player the
// Glets credited whose flight has not arrived yet, and queues each arrival
// (Bor_EventGletReachesScore) on that player's HUD score. Red mode lasts
// the template's duration (a time equal to it is still red). The Glets find
// it through m_thisObjectRef (Bor_AIUtils::fetchScoreGletBehavior).
//
// Bor_AIScoreGletBehavior_Template's fields, after the behaviour name:
// red-mode duration (seconds), normal value, red value, trigger value,
// red-mode music switch and normal-mode music switch (each its class CRC
// under "NAME" then its fields, or the invalid id: none; only their
// presence is used: red mode mutes every music slot but 3 while it lasts).
//
// Run-time state only: nothing is saved with checkpoints, and a reload
// ends red mode and flushes the pending counts. Main thread only.
#include "core/id/ObjectRef.h"
#include "engine/events/IEventListener.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_EventAddGlet;
class Bor_EventGletReachesScore;

class Bor_AIScoreGletBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIScoreGletBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIScoreGletBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIScoreGletBehavior_Template();
    ~Bor_AIScoreGletBehavior_Template() override;
    Bor_AIScoreGletBehavior_Template(const Bor_AIScoreGletBehavior_Template&) = delete;
    Bor_AIScoreGletBehavior_Template& operator=(const Bor_AIScoreGletBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_redModeDuration;              // 1 s
    u32 m_normalValue;                  // 1
    u32 m_redValue;                     // 4
    u32 m_triggerValue;                 // 5: also the Glets a trigger Glet's circle shows
    TemplateObjBase* m_redModeMusic;    // owned; null: none
    TemplateObjBase* m_normalModeMusic; // owned; null: none
};

class Bor_AIScoreGletBehavior : public AIBehavior, public IEventListener {
    ZOK_DECLARE_CLASS_CRC(Bor_AIScoreGletBehavior, AIBehavior)

public:
    enum ComboState_t : u32 { ComboState_Normal = 0, ComboState_Red = 1 };
    static constexpr u32 MaxPlayers = 4;
    // The music slot red mode keeps playing.
    static constexpr u32 RedModeMusicSlot = 3;

    Bor_AIScoreGletBehavior();
    // Ends red mode (the music comes back) and leaves the event manager.
    ~Bor_AIScoreGletBehavior() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override {}

    void resetState();
    u32 getGletValue(const Bor_EventAddGlet* event) const;
    void processAddGlet(Bor_EventAddGlet* event);
    void processGletReachesScore(const Bor_EventGletReachesScore* event);
    // Every pending count of an existing player queued on its HUD score;
    // then all of them 0.
    void flushScorePerPlayer();
    void clearRedMode();
    void setComboState(ComboState_t state);

    ComboState_t getComboState() const { return m_comboState; }
    f32 getRedModeTime() const { return m_redModeTime; }
    u32 getPendingCount(u32 player) const { return player < MaxPlayers ? m_pendingPerPlayer[player] : 0; }
    const Bor_AIScoreGletBehavior_Template* getScoreTemplate() const;

    // The score Glet loaded last.
    static ObjectRef m_thisObjectRef;
    // Moves on whenever a score Glet is made, loaded, destroyed or sets its
    // combo state: what was read of the score Glet before is stale.
    static u32 getChangeCount() { return s_changes; }

private:
    static u32 s_changes;
    ComboState_t m_comboState;
    f32 m_redModeTime; // seconds
    u32 m_pendingPerPlayer[MaxPlayers];
    i32 m_registered;
};

} // namespace ZOK
