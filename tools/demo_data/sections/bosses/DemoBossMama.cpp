// Big Mama's arena (demo_data --boss mama): Big Mama stands right of the
// start (x 3.5), the hero's foe for his punches, counting those of the
// players' faction; the zone mama_wake (x 0) wakes her as the hero walks
// in. Three punches (template field 1 = 3) each throw five eyes from her
// body bone, shake the camera and move the damage-stage input; the third
// opens phase 1. The eyes fly ballistically, spinning, flipped and scaled
// at random, and vanish when their one-second animation ends. Her fight
// animation (played once from the level's start) shows weak point A
// (mama_weak_point_a, linked under its Target value 0x68A15CC9) at 4.5 s:
// the hero punches it (the players ejected, phase 2); then the final weak
// point (0x109CE317) at 7 s: his punch ejects the players, gives reward
// action 26 and opens phase 3, and its links, Big Mama and map_end_mama
// (x 10), end the fight with the boss medal.
#include <string>

#include "core/file/Path.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "game/bosses/Bor_BigMamaAIComponent.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"
#include "game/bosses/Bor_MamaEyesAIComponent.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/bosses/DemoBossArenas.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demobosses {

// The arena's own names, apart from the other arenas' (one unity batch).
namespace mama {

// The players' faction, whose punches count.
constexpr u32 PlayersFaction = 1;
constexpr const char* MamaName = "mama";
constexpr const char* WakeName = "mama_wake";
constexpr const char* MapEndName = "map_end_mama";
constexpr const char* ClosingName = "seq_mama_end";
constexpr const char* MamaTemplatePath = "world/demo/boss_mama.act";
constexpr const char* EyeTemplatePath = "world/demo/boss_mama_eye.act";
constexpr f32 MamaX = 3.5f;
constexpr f32 WakeX = 0.f;
constexpr f32 MapEndX = 10.f;
constexpr const char* WeakPointAName = "mama_weak_point_a";
constexpr const char* FinalWeakPointName = "mama_weak_point_final";
constexpr const char* WeakPointTemplatePath = "world/demo/boss_mama_weak_point.act";
constexpr const char* WeakPointDeathFile = "boss_mama_wp_death.anm";
constexpr const char* WeakPointDeathPath = "world/demo/anim/boss_mama_wp_death.anm";
// The partners' Target values, which the data has no text for.
constexpr const char* WeakPointATarget = "0x68A15CC9";
constexpr const char* FinalWeakPointTarget = "0x109CE317";
constexpr f32 WeakPointX = 3.6f;
// Her fight animation, played once from the level's start: weak point A
// shown at frame 270 (4.5 s), the final one at 420 (7 s).
constexpr const char* FightTrackFile = "boss_mama_fight.anm";
constexpr const char* FightTrackPath = "world/demo/anim/boss_mama_fight.anm";
constexpr const char* FightName = "mama_fight";
constexpr u32 FightFrames = 600;
constexpr f32 WeakPointFrame = 270.f;
constexpr f32 FinalWeakPointFrame = 420.f;

std::vector<u8> fightTrackBytes() {
    tools::TrackBuilder b;
    const u16 last = u16(FightFrames - 1);
    walkerFightTrack(
        b, last,
        {walkerKey(0, 0.f), walkerKey(150, 0.2f), walkerKey(300, 0.f), walkerKey(450, -0.2f), walkerKey(last, 0.f)});
    b.event(WeakPointFrame, fightMarker(Bor_BigMamaAIComponent::WeakPointMarker));
    b.event(FinalWeakPointFrame, fightMarker(Bor_BigMamaAIComponent::FinalWeakPointMarker));
    return b.write();
}

std::vector<u8> mamaBytes() {
    Bor_BigMamaAIComponent_Template* boss = Bor_BigMamaAIComponent_Template::CreateNewObjectStatic();
    boss->m_hitsNeeded = 3;
    boss->m_eyesPerHit = 5;
    boss->m_eyePath = Path(EyeTemplatePath);
    boss->m_eyeBone = StringID("body");
    boss->m_faction = PlayersFaction;
    // Her own faction, the hero's foe: his punches reach her.
    static_cast<AIComponent_Template*>(boss)->m_faction = 0;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(1.f));
    body->m_collisionFilter = 4;
    AnimLightComponent_Template* look = demowalker::animTemplate(Color(0.75f, 0.35f, 0.85f, 1.f));
    SubAnim_Template fight;
    fight.m_name = StringID(FightName);
    fight.m_trackPath = Path(FightTrackFile);
    fight.m_loop = 0;
    look->m_subAnimSet.m_subAnims.push_back(fight);
    look->m_defaultAnim = StringID(FightName);
    return demorecords::templateBytes({look, body, boss, LinkComponent_Template::CreateNewObjectStatic()});
}

std::vector<u8> eyeBytes() {
    Bor_MamaEyesAIComponent_Template* eye = Bor_MamaEyesAIComponent_Template::CreateNewObjectStatic();
    eye->m_speedRange = Vec3d(3.f, 6.f, 0.f);
    AnimatedComponent_Template* look = demowalker::animatedTemplate(
        Color(1.f, 1.f, 1.f, 1.f), {demowalker::subAnim("eye_fly", demowalker::TrackFile, 0)});
    return demorecords::templateBytes({look, eye});
}

std::vector<File> files() {
    return {{MamaTemplatePath, mamaBytes()},
            {EyeTemplatePath, eyeBytes()},
            {FightTrackPath, fightTrackBytes()},
            {WeakPointTemplatePath, oneHitWeakPointBytes(WeakPointDeathFile)},
            {WeakPointDeathPath, demowalker::markedWalkTrackBytes(Bor_BossTobboAIComponent::DiedMarker, 30.f)}};
}

std::vector<const char*> dependencies() { return {MamaTemplatePath, EyeTemplatePath, WeakPointTemplatePath}; }

LinkComponent* linksTo(std::initializer_list<std::pair<const char*, const char*>> children) {
    LinkComponent* links = LinkComponent::CreateNewObjectStatic();
    for (const auto& [name, target] : children) {
        links->getChildren().push_back(ChildEntry(ObjectPath(name)));
        if (target)
            links->getChildren().back().addTag(StringID("Target"), String8(target));
    }
    return links;
}

void place(Scene& level) {
    demoplace::actor(level, MamaName, MamaTemplatePath, Vec2d(MamaX, GroundY + 1.f),
                     {linksTo({{WeakPointAName, WeakPointATarget}, {FinalWeakPointName, FinalWeakPointTarget}})});
    placeTriggerZone(level, WakeName, MamaName, WakeX, GroundY + 2.f);
    placeMapEnd(level, MapEndName, ClosingName, MapEndX);
    demoplace::actor(level, WeakPointAName, WeakPointTemplatePath, Vec2d(WeakPointX, GroundY + 1.f),
                     {linksTo({{MamaName, nullptr}})});
    // The final weak point's links: the boss and the map end.
    demoplace::actor(level, FinalWeakPointName, WeakPointTemplatePath, Vec2d(WeakPointX, GroundY + 1.f),
                     {linksTo({{MamaName, nullptr}, {MapEndName, nullptr}})});
}

std::string padScript() {
    struct Line {
        u32 ms;
        const char* what;
    };
    static const Line Lines[] = {
        {0, "# Big Mama: the hero walks up to her, punches her three times, and walks on to the end."},
        {0, "0 stick 1 0"},
        {1600, "0 stick 0 0"},
        {1900, "0 buttons 0x0400"},
        {1950, "0 buttons 0"},
        {2500, "0 buttons 0x0400"},
        {2550, "0 buttons 0"},
        {3100, "0 buttons 0x0400"},
        {3150, "0 buttons 0"},
        {5000, "0 buttons 0x0400"},
        {5050, "0 buttons 0"},
        {5400, "0 buttons 0x0400"},
        {5450, "0 buttons 0"},
        {7500, "0 buttons 0x0400"},
        {7550, "0 buttons 0"},
        {7900, "0 buttons 0x0400"},
        {7950, "0 buttons 0"},
        {12000, "0 stick 0 0"},
    };
    std::string out;
    for (const Line& l : Lines)
        out += l.what[0] == '#' ? std::string(l.what) + "\n" : std::to_string(RoadStartMs + l.ms) + " " + l.what + "\n";
    return out;
}

} // namespace mama

const Arena& mamaArena() {
    static const Arena arena = {"mama", &mama::files, &mama::dependencies, &mama::place, 20.f, &mama::padScript};
    return arena;
}

} // namespace demobosses
} // namespace ZOK
