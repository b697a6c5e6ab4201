/*
 * Keeps a list of the boss's live piece actors and acts on what happens to them. onBecomeActive
 * builds it by matching bound children against the template's entries; routeHit then uses it to
 * tell a piece from the body, isPieceCanBeVacuum to answer queries, and checkPiecesCoherency to
 * drop lost pieces and choose a behaviour. Records point into the template's m_pieces, so that
 * vector must not be resized while records exist. The lost count, raised in checkPiecesCoherency,
 * is what the vacuum thresholds are measured against.
 */
#include "game/bosses/Bor_ArmouredActorAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorBind.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

typedef Bor_MultiPiecesActorAIComponent MultiPieces;

// If the group does not open, the fields stay as they were (both numbers -1 in a fresh entry) and
// there is no group to close.
void Bor_PieceData::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    SerializeImpl(serializer, flags);
    serializer->CloseObjectGroup();
}

// The names passed are null, so the order of these calls is the layout of the data.
void Bor_PieceData::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_actorFile);
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_vacuumThreshold);
    serializer->Serialize(nullptr, m_breakHealth);
    serializer->Serialize(nullptr, m_breakBehavior);
}

void Bor_MultiPiecesActorAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_pieces, flags);
}

ActorComponent* Bor_MultiPiecesActorAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) MultiPieces();
}

u32 Bor_MultiPiecesActorAIComponent_Template::getComponentClassCRC() const { return MultiPieces::GetClassCRCStatic(); }

const Bor_PieceData* Bor_MultiPiecesActorAIComponent_Template::getPieceData(const Path& actorFile) const {
    for (u32 i = 0; i < u32(m_pieces.size()); ++i)
        if (m_pieces[i].m_actorFile == actorFile)
            return &m_pieces[i];
    return nullptr;
}

const Bor_MultiPiecesActorAIComponent_Template* MultiPieces::getMultiPiecesTemplate() const {
    return DynamicCast<Bor_MultiPiecesActorAIComponent_Template>(m_template);
}

MultiPieces::~Bor_MultiPiecesActorAIComponent() { destroyPieces(); }

// Every record goes, each piece that still resolves losing this listener.
void MultiPieces::destroyPieces() {
    while (m_pieces.size()) {
        if (Actor* piece = m_pieces[0].m_piece.getActor())
            piece->unregisterEvent(HitStim::GetClassCRCStatic(), this);
        m_pieces.removeAtUnordered(0);
    }
}

// The main actor's hits and the vacuum queries arrive through these registrations; the pieces'
// hits are registered for in onBecomeActive, where the children are matched.
void MultiPieces::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (m_actor) {
        m_actor->registerEvent(Bor_EventCanBeVacuum::GetClassCRCStatic(), this);
        m_actor->registerEvent(Bor_EventIsInfluencedByVacuum::GetClassCRCStatic(), this);
        m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
    }
    m_initialPieceCount = 0;
}

void MultiPieces::onBecomeActive() {
    Bor_AIComponent::onBecomeActive();
    // A second activation rebuilds the records: appended to the first ones,
    // every piece would be counted, listened to and forwarded twice.
    destroyPieces();
    const Bor_MultiPiecesActorAIComponent_Template* tpl = getMultiPiecesTemplate();
    if (m_actor && tpl) {
        const auto& children = m_actor->getBindHandler().getChildren();
        for (u32 i = 0; i < u32(children.size()); ++i) {
            Actor* child = AIUtils::getActor(children[i]);
            if (!child)
                continue;
            const Bor_PieceData* data = tpl->getPieceData(child->getTemplatePathRef());
            if (!data)
                continue;
            PieceRecord record;
            record.m_piece = ActorRef(child);
            record.m_data = data;
            m_pieces.push_back(record);
            child->registerEvent(HitStim::GetClassCRCStatic(), this);
            // checkPiecesCoherency takes a disabled parent bind for a lost piece, so a bind left
            // disabled would cost the piece its record on the next Update.
            if (ActorBind* bind = child->getParentBind())
                bind->setRuntimeDisabled(0);
        }
    }
    m_initialPieceCount = u32(m_pieces.size());
    m_lostPieceCount = 0;
}

void MultiPieces::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    checkPiecesCoherency();
}

void MultiPieces::onEvent(Event* event) {
    if (HitStim* stim = DynamicCast<HitStim>(event)) {
        routeHit(stim);
    } else if (Bor_EventCanBeVacuum* can = DynamicCast<Bor_EventCanBeVacuum>(event)) {
        // A query sent by the main actor itself is not answered here; other senders are looked up
        // in the records.
        if (m_actor && can->getSender() != m_actor->getRef())
            can->m_canBeVacuumed = isPieceCanBeVacuum(ActorRef(can->getSender()));
    } else if (Bor_EventIsInfluencedByVacuum* influenced = DynamicCast<Bor_EventIsInfluencedByVacuum>(event)) {
        if (m_actor && influenced->getSender() != m_actor->getRef())
            influenced->m_influenced = isPieceCanBeVacuum(ActorRef(influenced->getSender()));
    }
    Bor_AIComponent::onEvent(event);
}

// A hit on a piece's actor or on a polyline of a piece is the piece's; any
// other (no phantom, the main actor's own polylines, an actor that is no
// piece) is the body's.
void MultiPieces::routeHit(HitStim* stim) {
    Actor* piece = nullptr;
    if (PhysPhantom* phantom = DynamicCast<PhysPhantom>(stim->getPhantom().getObject())) {
        BaseObject* owner = phantom->getOwner().getObject();
        if (PolyLine* polyline = DynamicCast<PolyLine>(owner)) {
            Actor* actor = polyline->getOwnerActor();
            if (actor && actor != m_actor && isMyPiece(actor->getRef()))
                piece = actor;
        } else if (Actor* actor = DynamicCast<Actor>(owner)) {
            if (isMyPiece(actor->getRef()))
                piece = actor;
        }
    }
    if (piece)
        onPieceHit(piece);
    else
        processHit(stim);
}

void MultiPieces::processHit(HitStim*) {}

void MultiPieces::onPieceHit(Actor*) {}

int MultiPieces::isMyPiece(const ObjectRef& ref) const { return getPieceData(ref) ? 1 : 0; }

// The pointer returned is into m_pieces, where checkPiecesCoherency and destroyPieces remove
// entries, so it must not be held across an Update.
const MultiPieces::PieceRecord* MultiPieces::getPieceData(const ObjectRef& ref) const {
    for (u32 i = 0; i < u32(m_pieces.size()); ++i)
        if (m_pieces[i].m_piece.getObjectRef() == ref)
            return &m_pieces[i];
    return nullptr;
}

// A piece already lost has no record left, so it gets 1 like an actor that never was a piece.
int MultiPieces::isPieceCanBeVacuum(const ActorRef& actor) const {
    const PieceRecord* record = getPieceData(actor.getObjectRef());
    if (!record)
        return 1;
    const i32 threshold = record->m_data ? record->m_data->m_vacuumThreshold : -1;
    // With a threshold of 2, one lost piece gives 0 and two give 1; a threshold of 0 gives 1 from
    // the start.
    return threshold >= 0 && u32(threshold) <= m_lostPieceCount ? 1 : 0;
}

// Makes at most one behaviour switch, after the loop, even when several pieces are lost or broken
// in the same frame.
void MultiPieces::checkPiecesCoherency() {
    if (m_actor)
        m_actor->getBinding()->forceRemovePending();
    StringID next;
    for (u32 i = 0; i < u32(m_pieces.size()); ++i) {
        PieceRecord& record = m_pieces[i];
        const Bor_PieceData* data = record.m_data;
        Actor* piece = record.m_piece.getActor();
        const ActorBind* bind = piece ? piece->getParentBind() : nullptr;
        if (!piece || (bind && bind->isRuntimeDisabled())) {
            // Torn off or gone: the record goes for good.
            if (data && data->m_breakBehavior.isValid())
                next = data->m_breakBehavior;
            if (piece)
                piece->unregisterEvent(HitStim::GetClassCRCStatic(), this);
            // The plain removeAt is used because record order decides whose behaviour wins. The
            // record reference is stale from here on. Stepping i back makes the loop visit the
            // piece that moved into this slot; at 0 the unsigned wrap is undone by ++i.
            m_pieces.removeAt(i);
            --i;
            ++m_lostPieceCount;
            continue;
        }
        // The flag makes a break name its behaviour once; without it a piece staying at low health
        // would ask for the switch every frame. Losing the piece later names it again.
        if (record.m_broken || !data || !data->m_breakBehavior.isValid())
            continue;
        bool broken = false;
        // With a break health of 20, a mind at 20 or less is broken. A piece without a mind is
        // asked whether it is dead, and only when the break health is exactly 0.
        if (const AIComponent* mind = piece->GetComponent<AIComponent>()) {
            broken = mind->getHealth() <= data->m_breakHealth;
        } else if (data->m_breakHealth == 0) {
            EventQueryIsDead query;
            query.setSender(m_actor ? m_actor->getRef() : ObjectRef());
            piece->onEvent(&query);
            broken = query.getIsDead() != 0;
        }
        if (broken) {
            record.m_broken = 1;
            next = data->m_breakBehavior;
        }
    }
    // A name that getBehaviorFromName does not find is ignored, and no switch is made.
    if (next.isValid() && getBehaviorFromName(next))
        setBehavior(next, 0);
}

} // namespace ZOK
