#include "tools/demo_data/DemoWallRoad.h"

#include <initializer_list>

#include "core/archive/ArchiveMemory.h"
#include "core/file/Path.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace demowall {

namespace {

using demorecords::templateBytes;
using demorecords::writeRecord;

// A ground frieze through the points, placed at the origin.
void ground(Scene& level, const char* name, std::initializer_list<Vec2d> points) {
    Frise* frieze = Frise::CreateNewObjectStatic();
    frieze->setUserFriendly(String8(name));
    frieze->setFriseConfig(Path(demo::GroundFriezeConfigPath));
    frieze->setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
    for (const Vec2d& p : points)
        frieze->getPointsList().addPoint(p);
    level.registerPickable(frieze);
}

// The glide for every player once one of them enters the box: the power-up
// is a global one.
TriggerComponent_Template* glideGift() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToActivator = 1;
    Bor_EventPowerUp* glide = new Bor_EventPowerUp();
    glide->m_powerUp = Bor_PowerUpManager::Glide;
    glide->m_enable = 1;
    t->setOnEnterEvent(glide);
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({GlideGiftTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.5f, 2.f)), glideGift()})});
    return out;
}

void placeActors(Scene& level) {
    // The shaft, past the ledges and lianas section's ground: its wall (the
    // face to the right) down from the road's end, its floor, and the gap's wall.
    ground(level, CliffName,
           {Vec2d(SectionStartX, RoadY), Vec2d(SectionStartX, ShaftFloorY), Vec2d(GapStartX, ShaftFloorY),
            Vec2d(GapStartX, PitY)});
    // The pillar hanging in the shaft, all round: its face to the left, its
    // top, its face to the right and its underside.
    ground(level, PillarName,
           {Vec2d(PillarLeftX, PillarBottomY), Vec2d(PillarLeftX, PillarTopY), Vec2d(PillarRightX, PillarTopY),
            Vec2d(PillarRightX, PillarBottomY), Vec2d(PillarLeftX, PillarBottomY)});
    // The gap's floor far below, and the landing beyond it, a unit lower
    // than the shaft's floor, which climbs back to the road's height.
    ground(level, "glide_pit", {Vec2d(GapStartX, PitY), Vec2d(GapEndX, PitY), Vec2d(GapEndX, LandingY)});
    ground(
        level, LandingName,
        {Vec2d(GapEndX, LandingY), Vec2d(SlopeStartX, LandingY), Vec2d(SlopeEndX, RoadY), Vec2d(SectionEndX, RoadY)});
    Actor* gift = Actor::CreateNewObjectStatic();
    gift->setTemplatePath(Path(GlideGiftTemplatePath));
    gift->setUserFriendly(String8("glide_gift"));
    gift->setLocalInitialPos(Vec3d(GlideGiftX, RoadY + 1.f, 0.f));
    level.registerPickable(gift);
}

} // namespace demowall
} // namespace ZOK
