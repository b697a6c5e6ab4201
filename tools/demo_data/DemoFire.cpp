#include "tools/demo_data/DemoFire.h"

#include "core/file/Path.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/procedural/Bor_FirePatchAIComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"

namespace ZOK {
namespace demofire {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

// A box that sends its linked children an EventGeneric of that id when a
// player enters it.
TriggerComponent_Template* genericTrigger(const char* id) {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToChildren = 1;
    EventGeneric* enter = new EventGeneric();
    enter->m_id = StringID(id);
    t->setOnEnterEvent(enter);
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    // Half-unit spacing of one-unit sub-patches, a little random in size and
    // offset; the lamp's texture has no atlas, so each shows it whole. The
    // damage band is thinner than the strips and stays over the hero's head.
    Bor_FirePatchAIComponent_Template* fire = Bor_FirePatchAIComponent_Template::CreateNewObjectStatic();
    fire->m_patchLength = 1.f;
    fire->m_patchHeight = 0.6f;
    fire->m_patchSpacing = 0.5f;
    fire->m_offsetMin = -0.05f;
    fire->m_offsetMax = 0.05f;
    fire->m_scaleMin = 0.8f;
    fire->m_scaleMax = 1.2f;
    fire->m_framePeriodMin = 2;
    fire->m_framePeriodMax = 4;
    fire->m_spreadSpeed = 4.f;
    fire->m_fireStartLast = 4;
    fire->m_fireLoopFirst = 4;
    fire->m_fireLoopLast = 8;
    fire->m_fireEndFirst = 8;
    fire->m_fireEndLast = 12;
    fire->m_fireTexture = Path(demo::LampTexturePath);
    fire->m_stimHeight = 0.2f;
    fire->m_faction = 1;
    out.push_back({FireTemplatePath, templateBytes({BezierCurveComponent_Template::CreateNewObjectStatic(), fire})});
    out.push_back({LightTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.2f, 1.f)), genericTrigger("Open"),
                                                     LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({OutTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.2f, 1.f)), genericTrigger("Close"),
                                                   LinkComponent_Template::CreateNewObjectStatic()})});
    return out;
}

void placeRoad(Scene& level) {
    BezierCurveComponent* curve = BezierCurveComponent::CreateNewObjectStatic();
    BezierCurve& c = curve->getCurve();
    c.m_points.push_back(
        BezierCurve::Point(Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(FireLength / 3.f, 0.f, 0.f)));
    c.m_points.push_back(BezierCurve::Point(Vec3d(FireLength, 0.f, 0.f), Vec3d(2.f * FireLength / 3.f, 0.f, 0.f),
                                            Vec3d(FireLength, 0.f, 0.f)));
    actor(level, FireName, FireTemplatePath, Vec2d(FireX, FireY), {curve});
    for (const auto& box : {std::pair<const char*, const char*>{LightName, LightTemplatePath},
                            std::pair<const char*, const char*>{OutName, OutTemplatePath}}) {
        LinkComponent* toFire = LinkComponent::CreateNewObjectStatic();
        toFire->getChildren().push_back(ChildEntry(ObjectPath(FireName)));
        actor(level, box.first, box.second, Vec2d(box.first == LightName ? LightX : OutX, BoxY), {toFire});
    }
    for (const char* t : {FireTemplatePath, LightTemplatePath, OutTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demofire
} // namespace ZOK
