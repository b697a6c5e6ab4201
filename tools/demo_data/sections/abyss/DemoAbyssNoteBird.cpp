#include "tools/demo_data/sections/abyss/DemoAbyssNoteBird.h"

#include <cfloat>

#include "core/file/Path.h"
#include "core/math/Color.h"
#include "engine/actors/ActorBind.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoPlank.h"
#include "game/friends/Bor_AINotePiafBehavior.h"
#include "game/procedural/Bor_MusicScoreAIComponent.h"
#include "game/procedural/Bor_MusicScoreSnapComponent.h"
#include "gameplay/ai/AIBallisticsFixedGravityAction.h"
#include "gameplay/ai/AIBezierAction.h"
#include "gameplay/ai/AIFallNoPhysAction.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/CurveComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"

namespace ZOK {
namespace demoabyss {
namespace notebird {

namespace {

// Standing still for that long (for ever at the largest float): a fall of
// no speed, which draws nothing from the shared seeder (an idle action's
// random length would move every creature's draws after it).
AIFallNoPhysAction_Template* pause(f32 seconds) {
    AIFallNoPhysAction_Template* t = AIFallNoPhysAction_Template::CreateNewObjectStatic();
    t->m_duration = seconds;
    t->m_acceleration = 0.f;
    t->m_maxSpeed = 0.f;
    return t;
}

AIFallNoPhysAction_Template* fall(f32 duration) {
    AIFallNoPhysAction_Template* t = AIFallNoPhysAction_Template::CreateNewObjectStatic();
    t->m_duration = duration;
    t->m_acceleration = 2.f;
    t->m_maxSpeed = 0.6f;
    return t;
}

AIBezierAction_Template* flight(f32 seconds) {
    AIBezierAction_Template* t = AIBezierAction_Template::CreateNewObjectStatic();
    t->m_duration = seconds;
    t->m_easing = 5; // slowing down toward the end
    return t;
}

// The bird: a yellow plate, its top a plank the hero stands on (solid
// only while the bird lets it be: not before its first flight in has
// ended), its score's snap on the top staff, and its brain. His weight
// presses it at once; the press itself takes it down less than a line (a
// quarter second of falling), the sinking goes on to the next line; alone
// below its home line for a second, it flies back.
std::vector<u8> birdBytes() {
    TextureGraphicComponent_Template* look = TextureGraphicComponent_Template::CreateNewObjectStatic();
    look->m_texture = Path(demo::LampTexturePath);
    look->m_color = Color(1.f, 0.85f, 0.2f, 1.f);
    look->m_posOffset = Vec2d(0.f, -0.25f); // hanging under its plank
    DemoPlankComponent_Template* plank = DemoPlankComponent_Template::CreateNewObjectStatic();
    plank->m_halfWidth = PlankHalfWidth;
    plank->m_halfHeight = 0.f;
    plank->m_box = 0;
    plank->m_solidWhen = DemoPlankComponent_Template::SolidUntilDisabled;
    Bor_AINotePiafBehavior_Template* bird = Bor_AINotePiafBehavior_Template::CreateNewObjectStatic();
    bird->setName(StringID("notebird"));
    bird->m_weightThreshold = 0.1f;
    bird->m_returnDelay = 1.f;
    // It flies in from up and to the right, and out the same way.
    bird->m_flightOffset = Vec3d(5.f, 4.f, 1.f);
    bird->m_idleAction = pause(FLT_MAX);
    bird->m_pressAction = fall(0.25f);
    bird->m_lineReachedAction = pause(0.3f);
    bird->m_sinkAction = fall(FLT_MAX);
    bird->m_flyInAction = flight(1.2f);
    bird->m_flyOutAction = flight(1.f);
    AIBallisticsFixedGravityAction_Template* back = AIBallisticsFixedGravityAction_Template::CreateNewObjectStatic();
    back->m_duration = 0.8f;
    bird->m_returnAction = back;
    bird->m_landAction = pause(0.4f);
    bird->m_flyAwayAction = pause(0.5f);
    Bor_SimpleAIComponent_Template* mind = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
    mind->m_health = 1;
    mind->m_defaultBehavior = bird;
    return demorecords::templateBytes(
        {look, plank, Bor_MusicScoreSnapComponent_Template::CreateNewObjectStatic(), mind});
}

// The block: a grey box of the demo's planks (its two sides and its top),
// a plate over it. Not a frieze: a frieze draws from the shared seeder as it
// is made, which would move the draws of the rows before this one.
std::vector<u8> blockBytes() {
    TextureGraphicComponent_Template* look = TextureGraphicComponent_Template::CreateNewObjectStatic();
    look->m_texture = Path(demo::LampTexturePath);
    look->m_color = Color(0.45f, 0.5f, 0.45f, 1.f);
    DemoPlankComponent_Template* box = DemoPlankComponent_Template::CreateNewObjectStatic();
    box->m_halfWidth = 0.5f * (BlockTo - BlockFrom);
    box->m_halfHeight = 0.5f * HomeY;
    box->m_box = 1;
    return demorecords::templateBytes({look, box});
}

// A staff: a lamp-textured ribbon, narrow, along its actor's curve.
std::vector<u8> staffBytes() {
    Bor_MusicScoreAIComponent_Template* staff = Bor_MusicScoreAIComponent_Template::CreateNewObjectStatic();
    staff->m_texturePath = Path(demo::LampTexturePath);
    staff->m_textureLength = 1.f;
    staff->m_startWidth = 0.15f;
    staff->m_baseWidth = 0.15f;
    staff->m_deploySpeed = StaffSpeed;
    return demorecords::templateBytes({CurveComponent_Template::CreateNewObjectStatic(), staff});
}

std::vector<File> rowFiles() {
    return {{BirdTemplatePath, birdBytes()},
            {BlockTemplatePath, blockBytes()},
            {StaffTemplatePath, staffBytes()},
            {StaffBoxTemplatePath, demorecords::templateBytes({demoPlayerBox(Vec2d(0.2f, 3.f)), demoChildTrigger(),
                                                               LinkComponent_Template::CreateNewObjectStatic()})}};
}

std::vector<const char*> rowDependencies() {
    return {BirdTemplatePath, BlockTemplatePath, StaffTemplatePath, StaffBoxTemplatePath};
}

void place(Scene& level, f32 x) {
    // The box unrolls all three staffs. They and the bird are drawn a little
    // ahead of the ground's band, which would hide the lower lines (their
    // depth stays in the gameplay plane's layer).
    LinkComponent* toStaffs = LinkComponent::CreateNewObjectStatic();
    for (const char* name : StaffNames)
        toStaffs->getChildren().push_back(ChildEntry(ObjectPath(name)));
    demoplace::actor(level, StaffBoxName, StaffBoxTemplatePath, Vec2d(x + StaffBoxX, GroundY + 1.f), {toStaffs});
    for (u32 i = 0; i < 3; ++i) {
        CurveComponent* line = CurveComponent::CreateNewObjectStatic();
        const f32 k = StaffLength / 3.f;
        for (const f32 along : {0.f, StaffLength}) {
            const Vec3d at(along, 0.f, 0.f);
            line->getNodes().push_back(
                CurveComponent::TrajectoryNode(at, at - Vec3d(k, 0.f, 0.f), at + Vec3d(k, 0.f, 0.f)));
        }
        Actor* staff = demoplace::actor(level, StaffNames[i], StaffTemplatePath,
                                        Vec2d(x + StaffX, GroundY + HomeY - f32(i) * LineSpacing), {line});
        staff->setLocalInitialPos(Vec3d(x + StaffX, GroundY + HomeY - f32(i) * LineSpacing, DrawAhead));
    }
    // The bird on the top staff, its home line 0; the open event's factor
    // is the line spacing.
    Bor_MusicScoreSnapComponent* snap = Bor_MusicScoreSnapComponent::CreateNewObjectStatic();
    snap->m_openDistance = BirdAlong;
    snap->m_openFactor = LineSpacing;
    snap->m_openValue = 0;
    Actor* bird =
        demoplace::actor(level, BirdName, BirdTemplatePath, Vec2d(x + StaffX + BirdAlong, GroundY + HomeY), {snap});
    bird->setLocalInitialPos(Vec3d(x + StaffX + BirdAlong, GroundY + HomeY, DrawAhead));
    bird->setLocalInitialScale(Vec2d(2.f * PlankHalfWidth, 0.5f));
    ActorBind* bind = ActorBind::CreateNewObjectStatic();
    bind->setParentPath(ObjectPath(StaffNames[0]));
    bind->m_type = ActorBind::Root;
    bind->m_initialPosOffset = Vec3d(BirdAlong, 0.f, 0.f);
    bind->m_posOffset = bind->m_initialPosOffset;
    bird->setParentBind(bind);
    // The block that stops the hero's walk before the bird.
    const f32 birdX = x + StaffX + BirdAlong;
    Actor* block = demoplace::actor(level, BlockName, BlockTemplatePath,
                                    Vec2d(birdX + 0.5f * (BlockFrom + BlockTo), GroundY + 0.5f * HomeY));
    block->setLocalInitialPos(Vec3d(birdX + 0.5f * (BlockFrom + BlockTo), GroundY + 0.5f * HomeY, DrawAhead));
    block->setLocalInitialScale(Vec2d(BlockTo - BlockFrom, HomeY));
}

// The hero walks on into the block and stands against it; once the bird
// has landed he jumps onto the block and on onto the bird, and stands; once
// it sinks under him he jumps off to the right and walks on. Each wait
// holds the whole timeline until its mark.
const char Script[] = "0 0 stick 1 0\n"
                      "0 0 wait notebird landed\n"
                      "300 0 buttons 0x0800\n"
                      "600 0 buttons 0\n"
                      "1200 0 stick 0 0\n"
                      "1300 0 wait notebird sinking\n"
                      "1300 0 stick 1 0\n"
                      "1350 0 buttons 0x0800\n"
                      "1650 0 buttons 0\n";

} // namespace

Row row() {
    return {"notebird",    Width,
            Floor::Ground, &place,
            &rowFiles,     &rowDependencies,
            Script,        2000 + u32((Width - StaffX - BirdAlong) / HeroWalkSpeed * 1000.f)};
}

} // namespace notebird
} // namespace demoabyss
} // namespace ZOK
