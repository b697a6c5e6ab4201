/*
 * Builds the boss level from one row of a table of arenas: template and track bytes, dependency
 * paths, placed actors, medal slot and pad script. selectArena stores a name the table knows, and
 * files, dependencyPaths, place, exitX and padScript each look that name up again, so it has to be
 * chosen before the first of them for all to describe one arena. What the arenas share is added
 * here and the rest is asked of the selected row. The sequence, pool, trigger and walker helpers
 * don't read the selection and work from their arguments alone.
 */
#include "tools/demo_data/sections/bosses/DemoBosses.h"

#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/bosses/Bor_BossMapEndAIComponent.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"
#include "game/demo/DemoCage.h"
#include "game/demo/DemoLevel.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/FlowEvents.h"
#include "gameplay/sequence/GameplayEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/bosses/DemoBossArenas.h"
#include "tools/demo_data/sections/water/DemoWaterRoad.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demobosses {

namespace {

using demorecords::templateBytes;

// The medal slot's kind that counts the boss beaten.
constexpr int BossBeatenSlot = 3;

// The arenas, one row each, in the order of the help.
const Arena& (*const Arenas[])() = {
    &morayArena, &gmorayArena, &hunterArena, &birdArena, &plantArena, &mamaArena, &golemArena, &jalapenoArena,
};

// Empty until selectArena accepts a name. addDependencies takes empty as no boss level at all,
// while selected() falls back to a row.
std::string s_selected;

const Arena* find(const std::string& name) {
    for (const Arena& (*row)() : Arenas)
        if (name == row().name)
            return &row();
    return nullptr;
}

// Gives a usable arena even when the name matches no row: the first row, morayArena, stands in, so
// callers need no null check.
const Arena& selected() {
    const Arena* arena = find(s_selected);
    return arena ? *arena : Arenas[0]();
}

} // namespace

std::string arenaNames() {
    std::string out;
    // The separator goes in front of each name but the first, since out is empty only then:
    // "moray", then "moray, gmoray".
    for (const Arena& (*row)() : Arenas)
        out += (out.empty() ? "" : ", ") + std::string(row().name);
    return out;
}

// A refused name leaves the earlier selection as it was.
bool selectArena(const std::string& name) {
    if (!find(name))
        return false;
    s_selected = name;
    return true;
}

const std::string& selectedArena() { return s_selected; }

// Compares addresses, not names, so it relies on gmorayArena returning the same object on each
// call. It uses find rather than selected(): an unmatched name gives null and so false, with no
// fallback to the first row.
bool selectedArenaFlies() { return find(s_selected) == &gmorayArena(); }

std::vector<File> sharedFiles() {
    std::vector<File> out;
    out.push_back({MapEndTemplatePath, templateBytes({Bor_BossMapEndAIComponent_Template::CreateNewObjectStatic(),
                                                      LinkComponent_Template::CreateNewObjectStatic()})});
    // The closing sequence plays its length, then stops: the medal ends the
    // level then.
    SequencePlayerComponent_Template* score = SequencePlayerComponent_Template::CreateNewObjectStatic();
    // The label does no work of its own; it is the one event in the sequence, and its span from
    // frame 0 gives the sequence its length.
    Label_evtTemplate* span = Label_evtTemplate::CreateNewObjectStatic();
    span->m_startFrame = 0;
    span->m_length = i32(ClosingSequenceFrames);
    span->m_label = "closing";
    score->addEvent(span);
    out.push_back({ClosingSequenceTemplatePath, templateBytes({score})});
    // The link component belongs to the template because placeTriggerZone gives each zone a
    // LinkComponent that holds its targets.
    out.push_back({TriggerZoneTemplatePath, templateBytes({demoPlayerBox(Vec2d(1.f, 3.f)), demoChildTrigger(),
                                                           LinkComponent_Template::CreateNewObjectStatic()})});
    return out;
}

LinkComponent* linksTo(std::initializer_list<const char*> children) {
    LinkComponent* links = LinkComponent::CreateNewObjectStatic();
    for (const char* name : children)
        links->getChildren().push_back(ChildEntry(ObjectPath(name)));
    return links;
}

// The map end finds its sequence by name, so the link must carry the very name the sequence is
// placed under. With GroundY at -1 the sequence stands at height 1 and the map end at 0.
void placeMapEnd(Scene& level, const char* name, const char* sequenceName, f32 x) {
    demoplace::actor(level, sequenceName, ClosingSequenceTemplatePath, Vec2d(x, GroundY + 2.f), {});
    demoplace::actor(level, name, MapEndTemplatePath, Vec2d(x, GroundY + 1.f), {linksTo({sequenceName})});
}

// The outline runs bottom left, bottom right, top right, top left, so bottomY has to be the lower
// value for the corners to keep that turn.
void placePoolAndNodes(Scene& level, const char* poolName, f32 fromX, f32 toX, f32 bottomY, f32 surfaceY,
                       const char* nodeTemplatePath, const char* const (&nodeNames)[3], const Vec2d (&nodePoints)[3]) {
    Frise* pool = demoplace::frieze(
        level, poolName, demowater::PoolFriezeConfigPath,
        {Vec2d(fromX, bottomY), Vec2d(toX, bottomY), Vec2d(toX, surfaceY), Vec2d(fromX, surfaceY)}, -0.01f);
    // Only four corners are listed; the loop flag joins the last back to the first and closes the
    // rectangle.
    pool->getPointsList().setLoop(1);
    pool->getPointsList().checkLoop();
    for (u32 i = 0; i < 3; ++i) {
        // The nodes link in a ring, 0 to 1, 1 to 2 and, through the modulo, 2 back to 0. Links are
        // names, so a node can point at one that is placed later in the loop.
        Actor* a =
            demoplace::actor(level, nodeNames[i], nodeTemplatePath, nodePoints[i], {linksTo({nodeNames[(i + 1) % 3]})});
        a->setLocalInitialScale(Vec2d(0.5f, 0.5f));
    }
}

std::string padLines(const PadLine* lines, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        const PadLine& l = lines[i];
        // A line starting with '#' is copied without a time and its ms is ignored. Any other gets
        // the road's start added: ms 500 comes out as "11800 " and the text. The text is read at
        // index 0, so it must not be null.
        out += l.what[0] == '#' ? std::string(l.what) + "\n" : std::to_string(RoadStartMs + l.ms) + " " + l.what + "\n";
    }
    return out;
}

std::vector<u8> labelSequenceBytes(const char* label, i32 frames, bool linked) {
    SequencePlayerComponent_Template* score = SequencePlayerComponent_Template::CreateNewObjectStatic();
    Label_evtTemplate* span = Label_evtTemplate::CreateNewObjectStatic();
    span->m_startFrame = 0;
    span->m_length = frames;
    span->m_label = label;
    score->addEvent(span);
    // Linked sequences carry a link component template too, for actors that are placed with
    // children.
    if (linked)
        return templateBytes({score, LinkComponent_Template::CreateNewObjectStatic()});
    return templateBytes({score});
}

// Builds a sequence that switches a map end by itself: a label spans the whole length, and an
// activating trigger event goes to the actor named mapEnd near the start.
std::vector<u8> mapEndSequenceBytes(const char* mapEnd, i32 frames, bool linked) {
    SequencePlayerComponent_Template* cine = SequencePlayerComponent_Template::CreateNewObjectStatic();
    Label_evtTemplate* span = Label_evtTemplate::CreateNewObjectStatic();
    span->m_startFrame = 0;
    span->m_length = frames;
    span->m_label = "cine";
    cine->addEvent(span);
    PlayGameplay_evtTemplate* toMapEnd = PlayGameplay_evtTemplate::CreateNewObjectStatic();
    // The event covers frame 1 alone, so frames should be at least 2 for the label's span to
    // contain it.
    toMapEnd->m_startFrame = 1;
    toMapEnd->m_length = 1;
    // The target is given twice, as a path and as an id; both come from the one argument so that
    // they can't disagree.
    toMapEnd->m_objectPath = ObjectPath(mapEnd);
    toMapEnd->m_actorName = StringID(mapEnd);
    EventTrigger* trigger = new EventTrigger();
    trigger->m_activated = 1;
    toMapEnd->setStartEvent(trigger);
    cine->addEvent(toMapEnd);
    if (linked)
        return templateBytes({cine, LinkComponent_Template::CreateNewObjectStatic()});
    return templateBytes({cine});
}

// A null second means one target only; target itself is not checked and must be a name.
void placeTriggerZone(Scene& level, const char* name, const char* target, f32 x, f32 y, const char* second) {
    LinkComponent* toTarget = LinkComponent::CreateNewObjectStatic();
    toTarget->getChildren().push_back(ChildEntry(ObjectPath(target)));
    if (second)
        toTarget->getChildren().push_back(ChildEntry(ObjectPath(second)));
    demoplace::actor(level, name, TriggerZoneTemplatePath, Vec2d(x, y), {toTarget});
}

std::vector<File> files() {
    std::vector<File> out = sharedFiles();
    for (File& file : selected().files())
        out.push_back(std::move(file));
    return out;
}

std::vector<const char*> dependencyPaths() {
    // The medal's template is listed although sharedFiles doesn't write it: the cage section's
    // files() is what produces it.
    std::vector<const char*> out = {MapEndTemplatePath, ClosingSequenceTemplatePath, TriggerZoneTemplatePath,
                                    demo::MedalTemplatePath};
    for (const char* path : selected().dependencyPaths())
        out.push_back(path);
    return out;
}

void addDependencies(AnimationDependenciesMap& map) {
    // Only the boss levels' map holds them: the other runs' map keeps its
    // entries.
    if (!s_selected.empty())
        golemDependencies(map);
}

void place(Scene& level) {
    // The ground is one straight line, 8 units longer than the road at each end: it starts at -12
    // and ends 8 past the arena's exit.
    demoplace::frieze(level, "bosses_ground", demo::GroundFriezeConfigPath,
                      {Vec2d(CheckpointX - 8.f, GroundY), Vec2d(selected().exitX + 8.f, GroundY)}, 0.f);
    demoplace::actor(level, demo::MedalName, demo::MedalTemplatePath, Vec2d(MedalX, MedalY), {});
    selected().place(level);
}

f32 exitX() { return selected().exitX; }

// Appends without clearing, so slots already in the mission stay and a second call adds a second
// slot.
void addMedalSlot(MissionConfig& mission) {
    MedalSlotConfig slot;
    slot.m_kind = MedalSlotConfig::EKind(BossBeatenSlot);
    mission.m_medalSlots.push_back(slot);
}

std::vector<u8> endMapBytes() {
    Scene end;
    return demorecords::writeRecord(end);
}

std::string padScript() { return selected().padScript(); }

AnimTrackBonePAS walkerKey(u16 frame, f32 radians) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    // Angles are stored in 1/32768 of 3.14159 and truncated: 0.4 becomes 4172. The value must stay
    // below 3.14159, since 32768 doesn't fit an i16.
    k.m_angle = i16(radians / 3.14159f * 32768.f);
    k.m_scaleX = 16384;
    k.m_scaleY = 16384;
    return k;
}

AnimGameplayEvent* fightMarker(u32 id) {
    AnimGameplayEvent* e = new AnimGameplayEvent();
    e->m_name = StringID(id);
    return e;
}

// Only the second bone takes the caller's keys; the first is still and the last two hold their
// pose. Here last is the number of the last frame, not a count as in the cage's track(), so 39
// means 40 frames.
void walkerFightTrack(tools::TrackBuilder& b, u16 last, std::initializer_list<AnimTrackBonePAS> body) {
    // The angle range must equal the divisor in walkerKey, or the stored angles would read back at
    // another size.
    b.ranges(3.14159f, 2.f, 2.f);
    b.bone({walkerKey(0, 0.f)});
    b.bone(body);
    b.bone({walkerKey(0, 0.4f), walkerKey(last, 0.4f)});
    b.bone({walkerKey(0, -0.4f), walkerKey(last, -0.4f)});
    b.skeleton(demowalker::SkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.track().m_lastFrame = f32(last);
    b.track().m_flags = 2;
    b.track().m_boxMin = Vec2d(-0.8f, -0.6f);
    b.track().m_boxMax = Vec2d(0.8f, 1.f);
}

std::vector<u8> oneHitWeakPointBytes(const char* deathFile) {
    Bor_BossTobboAIComponent_Template* wp = Bor_BossTobboAIComponent_Template::CreateNewObjectStatic();
    wp->m_deathAnim = StringID("wp_death");
    wp->m_faction = 1;
    wp->m_heartCount = 0;
    wp->m_multiHit = 1;
    wp->m_hitCount = 1;
    // The template has an m_faction of its own that hides the base's. The cast reaches the base's
    // field, which gets 0 while the one set above keeps 1.
    static_cast<AIComponent_Template*>(wp)->m_faction = 0;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.6f));
    // The same filter as the breakables' hitBox, the box that punches reach.
    body->m_collisionFilter = 4;
    AnimLightComponent_Template* look = demowalker::animTemplate(Color(1.f, 0.3f, 0.3f, 1.f));
    SubAnim_Template death;
    // Has to be the name given to m_deathAnim above, which is how the component's death finds this
    // track; it doesn't loop, so it comes to an end.
    death.m_name = StringID("wp_death");
    death.m_trackPath = Path(deathFile);
    death.m_loop = 0;
    look->m_subAnimSet.m_subAnims.push_back(death);
    return demorecords::templateBytes({look, body, wp, LinkComponent_Template::CreateNewObjectStatic()});
}

} // namespace demobosses
} // namespace ZOK
