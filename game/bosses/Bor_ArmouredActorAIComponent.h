#pragma once
// The mind of an enemy built of a main actor and bound piece actors (a
// turret's armour, a ship's cannons). On activation it records which of its
// actor's bound children are pieces (by the actor file each was made from)
// and listens to their hits; a hit on a piece (on its actor or on one of its
// polylines) goes to onPieceHit, any other to processHit, and both then go
// on to the current behaviour. It answers the vacuum queries a piece
// forwards to it: a piece may be vacuumed once enough other pieces are gone.
// Every frame the pieces torn off or gone leave the record for good, and a
// piece found broken (its health at its break value, or dead when it has no
// mind) is flagged; either may switch the main actor to the behaviour named
// for that piece (the last one in record order wins).
//
// Bor_MultiPiecesActorAIComponent_Template's field, after the game AI
// base's: the piece list (a count, then per piece its actor file, name,
// vacuum threshold (-1), break health (-1) and behaviour on break). The
// instance serialises nothing of its own; the records are run-time only.
//
// The base of the shooter turret and the pirate ship. Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class HitStim;

struct Bor_PieceData {
    // An object block, then the fields.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    Path m_actorFile;           // the actor file of the children that are this piece
    StringID m_name;            // read and kept
    i32 m_vacuumThreshold = -1; // lost pieces from which it may be vacuumed; negative: never
    i32 m_breakHealth = -1;     // broken at or below; 0 also covers pieces without a mind
    StringID m_breakBehavior;   // the main actor's behaviour on break or loss; invalid: none
};

class Bor_MultiPiecesActorAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_MultiPiecesActorAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_MultiPiecesActorAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_MultiPiecesActorAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // The first entry whose actor file is that path, or null.
    const Bor_PieceData* getPieceData(const Path& actorFile) const;

    Vector<Bor_PieceData> m_pieces;
};

class Bor_MultiPiecesActorAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_MultiPiecesActorAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_MultiPiecesActorAIComponent, MemoryId::mId_Factory)

public:
    struct PieceRecord {
        ActorRef m_piece;
        const Bor_PieceData* m_data = nullptr; // the template's entry
        i32 m_broken = 0;                      // seen broken; it keeps its record
    };

    Bor_MultiPiecesActorAIComponent() = default;
    ~Bor_MultiPiecesActorAIComponent() override;
    Bor_MultiPiecesActorAIComponent(const Bor_MultiPiecesActorAIComponent&) = delete;
    Bor_MultiPiecesActorAIComponent& operator=(const Bor_MultiPiecesActorAIComponent&) = delete;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Collects the pieces. A second activation first drops the records of
    // the first, so a piece is never recorded twice.
    void onBecomeActive() override;
    void onEvent(Event* event) override;

    // Hooks for the kinds built on it; nothing here.
    virtual void processHit(HitStim* stim);
    virtual void onPieceHit(Actor* piece);

    int isMyPiece(const ObjectRef& ref) const;
    const PieceRecord* getPieceData(const ObjectRef& ref) const;
    // 1 for an actor that is not a piece; for a piece, 1 once its threshold
    // is not negative and at most the pieces lost.
    int isPieceCanBeVacuum(const ActorRef& actor) const;
    void checkPiecesCoherency();

    const Bor_MultiPiecesActorAIComponent_Template* getMultiPiecesTemplate() const;
    const SafeArray<PieceRecord>& getPieces() const { return m_pieces; }
    u32 getInitialPieceCount() const { return m_initialPieceCount; }
    u32 getLostPieceCount() const { return m_lostPieceCount; }

private:
    void routeHit(HitStim* stim);
    void destroyPieces();

    SafeArray<PieceRecord> m_pieces;
    u32 m_initialPieceCount = 0;
    u32 m_lostPieceCount = 0;
};

} // namespace ZOK
