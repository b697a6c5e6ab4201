// The bird boss's arena (demo_data --boss bird): the bird stands far right
// of the start, placed asleep; a trigger zone the hero walks into wakes it,
// and he stays on its tail (bird_tail, x 3, a zone that tells the bird of
// each rider getting on and off) until phase 0 is won, 1 s later.
// Its fight animation (six seconds, played once) carries its markers at set
// frames: a volley of eggs from its body bone, a flock of three birds, its
// weak point shown (bird_weak_point, x 4.2, linked from the bird under its
// Target value 0x68A15CC9), which the hero punches from the tail, each
// defeat launching one of the bird's two coins (prize bubbles, under the
// coin values 0x30E9C87C and 0x8854E846), a second volley (stopped by that
// defeat), the weak point again, then the sequence marker, which starts
// the first sequence of its chain (seq_bird_1, its "Sequence" partner),
// and the medal marker (template field 1 set), which starts the next, the
// last (seq_bird_2, seq_bird_1's first link): its trigger reaches
// map_end_bird, whose boss medal names the closing sequence, whose end
// ends the level. The bird hovers just ahead of the tail: the eggs fall in
// front of the hero, who punches one back (five Glets from the fight's
// budget); the birds fly away from him. Late in the fight the bird rises
// by the root motion of its animation, its offset snapped to whole units
// when the animation ends.
#include <string>

#include "core/file/Path.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "game/bosses/Bor_BossBirdAIComponent.h"
#include "game/bosses/Bor_BossBirdPawnAIComponent.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"
#include "game/demo/DemoBubbles.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/bosses/DemoBossArenas.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demobosses {

// The arena's own names, apart from the other arenas' (one unity batch).
namespace bird {

constexpr const char* BirdName = "bird";
constexpr const char* ClosingName = "seq_bird_end";
constexpr const char* MapEndName = "map_end_bird";
constexpr const char* FirstSequenceName = "seq_bird_1";
constexpr const char* LastSequenceName = "seq_bird_2";
constexpr const char* FirstSequenceTemplatePath = "world/demo/boss_bird_sequence_1.act";
constexpr const char* LastSequenceTemplatePath = "world/demo/boss_bird_sequence_2.act";
constexpr i32 SequenceFrames = 10;
constexpr const char* CoinName = "bird_coin_1";
constexpr const char* NextCoinName = "bird_coin_2";
// The coins' Target values, which the data has no text for.
constexpr const char* CoinTarget = "0x30E9C87C";
constexpr const char* NextCoinTarget = "0x8854E846";
// Where the coins rest once launched: above the road, out of the hero's
// reach.
constexpr f32 CoinX = 8.f;
constexpr f32 NextCoinX = 10.f;
constexpr f32 CoinY = 4.f;
constexpr const char* WakeName = "bird_wake";
constexpr const char* TailName = "bird_tail";
constexpr const char* TailTemplatePath = "world/demo/boss_bird_tail.act";
// The tail's Target value, which the data has no text for.
constexpr const char* TailTarget = "0x9BB42B20";
constexpr f32 TailX = 3.f;
constexpr const char* WeakPointName = "bird_weak_point";
constexpr const char* WeakPointTemplatePath = "world/demo/boss_bird_weak_point.act";
constexpr const char* WeakPointTarget = "0x68A15CC9";
constexpr const char* WeakPointDeathFile = "boss_bird_wp_death.anm";
constexpr const char* WeakPointDeathPath = "world/demo/anim/boss_bird_wp_death.anm";
constexpr f32 WeakPointX = 4.2f;
constexpr const char* BirdTemplatePath = "world/demo/boss_bird.act";
constexpr const char* EggTemplatePath = "world/demo/boss_bird_egg.act";
constexpr const char* SmallBirdTemplatePath = "world/demo/boss_bird_small.act";
// In the walker's animation folder (demowalker::AnimFolder).
constexpr const char* FightTrackFile = "boss_bird_fight.anm";
constexpr const char* FightTrackPath = "world/demo/anim/boss_bird_fight.anm";
constexpr const char* FightName = "bird_fight";
constexpr f32 BirdX = 4.4f;
constexpr f32 WakeX = 0.f;
constexpr u32 FightFrames = 480;
// The markers' frames (60 a second).
constexpr f32 FirstEggsFrame = 30.f;
constexpr f32 FlockFrame = 120.f;
constexpr f32 FirstWeakPointFrame = 150.f;
constexpr f32 SecondEggsFrame = 180.f;
constexpr f32 SecondWeakPointFrame = 270.f;
constexpr f32 SequenceFrame = 400.f;
constexpr f32 MedalFrame = 450.f;
// Its root track: still until RiseFrom, then rising (2.6, 1.4) by
// RiseTo, which the bird's root motion follows; at the animation's end
// the bird's offset from its place snaps to whole units, (3, 1).
constexpr u32 RiseFrom = 300;
constexpr u32 RiseTo = 420;
constexpr f32 RiseX = 2.6f;
constexpr f32 RiseY = 1.4f;

// The walker's skeleton swaying its body, with the fight's markers.
std::vector<u8> fightTrackBytes() {
    tools::TrackBuilder b;
    const u16 last = u16(FightFrames - 1);
    walkerFightTrack(
        b, last,
        {walkerKey(0, 0.f), walkerKey(90, 0.15f), walkerKey(180, 0.f), walkerKey(270, -0.15f), walkerKey(last, 0.f)});
    for (u32 f = 0; f < FightFrames; ++f) {
        const f32 t = f <= RiseFrom ? 0.f : (f >= RiseTo ? 1.f : f32(f - RiseFrom) / f32(RiseTo - RiseFrom));
        b.track().m_rootPositions.push_back(Vec2d(RiseX * t, RiseY * t));
    }
    b.event(FirstEggsFrame, fightMarker(Bor_BossBirdAIComponent::EggsMarker));
    b.event(FlockFrame, fightMarker(Bor_BossBirdAIComponent::BirdsMarker));
    b.event(FirstWeakPointFrame, fightMarker(Bor_BossBirdAIComponent::WeakPointMarker));
    b.event(SecondEggsFrame, fightMarker(Bor_BossBirdAIComponent::EggsMarker));
    b.event(SecondWeakPointFrame, fightMarker(Bor_BossBirdAIComponent::WeakPointMarker));
    b.event(SequenceFrame, fightMarker(Bor_BossBirdAIComponent::SequenceMarker));
    b.event(MedalFrame, fightMarker(Bor_BossBirdAIComponent::MedalMarker));
    return b.write();
}

AnimLightComponent_Template* birdLook() {
    AnimLightComponent_Template* t = demowalker::animTemplate(Color(0.95f, 0.85f, 0.3f, 1.f));
    SubAnim_Template fight;
    fight.m_name = StringID(FightName);
    fight.m_trackPath = Path(FightTrackFile);
    fight.m_loop = 0;
    t->m_subAnimSet.m_subAnims.push_back(fight);
    t->m_defaultAnim = StringID(FightName);
    return t;
}

std::vector<u8> birdBytes() {
    Bor_BossBirdAIComponent_Template* boss = Bor_BossBirdAIComponent_Template::CreateNewObjectStatic();
    // The medal marker starts the chain's next sequence.
    boss->m_medalStartsSequence = 1;
    boss->m_eggPath = Path(EggTemplatePath);
    boss->m_eggBone = StringID("body");
    boss->m_eggsPerVolley = 5;
    boss->m_firstEggDelay = 0.5f;
    boss->m_eggDelay = 0.25f;
    boss->m_birdPath = Path(SmallBirdTemplatePath);
    boss->m_birdsPerFlock = 3;
    boss->m_lowFlockHeight = 3.f;
    return demorecords::templateBytes({birdLook(), boss, LinkComponent_Template::CreateNewObjectStatic()});
}

// A pawn of the walker's look, small, that falls (an egg) or flies level
// (a bird), ends after its lifetime, and detects players on contact; a
// punchable one has a phantom the hero's punch finds.
std::vector<u8> pawnBytes(const Color& tint, f32 gravity, const Vec2d& velocity, f32 lifetime, bool punchable) {
    Bor_BossBirdPawnAIComponent_Template* pawn = Bor_BossBirdPawnAIComponent_Template::CreateNewObjectStatic();
    pawn->m_gravity = gravity;
    pawn->m_launchVelocity = velocity;
    pawn->m_scale = 0.4f;
    pawn->m_floorHeight = GroundY + 0.2f;
    pawn->m_floorHalfWidth = 60.f;
    pawn->m_lifetime = lifetime;
    if (!punchable)
        return demorecords::templateBytes({demowalker::animTemplate(tint), demoPlayerBox(Vec2d(0.3f, 0.3f)), pawn});
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(1.f));
    body->m_collisionFilter = 4;
    return demorecords::templateBytes({demowalker::animTemplate(tint), demoPlayerBox(Vec2d(0.3f, 0.3f)), body, pawn});
}

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({BirdTemplatePath, birdBytes()});
    out.push_back({EggTemplatePath, pawnBytes(Color(1.f, 1.f, 0.9f, 1.f), -10.f, Vec2d(0.f, 0.f), 3.f, true)});
    out.push_back({SmallBirdTemplatePath, pawnBytes(Color(0.6f, 0.8f, 1.f, 1.f), 0.f, Vec2d(-4.f, 0.f), 2.f, false)});
    // The chain: the first sequence plays its length and links the last,
    // which triggers the map end.
    out.push_back({FirstSequenceTemplatePath, labelSequenceBytes("bird_first", SequenceFrames, true)});
    out.push_back({LastSequenceTemplatePath, mapEndSequenceBytes(MapEndName, SequenceFrames, false)});
    out.push_back({FightTrackPath, fightTrackBytes()});
    // The weak point: shown by the bird's trigger (multi-hit mode, one hit
    // needed), punched by the players' faction; its death animation's
    // marker lets the bird show it again.
    out.push_back({WeakPointTemplatePath, oneHitWeakPointBytes(WeakPointDeathFile)});
    out.push_back({WeakPointDeathPath, demowalker::markedWalkTrackBytes(Bor_BossTobboAIComponent::DiedMarker, 30.f)});
    // The tail: a zone that tells its links when a player gets on (1) and
    // off (0), every time.
    TriggerComponent_Template* ride = TriggerComponent_Template::CreateNewObjectStatic();
    ride->m_sendToSelf = 0;
    ride->m_sendToChildren = 1;
    ride->m_triggerOnce = 0;
    EventTrigger* on = new EventTrigger();
    on->m_activated = 1;
    ride->setOnEnterEvent(on);
    EventTrigger* off = new EventTrigger();
    off->m_activated = 0;
    ride->setOnExitEvent(off);
    out.push_back({TailTemplatePath, demorecords::templateBytes({demoPlayerBox(Vec2d(1.f, 3.f)), ride,
                                                                 LinkComponent_Template::CreateNewObjectStatic()})});
    return out;
}

std::vector<const char*> dependencies() {
    return {BirdTemplatePath,      EggTemplatePath,           SmallBirdTemplatePath,    TailTemplatePath,
            WeakPointTemplatePath, FirstSequenceTemplatePath, LastSequenceTemplatePath, demo::BubbleTemplatePath};
}

void place(Scene& level) {
    placeMapEnd(level, MapEndName, ClosingName, BirdX + 8.f);
    demoplace::actor(level, LastSequenceName, LastSequenceTemplatePath, Vec2d(BirdX, GroundY + 5.f), {});
    LinkComponent* toLast = LinkComponent::CreateNewObjectStatic();
    toLast->getChildren().push_back(ChildEntry(ObjectPath(LastSequenceName)));
    demoplace::actor(level, FirstSequenceName, FirstSequenceTemplatePath, Vec2d(BirdX, GroundY + 4.f), {toLast});
    demoplace::actor(level, CoinName, demo::BubbleTemplatePath, Vec2d(CoinX, CoinY), {});
    demoplace::actor(level, NextCoinName, demo::BubbleTemplatePath, Vec2d(NextCoinX, CoinY), {});
    LinkComponent* partners = LinkComponent::CreateNewObjectStatic();
    partners->getChildren().push_back(ChildEntry(ObjectPath(FirstSequenceName)));
    partners->getChildren().back().addTag(StringID("Target"), String8("Sequence"));
    partners->getChildren().push_back(ChildEntry(ObjectPath(CoinName)));
    partners->getChildren().back().addTag(StringID("Target"), String8(CoinTarget));
    partners->getChildren().push_back(ChildEntry(ObjectPath(NextCoinName)));
    partners->getChildren().back().addTag(StringID("Target"), String8(NextCoinTarget));
    partners->getChildren().push_back(ChildEntry(ObjectPath(TailName)));
    partners->getChildren().back().addTag(StringID("Target"), String8(TailTarget));
    partners->getChildren().push_back(ChildEntry(ObjectPath(WeakPointName)));
    partners->getChildren().back().addTag(StringID("Target"), String8(WeakPointTarget));
    LinkComponent* wpToBird = LinkComponent::CreateNewObjectStatic();
    wpToBird->getChildren().push_back(ChildEntry(ObjectPath(BirdName)));
    demoplace::actor(level, WeakPointName, WeakPointTemplatePath, Vec2d(WeakPointX, GroundY + 1.f), {wpToBird});
    demoplace::actor(level, BirdName, BirdTemplatePath, Vec2d(BirdX, GroundY + 2.f), {partners});
    placeTriggerZone(level, WakeName, BirdName, WakeX, GroundY + 2.f);
    LinkComponent* toBird = LinkComponent::CreateNewObjectStatic();
    toBird->getChildren().push_back(ChildEntry(ObjectPath(BirdName)));
    demoplace::actor(level, TailName, TailTemplatePath, Vec2d(TailX, GroundY + 2.f), {toBird});
}

std::string padScript() {
    static const PadLine Lines[] = {
        {0, "# The bird: the hero walks right into the zone that wakes it, then onto its tail, where he stays;"},
        {0, "# he punches back the first egg of the volley falling in front of him."},
        {0, "0 stick 1 0"},
        {1600, "0 stick 0 0"},
        {1700, "0 buttons 0x0400"},
        {1750, "0 buttons 0"},
        {3900, "0 buttons 0x0400"},
        {3950, "0 buttons 0"},
        {4400, "0 buttons 0x0400"},
        {4450, "0 buttons 0"},
        {5900, "0 buttons 0x0400"},
        {5950, "0 buttons 0"},
        {6400, "0 buttons 0x0400"},
        {6450, "0 buttons 0"},
        {11000, "0 stick 0 0"},
    };
    return padLines(Lines);
}

} // namespace bird

const Arena& birdArena() {
    static const Arena arena = {"bird", &bird::files, &bird::dependencies, &bird::place, 40.f, &bird::padScript};
    return arena;
}

} // namespace demobosses
} // namespace ZOK
