// Big Mama's arena (demo_data --boss mama): Big Mama stands right of the
// start (x 3.5), the hero's foe for his punches, counting those of the
// players' faction; the zone mama_wake (x 0) wakes her as the hero walks
// in. Three punches (template field 1 = 3) each throw five eyes from her
// body bone, shake the camera and move the damage-stage input; the third
// opens phase 1. The eyes fly ballistically, spinning, flipped and scaled
// at random, and vanish when their one-second animation ends. The hero then
// walks on into mama_end_trigger (x 7), linked to map_end_mama (x 10).
#include <string>

#include "core/file/Path.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "game/bosses/Bor_BigMamaAIComponent.h"
#include "game/bosses/Bor_MamaEyesAIComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/bosses/DemoBossArenas.h"

namespace ZOK {
namespace demobosses {

// The arena's own names, apart from the other arenas' (one unity batch).
namespace mama {

constexpr const char* MamaName = "mama";
constexpr const char* WakeName = "mama_wake";
constexpr const char* MapEndName = "map_end_mama";
constexpr const char* ClosingName = "seq_mama_end";
constexpr const char* EndTriggerName = "mama_end_trigger";
constexpr const char* MamaTemplatePath = "world/demo/boss_mama.act";
constexpr const char* EyeTemplatePath = "world/demo/boss_mama_eye.act";
constexpr f32 MamaX = 3.5f;
constexpr f32 WakeX = 0.f;
constexpr f32 EndTriggerX = 7.f;
constexpr f32 MapEndX = 10.f;
// The players' faction, whose punches count.
constexpr u32 PlayersFaction = 1;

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
    return demorecords::templateBytes({look, body, boss, LinkComponent_Template::CreateNewObjectStatic()});
}

std::vector<u8> eyeBytes() {
    Bor_MamaEyesAIComponent_Template* eye = Bor_MamaEyesAIComponent_Template::CreateNewObjectStatic();
    eye->m_speedRange = Vec3d(3.f, 6.f, 0.f);
    AnimatedComponent_Template* look = demowalker::animatedTemplate(
        Color(1.f, 1.f, 1.f, 1.f), {demowalker::subAnim("eye_fly", demowalker::TrackFile, 0)});
    return demorecords::templateBytes({look, eye});
}

std::vector<File> files() { return {{MamaTemplatePath, mamaBytes()}, {EyeTemplatePath, eyeBytes()}}; }

std::vector<const char*> dependencies() { return {MamaTemplatePath, EyeTemplatePath}; }

void place(Scene& level) {
    demoplace::actor(level, MamaName, MamaTemplatePath, Vec2d(MamaX, GroundY + 1.f), {});
    placeTriggerZone(level, WakeName, MamaName, WakeX, GroundY + 2.f);
    placeMapEnd(level, MapEndName, ClosingName, MapEndX);
    placeTriggerZone(level, EndTriggerName, MapEndName, EndTriggerX, GroundY + 2.f);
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
        {3800, "0 stick 1 0"},
        {5800, "0 stick 0 0"},
        {9000, "0 stick 0 0"},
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
