/*
 * Produces the templates of a fire patch, a music staff, its notes and their trigger boxes, and
 * places the actors that use them in a scene. The work is split in two: files() gives what is
 * common to a template as bytes, while placeRoad() gives each actor its own curve, links and
 * bindings. Boxes reach the fire or the staff through a link that holds the target's name, and the
 * notes are bound to the staff in the same way, so names and template paths must agree between the
 * two functions.
 */
#include "tools/demo_data/DemoFire.h"

#include "core/file/Path.h"
#include "engine/actors/ActorBind.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/procedural/Bor_FirePatchAIComponent.h"
#include "game/procedural/Bor_MusicScoreAIComponent.h"
#include "game/procedural/Bor_MusicScoreSnapComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/sequence/CurveComponent.h"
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
    // The targets are not known here: they come from the link component that placeRoad gives each
    // box. The id tells the fire what to do, "Open" or "Close".
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToChildren = 1;
    EventGeneric* enter = new EventGeneric();
    enter->m_id = StringID(id);
    t->setOnEnterEvent(enter);
    return t;
}

// The staff's arch in its own space: three points, the middle one raised.
f32 archY(f32 x) {
    // A parabola that is 0 at both ends and StaffRise in the middle: x = 2 gives u = 0.5 and y =
    // 0.4, and the notes at x = 1.2 and x = 2.8 both get y = 0.336.
    const f32 u = x / StaffLength;
    return 4.f * StaffRise * u * (1.f - u);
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
    // Half the patch length, so neighbours overlap by half and the small random offsets and scales
    // open no gaps.
    fire->m_patchSpacing = 0.5f;
    fire->m_offsetMin = -0.05f;
    fire->m_offsetMax = 0.05f;
    fire->m_scaleMin = 0.8f;
    fire->m_scaleMax = 1.2f;
    fire->m_framePeriodMin = 2;
    fire->m_framePeriodMax = 4;
    fire->m_spreadSpeed = 4.f;
    // The three frame ranges meet at their ends: the start runs up to 4, the loop goes from 4 to 8
    // and the end from 8 to 12. Moving one bound means moving its neighbour too.
    fire->m_fireStartLast = 4;
    fire->m_fireLoopFirst = 4;
    fire->m_fireLoopLast = 8;
    fire->m_fireEndFirst = 8;
    fire->m_fireEndLast = 12;
    fire->m_fireTexture = Path(demo::LampTexturePath);
    fire->m_stimHeight = 0.2f;
    fire->m_faction = 1;
    // The curve component holds no points at this stage; placeRoad supplies them with the actor.
    out.push_back({FireTemplatePath, templateBytes({BezierCurveComponent_Template::CreateNewObjectStatic(), fire})});
    out.push_back({LightTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.2f, 1.f)), genericTrigger("Open"),
                                                     LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({OutTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.2f, 1.f)), genericTrigger("Close"),
                                                   LinkComponent_Template::CreateNewObjectStatic()})});
    // The staff: a lamp-textured ribbon, narrow at its start and waving a
    // little around half a unit wide.
    Bor_MusicScoreAIComponent_Template* staff = Bor_MusicScoreAIComponent_Template::CreateNewObjectStatic();
    staff->m_texturePath = Path(demo::LampTexturePath);
    staff->m_textureLength = 1.f;
    staff->m_startWidth = 0.2f;
    staff->m_baseWidth = 0.5f;
    staff->m_widthWaveAmplitude = 0.1f;
    staff->m_widthWaveFrequency = 1.f;
    // At 2 units a second the staff, 4 units long, takes about 2 seconds to unroll.
    staff->m_deploySpeed = StaffSpeed;
    out.push_back({StaffTemplatePath, templateBytes({CurveComponent_Template::CreateNewObjectStatic(), staff})});
    // Both of its boxes toggle it.
    out.push_back({StaffBoxTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.2f, 1.f)), demoChildTrigger(),
                                                        LinkComponent_Template::CreateNewObjectStatic()})});
    TextureGraphicComponent_Template* noteLook = TextureGraphicComponent_Template::CreateNewObjectStatic();
    noteLook->m_texture = Path(demo::LampTexturePath);
    out.push_back(
        {NoteTemplatePath, templateBytes({noteLook, Bor_MusicScoreSnapComponent_Template::CreateNewObjectStatic()})});
    return out;
}

void placeRoad(Scene& level) {
    BezierCurveComponent* curve = BezierCurveComponent::CreateNewObjectStatic();
    BezierCurve& c = curve->getCurve();
    // A point is its position, its incoming handle and its outgoing handle. With handles at thirds
    // of the length (0, 4/3, 8/3, 4) the curve is straight and evenly paced; the outer handles
    // have no segment to shape and rest on their points.
    c.m_points.push_back(
        BezierCurve::Point(Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(FireLength / 3.f, 0.f, 0.f)));
    c.m_points.push_back(BezierCurve::Point(Vec3d(FireLength, 0.f, 0.f), Vec3d(2.f * FireLength / 3.f, 0.f, 0.f),
                                            Vec3d(FireLength, 0.f, 0.f)));
    actor(level, FireName, FireTemplatePath, Vec2d(FireX, FireY), {curve});
    for (const auto& box : {std::pair<const char*, const char*>{LightName, LightTemplatePath},
                            std::pair<const char*, const char*>{OutName, OutTemplatePath}}) {
        LinkComponent* toFire = LinkComponent::CreateNewObjectStatic();
        toFire->getChildren().push_back(ChildEntry(ObjectPath(FireName)));
        // The test compares pointers, not text, and holds because the pair carries a copy of
        // LightName itself.
        actor(level, box.first, box.second, Vec2d(box.first == LightName ? LightX : OutX, BoxY), {toFire});
    }

    CurveComponent* arch = CurveComponent::CreateNewObjectStatic();
    // k is a third of the half span, here 2/3. With that length and the parabola's own slope, a
    // cubic segment follows archY exactly, so the notes placed by archY sit at an even height over
    // the ribbon.
    const f32 h = StaffLength / 2.f, k = h / 3.f;
    // Each point's handles along the arch's slope there (in and out are
    // points of the actor's space).
    for (const f32 x : {0.f, h, StaffLength}) {
        // The derivative of archY: 0.4 at the start, 0 in the middle and -0.4 at the end.
        const f32 slope = 4.f * StaffRise * (1.f - 2.f * x / StaffLength) / StaffLength;
        const Vec3d at(x, archY(x), 0.f);
        arch->getNodes().push_back(
            CurveComponent::TrajectoryNode(at, at - Vec3d(k, k * slope, 0.f), at + Vec3d(k, k * slope, 0.f)));
    }
    actor(level, StaffName, StaffTemplatePath, Vec2d(StaffX, StaffY), {arch});
    for (u32 i = 0; i < 2; ++i) {
        const f32 x = NoteOffsets[i];
        Bor_MusicScoreSnapComponent* snap = Bor_MusicScoreSnapComponent::CreateNewObjectStatic();
        // The horizontal offset stands in for the length along the arch; the rise is so slight
        // that the whole arch measures about 4.11 instead of 4.
        snap->m_openDistance = x;
        snap->m_openValue = i;
        Actor* note =
            actor(level, NoteNames[i], NoteTemplatePath, Vec2d(StaffX + x, StaffY + archY(x) + 0.35f), {snap});
        note->setLocalInitialScale(Vec2d(0.4f, 0.4f));
        ActorBind* bind = ActorBind::CreateNewObjectStatic();
        bind->setParentPath(ObjectPath(StaffName));
        bind->m_type = ActorBind::Root;
        // The same place as the actor's position above, but relative to the staff: (1.2, 0.686)
        // for the first note, whose scene position is (6.2, 1.586). Change the 0.35 lift in both,
        // or the two disagree.
        bind->m_initialPosOffset = Vec3d(x, archY(x) + 0.35f, 0.f);
        bind->m_posOffset = bind->m_initialPosOffset;
        note->setParentBind(bind);
    }
    for (const auto& box : {std::pair<const char*, f32>{StaffOpenName, StaffOpenX},
                            std::pair<const char*, f32>{StaffCloseName, StaffCloseX}}) {
        LinkComponent* toStaff = LinkComponent::CreateNewObjectStatic();
        toStaff->getChildren().push_back(ChildEntry(ObjectPath(StaffName)));
        actor(level, box.first, StaffBoxTemplatePath, Vec2d(box.second, BoxY), {toStaff});
    }
    // A template added to files() for this road belongs in this list too.
    for (const char* t : {FireTemplatePath, LightTemplatePath, OutTemplatePath, StaffTemplatePath, StaffBoxTemplatePath,
                          NoteTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demofire
} // namespace ZOK
