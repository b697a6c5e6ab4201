// The score: the player template's cooked fields, the sort of its events,
// the per-actor zone tables and the table of the event kinds.
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorsManager.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"

namespace ZOK {

// --- the kinds ---

namespace {

template <class Runtime, class Template>
SequenceEvent* createEvent(SequencePlayerComponent* owner, const SequenceEvent_Template* tpl) {
    // The cast checks the template's class against the row's kind: a PlayWait template handed to
    // the PlayAnim creator gives nullptr, not an event that reads fields its template lacks.
    const Template* typed = DynamicCast<Template>(tpl);
    return typed ? new (MemoryId::mId_Gameplay) Runtime(owner, typed) : nullptr;
}

} // namespace

// SqEvtMappingCount must grow with each row added, since an array takes no more initialisers than
// its size. findSqEvtMapping compares m_kind, so that lookup does not depend on the row order.
const SqEvtMappingEntry SqEvtMapping[SqEvtMappingCount] = {
    {SequenceEventKind_PlayAnim, "PlayAnim", &createEvent<PlayAnim_evt, PlayAnim_evtTemplate>},
    {SequenceEventKind_PlayTrajectory, "PlayTrajectory", &createEvent<PlayTrajectory_evt, PlayTrajectory_evtTemplate>},
    {SequenceEventKind_PlaySpawn, "PlaySpawn", &createEvent<PlaySpawn_evt, PlaySpawn_evtTemplate>},
    {SequenceEventKind_PlayLoop, "PlayLoop", &createEvent<PlayLoop_evt, PlayLoop_evtTemplate>},
    {SequenceEventKind_PlaySkip, "PlaySkip", &createEvent<PlaySkip_evt, PlaySkip_evtTemplate>},
    {SequenceEventKind_StartCapture, "StartCapture", &createEvent<StartCapture_evt, StartCapture_evtTemplate>},
    {SequenceEventKind_ExecuteLUA, "ExecuteLUA", &createEvent<ExecuteLUA_evt, ExecuteLUA_evtTemplate>},
    {SequenceEventKind_GameplayEvent, "GameplayEvent", &createEvent<PlayGameplay_evt, PlayGameplay_evtTemplate>},
    {SequenceEventKind_PlayWait, "PlayWait", &createEvent<PlayWait_evt, PlayWait_evtTemplate>},
    {SequenceEventKind_PlaySound, "PlaySound", &createEvent<PlaySound_evt, PlaySound_evtTemplate>},
    {SequenceEventKind_PlayText, "PlayText", &createEvent<PlayText_evt, PlayText_evtTemplate>},
    {SequenceEventKind_RedirectPatchBank, "RedirectPatchBank",
     &createEvent<RedirectPatchBank_evt, RedirectPatchBank_evtTemplate>},
    {SequenceEventKind_Label, "Label", &createEvent<Label_evt, Label_evtTemplate>},
    {SequenceEventKind_PlayTextBanner, "PlayTextBanner", &createEvent<PlayTextBanner_evt, PlayTextBanner_evtTemplate>},
};

const SqEvtMappingEntry* findSqEvtMapping(i32 kind) {
    for (const SqEvtMappingEntry& entry : SqEvtMapping)
        if (entry.m_kind == kind)
            return &entry;
    return nullptr;
}

// --- the sort ---

bool compareForSortSequence(const SequenceEvent_Template* a, const SequenceEvent_Template* b) {
    // The order only breaks ties: at one start frame, orders 3 and 7 give -4, so the first event
    // goes ahead. Equal orders give 0, hence false both ways round, and the merge then keeps the
    // pair as it was.
    if (a->m_startFrame != b->m_startFrame)
        return a->m_startFrame < b->m_startFrame;
    // Authored against a compare by subtraction: orders 2^31 apart have no
    // defined order.
    return i32(a->m_order - b->m_order) < 0;
}

void sortSequenceEvents(Vector<SequenceEvent_Template*>& events) {
    const u32 n = u32(events.size());
    if (n < 2)
        return;
    // Bottom-up merge: every index stays inside [0, n) whatever the compare
    // answers, and equal events keep their cooked order.
    Vector<SequenceEvent_Template*> work;
    work.resize(n);
    // Without a full-size work buffer the list is left unsorted, as the merge would write outside
    // the buffer.
    if (u32(work.size()) != n)
        return;
    // width is the length of the runs already sorted. With five events it goes 1, 2, 4, and the
    // last pass merges [0, 4) with [4, 5).
    for (u32 width = 1; width < n; width *= 2) {
        for (u32 lo = 0; lo < n; lo += 2 * width) {
            // Both bounds are cut at n, so a last run without a partner is just copied: for five
            // events at width 2, lo = 4 gives mid = hi = 5.
            const u32 mid = lo + width < n ? lo + width : n;
            const u32 hi = lo + 2 * width < n ? lo + 2 * width : n;
            u32 i = lo, j = mid, k = lo;
            // The right-hand event is taken only when it sorts strictly before the left one; with
            // the arguments swapped, equal events would change places.
            while (i < mid && j < hi)
                work[k++] = compareForSortSequence(events[j], events[i]) ? events[j++] : events[i++];
            while (i < mid)
                work[k++] = events[i++];
            while (j < hi)
                work[k++] = events[j++];
        }
        for (u32 i = 0; i < n; ++i)
            events[i] = work[i];
    }
}

// --- the zones ---

void fillBeginEnd(i32 begin, i32 end, i32 index, SequenceZoneList& zones) {
    // A zone with the same begin ends up behind the new one. Of two identical spans, the one
    // inserted last therefore keeps its event index in the merge.
    u32 at = 0;
    while (at < zones.size() && zones[at].m_begin < begin)
        ++at;
    BeginEndFrame zone;
    zone.m_begin = begin;
    zone.m_end = end;
    zone.m_eventIndex = index;
    zones.insert(zones.begin() + at, zone);
    bool merged = true;
    // Each erase starts the scan again: the references into the list are stale by then, and the
    // widened zone may now reach its next neighbour.
    while (merged) {
        merged = false;
        for (u32 i = 0; i + 1 < zones.size(); ++i) {
            BeginEndFrame& a = zones[i];
            const BeginEndFrame& b = zones[i + 1];
            // [0, 10) of event 0 and [5, 20) of event 1 become [0, 20) of event 1, while a [2, 6)
            // inside [0, 10) vanishes and event 0 stays.
            if (a.m_end > b.m_begin) {
                if (a.m_end < b.m_end) {
                    a.m_end = b.m_end;
                    a.m_eventIndex = b.m_eventIndex;
                }
                zones.erase(zones.begin() + i + 1);
                merged = true;
                break;
            }
        }
    }
}

bool getFrame(i32 frame, const Vector<SequenceEvent*>& events, const SequenceZoneList& zones, i32& end,
              i32& eventIndex) {
    u32 count = 0;
    // Relies on the ascending begins that fillBeginEnd keeps. With zones [0, 10) and [20, 30),
    // frames 15 and 20 both pick the first one.
    while (count < zones.size() && zones[count].m_begin < frame)
        ++count;
    if (count == 0)
        return false;
    const BeginEndFrame& zone = zones[count - 1];
    // The index was taken in the template's sorted list, so the runtime list must keep the same
    // order.
    const SequenceEvent* event =
        zone.m_eventIndex >= 0 && u32(zone.m_eventIndex) < events.size() ? events[u32(zone.m_eventIndex)] : nullptr;
    // A disabled event ends the search; no earlier zone is tried in its place.
    if (!event || !event->isEnabled() || event->getTemplate()->m_disabled)
        return false;
    // For a zone [20, 30), frame 25 fails and frame 30 passes. The outputs are written only after
    // this test, so on false the caller's values stay as they were.
    if (frame < zone.m_end)
        return false;
    end = zone.m_end;
    eventIndex = zone.m_eventIndex;
    return true;
}

// --- the template ---

void SequenceTrackInfo_Template::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_enabled);
    serializer->Serialize(nullptr, m_value1);
    serializer->Serialize(nullptr, m_value2);
    serializer->Serialize(nullptr, m_order);
    serializer->Serialize(nullptr, m_label);
    serializer->Serialize(nullptr, m_value3);
}

SequencePlayerComponent_Template::~SequencePlayerComponent_Template() {
    // The template owns its events, so nothing else may delete them.
    for (SequenceEvent_Template* event : m_events)
        delete event;
    m_events.clear();
}

void SequencePlayerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    ActorsManager* actors = ActorsManager::instance();
    serializer->SerializeObjectList(nullptr, m_events, actors ? &actors->getSequenceEventsFactory() : nullptr, flags);
    serializer->Serialize(nullptr, m_seenDelay);
    serializer->Serialize(nullptr, m_takePlayers);
    serializer->Serialize(nullptr, m_revivePlayers);
    serializer->Serialize(nullptr, m_reactivatePlayers);
    serializer->Serialize(nullptr, m_useOwnView);
    serializer->Serialize(nullptr, m_tracks, flags);
    // Sorting, back pointers and zones are derived state, rebuilt after a read and left alone by a
    // write.
    if (serializer->isReading())
        updateHierarchy();
}

void SequencePlayerComponent_Template::updateHierarchy() {
    // A failed read may leave null places; they are dropped.
    u32 kept = 0;
    // Null places must go before the sort, whose compare dereferences both events. kept never
    // passes i, so the list can be packed in place.
    for (u32 i = 0; i < m_events.size(); ++i)
        if (m_events[i])
            m_events[kept++] = m_events[i];
    m_events.resize(kept);
    sortSequenceEvents(m_events);
    for (SequenceEvent_Template* event : m_events)
        event->m_playerTemplate = this;
    // Zones store positions in m_events, so they are built after the sort; a later change to the
    // list's order needs this call again.
    computeActorEventZoneList();
}

void SequencePlayerComponent_Template::computeActorEventZoneList() {
    m_zones.clear();
    // The first pass makes one record per actor name; findZones skips names that already have one.
    for (const SequenceEvent_Template* event : m_events) {
        const auto* bound = DynamicCast<SequenceEventWithActor_Template>(event);
        if (!bound || bound->isCameraPath() || findZones(bound->m_actorName))
            continue;
        ActorEventDefinitionZones zones;
        zones.m_actorName = bound->m_actorName;
        m_zones.push_back(zones);
    }
    for (ActorEventDefinitionZones& record : m_zones) {
        for (u32 i = 0; i < m_events.size(); ++i) {
            const auto* bound = DynamicCast<SequenceEventWithActor_Template>(m_events[i]);
            if (!bound || bound->m_actorName != record.m_actorName)
                continue;
            // Separate lists keep an actor's animation from merging with a trajectory that
            // overlaps it.
            if (bound->getType() == SequenceEventKind_PlayAnim)
                fillBeginEnd(bound->getBegin(), bound->getEnd(), i32(i), record.m_animZones);
            else if (bound->getType() == SequenceEventKind_PlayTrajectory)
                fillBeginEnd(bound->getBegin(), bound->getEnd(), i32(i), record.m_trajectoryZones);
        }
    }
}

const ActorEventDefinitionZones* SequencePlayerComponent_Template::findZones(const StringID& name) const {
    // The result points into m_zones, so it must not be kept across a rebuild of the zones.
    for (const ActorEventDefinitionZones& zones : m_zones)
        if (zones.m_actorName == name)
            return &zones;
    return nullptr;
}

i32 SequencePlayerComponent_Template::getEndFrame() const {
    i32 end = 0;
    for (const SequenceEvent_Template* event : m_events)
        if (event && !event->m_disabled && event->getEnd() > end)
            end = event->getEnd();
    return end;
}

} // namespace ZOK
