/*
 * Writes the templates of a crate, a dispenser, a cage plank and a cage stone, and places one
 * actor of each in a level. files() sets up each object's components and turns them into bytes,
 * with a tinted marker as the look; placeRoad then refers to the same template paths and lists
 * them as the level's dependencies. The stone can also be used apart from the road, through
 * stoneFiles with another cage index and placeStone.
 */
#include "tools/demo_data/sections/breakables/DemoBreakables.h"

#include "core/file/Path.h"
#include "core/math/Angle.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoPlank.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/hazards/Bor_BreakableCageComponent.h"
#include "game/hazards/Bor_CageStoneComponent.h"
#include "game/hazards/Bor_DispenserComponent.h"
#include "game/procedural/Bor_BreakableAIComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"

namespace ZOK {
namespace demobreakables {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

// One texture serves all the objects, so colour alone tells them apart; the placed actors get
// their size from the scale set on them.
TextureGraphicComponent_Template* marker(const Color& color) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::LampTexturePath);
    t->m_color = color;
    return t;
}

// A box the hero's punches reach (an actor's phantom).
PhantomComponent_Template* hitBox() {
    PhantomComponent_Template* phantom = PhantomComponent_Template::CreateNewObjectStatic();
    phantom->setShape(new PhysShapeBox(Vec2d(0.4f, 0.5f)));
    phantom->m_collisionFilter = 4;
    return phantom;
}

// Makes a new event on each call, so the crate and the dispenser don't share one and can hold
// different counts.
Bor_EventSpawnRewardGlet* glets(u32 count) {
    Bor_EventSpawnRewardGlet* g = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
    g->m_numRewards = count;
    // Shown on their circle round the object rather than credited at once.
    g->m_forPlayersOnly = 0;
    return g;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    // Two stages of 40 of its 80: the hero's punches (level 0, 40 each)
    // destroy it at the second.
    Bor_BreakableAIComponent_Template* crate = Bor_BreakableAIComponent_Template::CreateNewObjectStatic();
    crate->m_faction = 0; // the foe of the hero's faction
    crate->m_health = 80;
    // Whatever levels the new template starts with are dropped, so the list is exactly the four
    // entries added below and a punch of level 0 to 3 takes the same 40.
    crate->m_damageLevels.clear();
    for (int i = 0; i < 4; ++i)
        crate->m_damageLevels.push_back(40);
    crate->m_breakReward = glets(3);
    crate->m_checkAttackerSide = 0;
    // The order is the order of destruction: the first punch takes 80 to 40 and cracks the crate,
    // the second takes 40 to 0 and bursts it. Another stage would need the health shared out anew.
    for (const char* name : {"crate_crack", "crate_burst"}) {
        Bor_BreakableAIComponent_Template::DestructionStage stage;
        stage.m_hitAnim = StringID("crate_hit");
        stage.m_destructionAnim = StringID(name);
        crate->m_stages.push_back(stage);
    }
    crate->m_destroyedAnim = StringID("crate_gone");
    out.push_back({CrateTemplatePath, templateBytes({hitBox(), crate, marker(Color(0.8f, 0.5f, 0.2f, 1.f))})});
    // Three goods, one a punch, on three angles.
    Bor_DispenserComponent_Template* dispenser = Bor_DispenserComponent_Template::CreateNewObjectStatic();
    // Matches the number of angles pushed below; the two are set separately, so change them
    // together.
    dispenser->m_goodsCount = 3;
    dispenser->m_cooldownDuration = 0.2f;
    dispenser->m_spawnOffset = Vec3d(0.f, 0.5f, 0.f);
    for (f32 a : {-0.6f, 0.f, 0.6f})
        dispenser->m_angles.push_back(Angle(a));
    dispenser->m_idleAnim = StringID("dispenser_idle");
    dispenser->m_dispenseAnim = StringID("dispenser_give");
    dispenser->m_emptyAnim = StringID("dispenser_empty");
    dispenser->m_emptiedAnim = StringID("dispenser_emptied");
    // One Glet for each of the goods, three in all from a full dispenser.
    dispenser->m_goodsEvent = glets(1);
    out.push_back({DispenserTemplatePath, templateBytes({hitBox(), dispenser, marker(Color(0.3f, 0.8f, 0.3f, 1.f))})});
    // The cage: a plank's top the hero stands on.
    DemoPlankComponent_Template* plank = DemoPlankComponent_Template::CreateNewObjectStatic();
    // The plank reaches 1.5 units to each side of CageX, from -4.5 to -1.5. placeRoad scales the
    // marker by twice this constant, so the drawn plank and the part stood on stay the same width.
    plank->m_halfWidth = CageHalfLength;
    plank->m_halfHeight = 0.f;
    plank->m_box = 0;
    Bor_BreakableCageComponent_Template* cage = Bor_BreakableCageComponent_Template::CreateNewObjectStatic();
    cage->m_cageIntactAnim = StringID("cage_intact");
    cage->m_cageCrackAnim = StringID("cage_crack");
    cage->m_cageDamagedAnim = StringID("cage_damaged");
    cage->m_cageBreakAnim = StringID("cage_break");
    cage->m_cageBrokenAnim = StringID("cage_broken");
    out.push_back({CageTemplatePath, templateBytes({plank, cage, marker(Color(0.6f, 0.6f, 0.9f, 1.f))})});
    for (File& file : stoneFiles(StoneCageIndex))
        out.push_back(std::move(file));
    return out;
}

// The two templates go together: the stone names the friend's path as what it spawns, so writing
// the stone alone would leave that path without a file. The friend is only a marker and has no
// behaviour.
std::vector<File> stoneFiles(u32 cageIndex) {
    std::vector<File> out;
    Bor_CageStoneComponent_Template* stone = Bor_CageStoneComponent_Template::CreateNewObjectStatic();
    stone->m_cageIndex = cageIndex;
    stone->m_spawnPath = Path(StoneFriendTemplatePath);
    // The gap between neighbouring friends: two of them stand 0.25 to each side of the stone, at
    // -7.25 and -6.75.
    stone->m_spawnSpacing = StoneSpacing;
    out.push_back({StoneTemplatePath, templateBytes({stone, marker(Color(0.5f, 0.5f, 0.5f, 1.f))})});
    out.push_back({StoneFriendTemplatePath, templateBytes({marker(Color(1.f, 0.9f, 0.4f, 1.f))})});
    return out;
}

void placeStone(Scene& level) {
    actor(level, StoneName, StoneTemplatePath, Vec2d(StoneX, StoneY), {})->setLocalInitialScale(Vec2d(0.3f, 0.3f));
}

void placeRoad(Scene& level) {
    placeStone(level);
    actor(level, CrateName, CrateTemplatePath, Vec2d(CrateX, TargetY), {})->setLocalInitialScale(Vec2d(0.6f, 0.6f));
    // The extra 0.1 makes up for the taller scale. Taken about the actors' positions, the crate's
    // bottom is at -0.5 - 0.3 and the dispenser's at -0.4 - 0.4, both -0.8.
    actor(level, DispenserName, DispenserTemplatePath, Vec2d(DispenserX, TargetY + 0.1f), {})
        ->setLocalInitialScale(Vec2d(0.4f, 0.8f));
    actor(level, CageName, CageTemplatePath, Vec2d(CageX, CageY), {})
        ->setLocalInitialScale(Vec2d(2.f * CageHalfLength, 0.3f));
    // The friend's template is listed although no friend is placed here, because the stone spawns
    // it while the level runs.
    for (const char* t :
         {CrateTemplatePath, DispenserTemplatePath, CageTemplatePath, StoneTemplatePath, StoneFriendTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demobreakables
} // namespace ZOK
