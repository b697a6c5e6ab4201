#pragma once
// The suction pipe: actors that enter its detector are sucked along a cubic
// curve into the pipe's mouth (the point of its linked frieze nearest the
// pipe actor), carried along the frieze's edges to the point nearest the
// exit actor (its first linked child actor) and blown out along the exit
// actor's look. Players are asked with a caught-in-pipe event and carry
// their own state; other actors have their physics off while carried. A
// geyser on the same actor gates the intake: new travellers are taken only
// while it is open.
//
// Template record: suction duration, mouth tangent length, pipe speed,
// exit speed, exit distance, depth-restore distance, then the effects per
// player identity. No instance record; travellers are never saved.
//
// The frieze walker is needed only while travellers exist or a new actor
// entered the detector (an idle pipe builds none), and is built again only
// when its frieze's transform or points, the pipe or the exit moved. A drop (no
// frieze or exit, the component destroyed) releases every traveller: its
// physics back on or its caught state ended, its effect stopped.
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/physics/PolyLineEdge.h"

namespace ZOK {

class DetectorComponent;
class FXControllerComponent;
class Frise;
class LinkComponent;

class Bor_AspiNetworkComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_AspiNetworkComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AspiNetworkComponent_Template, MemoryId::mId_Factory)

public:
    // The effects of one player identity.
    struct FxData {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        String8 m_identity; // the second text of the player's identity record
        StringID m_pipeFx;  // played while carried
        StringID m_exitFx;  // played once on leaving the pipe
    };
    typedef Vector<FxData, MemoryId::mId_Vector> FxList;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_suctionDuration = 1.f;      // seconds from pickup to the mouth
    f32 m_mouthTangent = 1.f;         // second control point's distance from the mouth
    f32 m_pipeSpeed = 1.f;            // units per second along the frieze
    f32 m_exitSpeed = 1.f;            // units per second
    f32 m_exitDistance = 3.f;         // released after this distance out of the exit
    f32 m_depthRestoreDistance = 1.f; // back at its own depth from here on
    FxList m_fx;
};

namespace SerializerDetail {
// A counted effect list is checked against the bytes left: a text's length
// word and two names.
template <>
struct MinBytes<Bor_AspiNetworkComponent_Template::FxData> {
    static constexpr u32 value = 12;
};
} // namespace SerializerDetail

class Bor_AspiNetworkComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_AspiNetworkComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AspiNetworkComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 NoFx = 0xFFFFFFFFu;
    // The mouth and the path are drawn this far in front of the frieze.
    static constexpr f32 PipeDepthOffset = 0.002f;

    enum Phase : i32 { Phase_Suction = 0, Phase_Pipe = 1, Phase_Exit = 2 };

    // One carried actor.
    struct Traveler {
        ObjectRef m_actor;
        i32 m_isPlayer = 0;
        i32 m_phase = Phase_Suction;
        f32 m_timer = 0.f; // seconds in the phase
        Vec3d m_start;     // curve point 0
        Vec3d m_lead;      // curve point 1
        Vec3d m_mouthLead; // curve point 2
        Vec3d m_mouth;     // curve point 3
        f32 m_depth = 0.f; // the actor's own depth
        u32 m_fx = NoFx;
    };

    // The path along the pipe frieze from the edge point nearest the mouth
    // to the one nearest the exit, in edge order (backward when the exit
    // edge comes first). Points are frieze-local until the frieze's
    // transform turns them into world points.
    class FriseFollower {
    public:
        FriseFollower() : m_frieze(nullptr), m_transform() {}
        FriseFollower(const Frise* frieze, const Vec2d& mouthPos, const Vec2d& exitPos);
        // Built from the same frieze, at the same transform and point count,
        // for the same mouth and exit positions: its answers would not change.
        bool sameAs(const Frise* frieze, const Vec2d& mouthPos, const Vec2d& exitPos) const;

        // The world point of the mouth, at depth 0.
        Vec3d getEntryPoint() const;
        // The world point that far along the path; the zero vector beyond
        // its end (or before its start).
        Vec3d getPos(f32 distance) const;
        f32 getLength() const { return m_length; }
        bool isValid() const { return m_valid; }
        i32 getMouthIndex() const { return m_mouthIndex; }
        f32 getMouthRatio() const { return m_mouthRatio; }
        i32 getExitIndex() const { return m_exitIndex; }
        f32 getExitRatio() const { return m_exitRatio; }

        // Followers built since start-up (the idle pipe builds none).
        static u32 s_builds;

    private:
        // One edge step: true with out set when the remaining distance ends
        // on this edge, else the distance is reduced by its span.
        bool parseEdge(const PolyLineEdge& edge, f32 from, f32 to, f32& distance, Vec3d& out) const;
        bool parseEdgeReverse(const PolyLineEdge& edge, f32 from, f32 to, f32& distance, Vec3d& out) const;
        Vec3d toWorld(const PolyLineEdge& edge, f32 along) const;
        const PolyLineEdge& edgeAt(i32 index) const;

        const Frise* m_frieze;
        Matrix44 m_transform;
        Vec2d m_mouthPos;
        Vec2d m_exitPos;
        u32 m_pointCount = 0;
        f32 m_length = 0.f;
        bool m_valid = false;
        PolyLineEdge m_mouthEdge;
        i32 m_mouthIndex = 0;
        f32 m_mouthRatio = 0.f;
        PolyLineEdge m_exitEdge;
        i32 m_exitIndex = 0;
        f32 m_exitRatio = 0.f;
    };

    Bor_AspiNetworkComponent();
    ~Bor_AspiNetworkComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;

    void processNewTraveler(Actor* actor, const FriseFollower& follower);
    void playFx(Traveler& traveler, Actor* actor);
    void updateFx(Traveler& traveler, Actor* actor);
    void stopFx(Traveler& traveler, Actor* actor);
    // Lets every traveller go where it is (physics on, caught state ended,
    // effect stopped) and forgets them.
    void dropTravelers();

    u32 getTravelerCount() const { return m_travelers.size(); }
    const Traveler& getTraveler(u32 i) const { return m_travelers[i]; }
    // Actors taken in and let go at the exit since load.
    u32 getTaken() const { return m_taken; }
    u32 getBlownOut() const { return m_blownOut; }
    // The geyser gate: none linked, or it is open.
    bool isIntakeOpen() const;

    // The cubic Bezier point of the four control points at t.
    static Vec3d bezier(const Vec3d& p0, const Vec3d& p1, const Vec3d& p2, const Vec3d& p3, f32 t);

protected:
    // The first linked frieze and the first linked actor, the pipe and its
    // exit; false when either is missing (tests give their own).
    virtual bool findPipe(Frise*& pipe, Actor*& exit) const;

private:
    const Bor_AspiNetworkComponent_Template* getAspiTemplate() const;
    // An actor of the detector that was not there at the last intake check.
    bool hasNewDetection() const;
    void intake(const FriseFollower& follower);
    // Ends one traveller where it is: its physics back on, or its caught
    // state ended; its effect stopped without the exit effect.
    void release(Traveler& traveler);
    void removeTraveler(u32 index);
    const Bor_AspiNetworkComponent_Template::FxData* findFx(const Traveler& traveler, Actor* actor) const;

    LinkComponent* m_link;
    DetectorComponent* m_detector;
    ActorComponent* m_geyser; // optional gate
    FXControllerComponent* m_fxController;
    SafeArray<ActorRef, 8, MemoryId::mId_SafeArray> m_previousDetection;
    SafeArray<Traveler, 5, MemoryId::mId_SafeArray> m_travelers;
    // The last walker built, kept while nothing it was built from changes.
    FriseFollower m_follower;
    u32 m_taken = 0;
    u32 m_blownOut = 0;
};

} // namespace ZOK
