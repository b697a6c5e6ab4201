#pragma once
// The note bird: a bird that perches on one line of a music score and
// serves as a platform. When the score opens (Bor_MusicScoreOpenEvent from
// its snap component) it flies in to its home line, collidable once that
// flight has ended; players standing on it or hanging from it weigh it down
// (or, in the other mode, a bounce trigger presses it), and once pressed it
// sinks to the next line of the score playing the effect of the line it was
// pressed on. Left alone below its home line it flies back after a delay;
// pressed on the lowest line it flies away and in again; when the score
// closes it flies out and its actor is disabled.
//
// The score's open event gives the line count, the home line and the line
// spacing; a home line past the count is taken as the last line, and a
// score of 0 lines leaves the bird at home (no line to sink to).
//
// Template record: the behaviour name, weight threshold, return delay, a
// float kept unused, flight offset (Vec3d), use trigger bounce (int), the
// lines' effects (count, then "VAL" per name), then the idle, press, line
// reached, sink, fly in, fly out, return, land and fly away actions
// (polymorphic action templates). Nothing of the behaviour is saved. Main
// thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class AIAction;
class AIAction_Template;
class ActorComponent;
class Bor_MusicScoreOpenEvent;

class Bor_AINotePiafBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AINotePiafBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AINotePiafBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AINotePiafBehavior_Template() = default;
    ~Bor_AINotePiafBehavior_Template() override;
    Bor_AINotePiafBehavior_Template(const Bor_AINotePiafBehavior_Template&) = delete;
    Bor_AINotePiafBehavior_Template& operator=(const Bor_AINotePiafBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_weightThreshold = 1.f;
    f32 m_returnDelay = 1.f; // seconds
    f32 m_unused = 1.f;      // read and kept
    Vec3d m_flightOffset = Vec3d(1.f, 1.f, 1.f);
    int m_useTriggerBounce = 0;
    Vector<StringID> m_lineFx; // by the line the bird is pressed on

    // Owned; null when the data has none.
    AIAction_Template* m_idleAction = nullptr;
    AIAction_Template* m_pressAction = nullptr;
    AIAction_Template* m_lineReachedAction = nullptr;
    AIAction_Template* m_sinkAction = nullptr;
    AIAction_Template* m_flyInAction = nullptr;
    AIAction_Template* m_flyOutAction = nullptr;
    AIAction_Template* m_returnAction = nullptr;
    AIAction_Template* m_landAction = nullptr;
    AIAction_Template* m_flyAwayAction = nullptr;
};

class Bor_AINotePiafBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AINotePiafBehavior, AIBehavior)

public:
    enum State_t : i32 {
        Inactive = 0,
        Idle = 1,
        Pressed = 2,
        LineReached = 3,
        Sinking = 4,
        FlyIn = 5,
        FlyOut = 6,
        ReturnHome = 7,
        Land = 8,
        FlyAway = 9,
    };
    static constexpr u32 NoLine = 0xFFFFFFFFu;
    // The animation input set while the carried weight presses the bird.
    static constexpr u32 IsCarryingInput = 0xE1C84A05u;

    // A copy of the last open event.
    struct ScoreInfo {
        ObjectRef m_sender;
        u32 m_lineCount = 0;
        u32 m_homeLine = 0;
        f32 m_float = 0.f; // kept, unused
        f32 m_lineSpacing = 0.f;
        i32 m_instant = 0;
    };

    Bor_AINotePiafBehavior() = default;
    ~Bor_AINotePiafBehavior() override {}
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override {}
    void onActionFinished() override;

    void changeState(State_t state);
    void updateState(f32 dt);
    void carryActor(int add, const ActorRef& actor, f32 weight);
    // A lower line exists below the bird's.
    bool canCatch() const;
    // Line i's place: the world initial position lowered by (i - home line)
    // line spacings; the initial position itself without a line.
    Vec3d linePosition(u32 line) const;

    void processStick(const Event* event);
    void processHang(const Event* event);
    void processTriggerBounce();
    void processMusicScoreOpen(const Bor_MusicScoreOpenEvent* event);
    void processMusicScoreClose();

    // --- for the tests, the report and the demo ---
    State_t getState() const { return m_state; }
    static const char* stateName(State_t state);
    u32 getLineIndex() const { return m_lineIndex; }
    const ScoreInfo& getScoreInfo() const { return m_scoreInfo; }
    f32 getCarriedWeight() const { return m_carriedWeight; }
    u32 getCarriedCount() const { return m_carriedActors.size(); }
    f32 getReturnTimer() const { return m_returnTimer; }
    u32 getSinkCount() const { return m_sinks; }
    AIAction* getStateAction(State_t state) const;

private:
    const Bor_AINotePiafBehavior_Template* tpl() const;
    bool pressedTest();
    void suppressHint(bool suppressed);
    void descentTest();

    State_t m_state = Inactive;
    u32 m_lineIndex = NoLine;
    ScoreInfo m_scoreInfo;
    f32 m_returnTimer = 0.f;
    f32 m_carriedWeight = 0.f;
    SafeArray<ActorRef, 8, MemoryId::mId_SafeArray> m_carriedActors;
    bool m_bounceTriggered = false;
    AIAction* m_idleAction = nullptr;
    AIAction* m_pressAction = nullptr;
    AIAction* m_lineReachedAction = nullptr;
    AIAction* m_sinkAction = nullptr;
    AIAction* m_flyInAction = nullptr;
    AIAction* m_flyOutAction = nullptr;
    AIAction* m_returnAction = nullptr;
    AIAction* m_landAction = nullptr;
    AIAction* m_flyAwayAction = nullptr;
    ActorComponent* m_childLauncher = nullptr; // the actor's child launcher (game/events/Bor_ChildLaunchAccess.h)
    u32 m_sinks = 0;                           // lines reached by sinking
};

} // namespace ZOK
