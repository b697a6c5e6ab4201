#pragma once
// The score Glet's component: it owns the Glets in flight (copies of
// Bor_PickedGletTrajectoryFollower that the taken Glets push), moves each
// on its screen curve every frame, draws them as quads of one atlas in the
// 2D pass, plays the arrival sound and reports each arrival to the
// behaviour (Bor_EventGletReachesScore to its own actor), once.
//
// At most MaxFlyingGlets fly at a time: a Glet pushed past them is
// reported at once and draws nothing, so the list and the quad batch never
// grow. A checkpoint save reports every Glet still in flight and flushes
// the HUD scores (the saved score holds them); a reload empties the list.
//
// Bor_ScoreGletAIComponent_Template's fields, after the fixed AI
// component's: atlas texture (Path), sprite animation rate (frames per
// second, 30). The component adds no saved field. Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "engine/display/AtlasDynamicObject.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/collectibles/Bor_PickedGletTrajectoryFollower.h"

namespace ZOK {

class Bor_ScoreGletAIComponent_Template : public Bor_FixedAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ScoreGletAIComponent_Template, Bor_FixedAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ScoreGletAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_ScoreGletAIComponent_Template() : m_atlasPath(), m_animRate(30.f) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_atlasPath; // empty: no sprites
    f32 m_animRate;   // frames per second
};

class Bor_ScoreGletAIComponent : public Bor_FixedAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ScoreGletAIComponent, Bor_FixedAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ScoreGletAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 MaxFlyingGlets = 128;
    // The 2D layer of the flights.
    static constexpr i32 DrawPriority = 15;
    static constexpr f32 QuadDepth = 0.001f;

    Bor_ScoreGletAIComponent();
    ~Bor_ScoreGletAIComponent() override;

    bool needsDraw2D() const override { return true; }
    void Update(f32 dt) override;
    void Draw2D() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;

    // A copy of the follower joins the flights; the caller then sets its
    // delay or circle data. Past MaxFlyingGlets the copy is reported at
    // once and the answer is a scratch follower that flies nowhere.
    Bor_PickedGletTrajectoryFollower& pushGletTrajectoryFollower(const Bor_PickedGletTrajectoryFollower& follower);
    void reachScoreGletIfNotAlreadyDone(Bor_PickedGletTrajectoryFollower& follower);
    void playJoinSound(int unused);
    // The join sounds played by every score Glet since the count was last
    // cleared (for the program's report).
    static u32 s_joinSoundsPlayed;

    u32 getFlyingCount() const { return m_followers.size(); }
    const Bor_PickedGletTrajectoryFollower& getFlying(u32 i) const { return m_followers[i]; }
    const AtlasDynamicObject& getQuads() const { return m_quads; }
    // Glets reported at once because the flights were full.
    u32 getOverflowCount() const { return m_overflowCount; }

private:
    const Bor_ScoreGletAIComponent_Template* getScoreTemplate() const;
    void reportAll();

    Vector<Bor_PickedGletTrajectoryFollower, MemoryId::mId_Vector> m_followers;
    Bor_PickedGletTrajectoryFollower m_scratch;
    AtlasDynamicObject m_quads;
    u32 m_overflowCount;
    i32 m_registered;
};

} // namespace ZOK
