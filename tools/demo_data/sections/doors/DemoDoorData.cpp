#include "tools/demo_data/sections/doors/DemoDoorData.h"

#include <cmath>
#include <cstdio>

#include "core/file/Path.h"
#include "core/math/AABB.h"
#include "core/math/MathConstants.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/FxDescriptor.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/collectibles/Bor_SkullCoinComponent.h"
#include "game/demo/DemoCage.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoEventRelay.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/doors/Bor_ChangePageComponent.h"
#include "game/doors/Bor_ChangePageWithAnimComponent.h"
#include "game/doors/Bor_ChangeRoomDoorComponent.h"
#include "game/doors/Bor_CheckpointComponent.h"
#include "game/doors/Bor_EnterDoorComponent.h"
#include "game/doors/Bor_ScaleTunnelComponent.h"
#include "game/events/Bor_PageEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/hud/Bor_PlayerCostumeComponent.h"
#include "game/hud/Bor_PlayerCostumeManagerComponent.h"
#include "game/hud/Bor_PlayerCostumePriceComponent.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoStillProp.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demodoors {

namespace {

Bor_ChangePageComponent_Template* pageDoor() {
    Bor_ChangePageComponent_Template* page = Bor_ChangePageComponent_Template::CreateNewObjectStatic();
    page->m_waitTime = PageDoorWaitTime;
    page->m_fade = 1;
    page->m_openingRadius = 3.f;
    page->m_openingTime = 0.5f;
    return page;
}

// The doors show as the lamp's quad.
TextureGraphicComponent_Template* doorQuad() {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::LampTexturePath);
    return t;
}

// A player entering a box tells the box's own actor.
TriggerComponent_Template* entryToSelf() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    EventTrigger* enter = new EventTrigger();
    enter->m_activated = 1;
    t->setOnEnterEvent(enter);
    return t;
}

// The page door's own trigger: a player entering its box asks the door for
// the crossing (the door reads where he stands in the box).
TriggerComponent_Template* pageDoorTrigger() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    Bor_EventChangePage* ask = new Bor_EventChangePage();
    ask->m_activated = 1;
    t->setOnEnterEvent(ask);
    return t;
}

// The source door's links: the destination door (the first linked page
// door), and the checkpoint there, tagged as the one to activate.
LinkComponent* sourceDoorLinks() {
    LinkComponent* links = LinkComponent::CreateNewObjectStatic();
    links->getChildren().push_back(ChildEntry(ObjectPath(DestinationDoorName)));
    ChildEntry checkpoint{ObjectPath(DestinationCheckpointName)};
    checkpoint.addTag(StringID(Bor_ChangePageComponent::CheckpointTag), String8());
    links->getChildren().push_back(checkpoint);
    return links;
}

// The cave doors' bones: a root, the post standing up and the base's two
// halves (the walker's bones by name and order: its bank's patches draw
// them), the bone up to the way in and the one out to the way out; each
// polyline's first point, named, at its bone's tip.
constexpr f32 CavePostLength = 0.8f;
constexpr u32 CaveBones = 6;
const Vec2d CaveBoxMin(-0.5f, 0.f);
const Vec2d CaveBoxMax(CaveOutAhead, CavePostLength);

std::vector<u8> caveSkeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 post = b.bone("body", root);
    const i32 left = b.bone("leg_l", root);
    const i32 right = b.bone("leg_r", root);
    const i32 in = b.bone("in", root);
    const i32 out = b.bone("out", root);
    b.rest(root).m_length = 0.001f;
    b.rest(post).m_angleLocal = MTH_PIBY2;
    b.rest(post).m_length = CavePostLength;
    b.rest(left).m_angleLocal = MTH_PI;
    b.rest(left).m_length = 0.5f;
    b.rest(right).m_angleLocal = 0.f;
    b.rest(right).m_length = 0.5f;
    b.rest(in).m_angleLocal = MTH_PIBY2;
    b.rest(in).m_length = CavePointUp;
    b.rest(out).m_angleLocal = std::atan2(CavePointUp, CaveOutAhead);
    b.rest(out).m_length = std::sqrt(CavePointUp * CavePointUp + CaveOutAhead * CaveOutAhead);
    const u32 inLine = b.polyline(CaveInPolyline);
    b.point(inLine, in, Vec2d(1.f, 0.f));
    b.namePoint(inLine, CaveInPoint, 0);
    const u32 outLine = b.polyline(CaveOutPolyline);
    b.point(outLine, out, Vec2d(1.f, 0.f));
    b.namePoint(outLine, CaveOutPoint, 0);
    return b.write();
}

// A cave door: its points from its track's polylines; the entry's trigger
// (a player in its box) sends him to its first linked door, the exit.
Bor_EnterDoorComponent_Template* caveDoor(bool entry) {
    Bor_EnterDoorComponent_Template* t = Bor_EnterDoorComponent_Template::CreateNewObjectStatic();
    t->m_enterPolyline = StringID(CaveInPoint);
    t->m_exitPolyline = StringID(CaveOutPoint);
    if (entry) {
        EventTrigger* enter = new EventTrigger();
        enter->m_activated = 1;
        t->setOnEnterEvent(enter);
    }
    return t;
}

LinkComponent* caveEntryLinks() {
    LinkComponent* links = LinkComponent::CreateNewObjectStatic();
    links->getChildren().push_back(ChildEntry(ObjectPath(CaveExitName)));
    return links;
}

// The shrink for every player once one of them enters the box (a global
// power-up): the scale doors let only shrink-enabled players through.
TriggerComponent_Template* shrinkGift() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToActivator = 1;
    Bor_EventPowerUp* shrink = new Bor_EventPowerUp();
    shrink->m_powerUp = Bor_PowerUpManager::ScaleDoor;
    shrink->m_enable = 1;
    t->setOnEnterEvent(shrink);
    return t;
}

DemoEventRelayComponent_Template* throughTheScaleDoor(f32 scale) {
    DemoEventRelayComponent_Template* t = DemoEventRelayComponent_Template::CreateNewObjectStatic();
    t->m_kind = DemoEventRelayComponent::Kind_ScaleDoor;
    t->m_doorScale = scale;
    return t;
}

// A tunnel as tall as the hero standing, down to half his size at its +x
// end.
Bor_ScaleTunnelComponent_Template* scaleTunnel() {
    Bor_ScaleTunnelComponent_Template* t = Bor_ScaleTunnelComponent_Template::CreateNewObjectStatic();
    t->m_box.setExtent(Vec2d(TunnelHalfLength, 1.f));
    t->m_scale = ShrunkScale;
    return t;
}

// A player entering the coin's box picks it up.
TriggerComponent_Template* coinPickup() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    Bor_EventRewardPickedUp* picked = new Bor_EventRewardPickedUp();
    t->setOnEnterEvent(picked);
    return t;
}

// The coin's band drawn with the lamp's texture; it breaks a short walk
// past its spot.
Bor_SkullCoinComponent_Template* skullCoin() {
    Bor_SkullCoinComponent_Template* t = Bor_SkullCoinComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::LampTexturePath);
    t->m_breakDistance = SkullCoinBreakDistance;
    t->m_gletCount = SkullCoinGlets;
    t->m_bandRadius = 0.25f;
    t->m_bandThinLength = 2.f;
    return t;
}

// The animated page door's bones: a root, the post standing up and the
// base's two halves (the walker's bones by name and order: its bank's
// patches draw them), and the bone out to where the crossing starts, the
// first point of the start polyline: ahead of the door and up, so that a
// hero walking in at speed (his path's step along his speed takes him up
// to 2 past where he stood) is not turned round on his way to it.
constexpr f32 AnimDoorPostLength = 0.8f;
constexpr f32 AnimDoorStartAhead = 2.f;
constexpr f32 AnimDoorStartUp = 0.4f;
constexpr u32 AnimDoorBones = 5;
const Vec2d AnimDoorBoxMin(-0.5f, 0.f);
const Vec2d AnimDoorBoxMax(0.5f, AnimDoorPostLength);

std::vector<u8> animDoorSkeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 post = b.bone("body", root);
    const i32 left = b.bone("leg_l", root);
    const i32 right = b.bone("leg_r", root);
    const i32 start = b.bone("start", root);
    b.rest(root).m_length = 0.001f;
    b.rest(post).m_angleLocal = MTH_PIBY2;
    b.rest(post).m_length = AnimDoorPostLength;
    b.rest(left).m_angleLocal = MTH_PI;
    b.rest(left).m_length = 0.5f;
    b.rest(right).m_angleLocal = 0.f;
    b.rest(right).m_length = 0.5f;
    b.rest(start).m_angleLocal = std::atan2(AnimDoorStartUp, AnimDoorStartAhead);
    b.rest(start).m_length = std::sqrt(AnimDoorStartUp * AnimDoorStartUp + AnimDoorStartAhead * AnimDoorStartAhead);
    const u32 polyline = b.polyline(AnimDoorStartPolyline);
    b.point(polyline, start, Vec2d(1.f, 0.f));
    b.namePoint(polyline, AnimDoorStartPoint, 0);
    return b.write();
}

// Its look: standing still, and its opening (the same still frames under
// another name) as the crossing starts.
AnimLightComponent_Template* animDoorLook() {
    AnimLightComponent_Template* t = demostillprop::look(AnimDoorTrackFile, Color(1.f, 0.8f, 0.3f, 1.f));
    SubAnim_Template open = t->m_subAnimSet.m_subAnims[0];
    open.m_name = StringID(AnimDoorOpenAnim);
    t->m_subAnimSet.m_subAnims.push_back(open);
    return t;
}

Bor_ChangePageWithAnimComponent_Template* animDoor() {
    Bor_ChangePageWithAnimComponent_Template* t = Bor_ChangePageWithAnimComponent_Template::CreateNewObjectStatic();
    t->m_playerAnim = StringID(AnimDoorPlayerAnim);
    t->m_doorAnim = StringID(AnimDoorOpenAnim);
    t->m_startPolyline = StringID(AnimDoorStartPoint);
    return t;
}

// The animated door's trigger effect: a burst of the lamp's sparks
// thrown up from the door, gone within 0.8 s.
constexpr const char* AnimDoorSparks = "door_sparks";

FxBankComponent_Template* animDoorSparks() {
    FxBankComponent_Template* t = FxBankComponent_Template::CreateNewObjectStatic();
    FxDescriptor_Template* d = new FxDescriptor_Template(StringID(AnimDoorSparks));
    d->m_texturePath = Path(demo::LampTexturePath);
    ParticleGeneratorParameters& p = d->m_generatorTemplate.m_params;
    p.setNumberPhase(2);
    p.m_phases[0].m_phaseTime = 0.3f;
    p.m_phases[0].m_colorA = p.m_phases[0].m_colorB = Color(1.f, 0.9f, 0.4f, 1.f);
    p.m_phases[0].m_sizeMin = Vec2d(0.2f, 0.2f);
    p.m_phases[0].m_sizeMax = Vec2d(0.3f, 0.3f);
    p.m_phases[1].m_phaseTime = 0.5f;
    p.m_phases[1].m_colorA = p.m_phases[1].m_colorB = Color(1.f, 0.9f, 0.4f, 0.f);
    p.m_phases[1].m_sizeMin = Vec2d(0.1f, 0.1f);
    p.m_phases[1].m_sizeMax = Vec2d(0.15f, 0.15f);
    p.m_maxParticles = 12;
    p.m_emitCount = 12;
    p.m_emitPeriod = 0.01f;
    p.m_emitShape = ParticleGeneratorParameters::EmitShape_Arc;
    p.m_emitAngleMin = Angle(0.4f);
    p.m_emitAngleMax = Angle(2.74f);
    p.m_spawnRadiusMin = 0.f;
    p.m_spawnRadiusMax = 0.2f;
    p.m_speed = 3.f;
    p.m_speedVariation = 0.5f;
    p.m_acceleration = Vec3d(0.f, -2.f, 0.f);
    p.m_boundingBox = AABB(Vec2d(-2.f, -0.5f), Vec2d(2.f, 2.5f));
    // In front of the ground and the hero.
    p.m_depthOffset = 0.1f;
    t->m_descriptors.push_back(d);
    return t;
}

// The page door's trigger effect by its name plays the sparks.
FXControllerComponent_Template* animDoorEffects() {
    FXControllerComponent_Template* t = FXControllerComponent_Template::CreateNewObjectStatic();
    FXControl c;
    c.m_name = StringID(Bor_ChangePageComponent::TriggerFx);
    c.m_fx = StringID(AnimDoorSparks);
    t->m_fxControls.push_back(c);
    return t;
}

LinkComponent* animDoorLinks() {
    LinkComponent* links = LinkComponent::CreateNewObjectStatic();
    links->getChildren().push_back(ChildEntry(ObjectPath(AnimDestinationName)));
    return links;
}

// The level's challenges weighed once a player enters the box.
DemoEventRelayComponent_Template* levelChallenges() {
    DemoEventRelayComponent_Template* t = DemoEventRelayComponent_Template::CreateNewObjectStatic();
    t->m_kind = DemoEventRelayComponent::Kind_LevelChallenges;
    return t;
}

// The costume room's prices, in the order of RoomCostumes.
Bor_PlayerCostumeManagerComponent_Template* costumePrices() {
    Bor_PlayerCostumeManagerComponent_Template* t = Bor_PlayerCostumeManagerComponent_Template::CreateNewObjectStatic();
    for (const RoomCostume& costume : RoomCostumes) {
        Bor_PlayerCostumeManagerComponent_Template::CostumeInfo info;
        info.m_id = StringID(costume.identity);
        info.m_price = costume.price;
        t->m_costumes.push_back(info);
    }
    return t;
}

// A costume: the lamp's quad in the costume's colour, standing on the
// ground; a player's character touching its box takes it.
std::vector<u8> costumeBytes(const RoomCostume& costume) {
    Bor_PlayerCostumeComponent_Template* t = Bor_PlayerCostumeComponent_Template::CreateNewObjectStatic();
    t->m_costumeId = StringID(costume.identity);
    t->m_shape = new PhysShapeBox(CostumeHalfSize);
    TextureGraphicComponent_Template* quad = doorQuad();
    quad->m_color = costume.tint;
    return demorecords::templateBytes({t, quad});
}

// The price sign: the walker's figure in yellow, drawn while a costume is
// still to earn (its price and the Brizzle icon's actor are its text).
std::vector<u8> priceSignBytes() {
    Bor_PlayerCostumePriceComponent_Template* t = Bor_PlayerCostumePriceComponent_Template::CreateNewObjectStatic();
    t->m_offset = Vec2d(0.f, PriceSignUp);
    t->m_textId = StringID("price");
    t->m_iconPath = Path(demo::StandingBrizzleTemplatePath);
    return demorecords::templateBytes({demowalker::animTemplate(Color(1.f, 0.9f, 0.3f, 1.f)),
                                       RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), t});
}

Actor* place(Scene& level, const char* name, const char* templatePath, const Vec3d& at) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(templatePath));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(at);
    level.registerPickable(actor);
    return actor;
}

} // namespace

std::vector<File> files() {
    using demorecords::templateBytes;
    std::vector<File> out;
    out.push_back({PageDoorTemplatePath, templateBytes({pageDoor()})});
    Bor_EnterDoorComponent_Template* enter = Bor_EnterDoorComponent_Template::CreateNewObjectStatic();
    enter->m_enterPolyline = StringID("door_in");
    enter->m_exitPolyline = StringID("door_out");
    out.push_back({EnterDoorTemplatePath, templateBytes({enter})});
    out.push_back(
        {RoomDoorTemplatePath, templateBytes({Bor_ChangeRoomDoorComponent_Template::CreateNewObjectStatic()})});
    return out;
}

std::vector<File> roadFiles() {
    using demorecords::templateBytes;
    std::vector<File> out;
    out.push_back({RoadDoorTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.5f, 1.f)), pageDoorTrigger(), pageDoor(),
                                                        LinkComponent_Template::CreateNewObjectStatic(), doorQuad()})});
    // The destination's box gives its crossing's points; no trigger: the
    // players it lets out do not go back.
    out.push_back(
        {RoadDestinationTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.5f, 1.f)), pageDoor(), doorQuad()})});
    out.push_back({AnimDoorTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.5f, 1.f)), pageDoorTrigger(), animDoor(),
                                                        LinkComponent_Template::CreateNewObjectStatic(), animDoorLook(),
                                                        RenderSimpleAnimComponent_Template::CreateNewObjectStatic(),
                                                        animDoorSparks(), animDoorEffects()})});
    out.push_back({AnimDoorSkeletonPath, animDoorSkeletonBytes()});
    out.push_back(
        {AnimDoorTrackPath, demostillprop::trackBytes(AnimDoorBones, AnimDoorSkeletonPath, {AnimDoorStartPolyline},
                                                      AnimDoorBoxMin, AnimDoorBoxMax)});
    // The cave's doors drawn blue; the exit has no box: nobody walks back.
    const Color caveTint(0.4f, 0.6f, 1.f, 1.f);
    out.push_back(
        {CaveEntryTemplatePath,
         templateBytes({demoPlayerBox(Vec2d(0.5f, 1.f)), caveDoor(true),
                        LinkComponent_Template::CreateNewObjectStatic(), demostillprop::look(CaveTrackFile, caveTint),
                        RenderSimpleAnimComponent_Template::CreateNewObjectStatic()})});
    out.push_back({CaveExitTemplatePath, templateBytes({caveDoor(false), demostillprop::look(CaveTrackFile, caveTint),
                                                        RenderSimpleAnimComponent_Template::CreateNewObjectStatic()})});
    out.push_back({CaveSkeletonPath, caveSkeletonBytes()});
    out.push_back(
        {CaveTrackPath, demostillprop::trackBytes(CaveBones, CaveSkeletonPath, {CaveInPolyline, CaveOutPolyline},
                                                  CaveBoxMin, CaveBoxMax)});
    out.push_back({ShrinkGiftTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.5f, 1.f)), shrinkGift()})});
    out.push_back({ShrinkDoorTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.5f, 1.f)), entryToSelf(),
                                                          throughTheScaleDoor(ShrunkScale), doorQuad()})});
    out.push_back({GrowDoorTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.5f, 1.f)), entryToSelf(),
                                                        throughTheScaleDoor(1.f), doorQuad()})});
    out.push_back({TunnelTemplatePath, templateBytes({scaleTunnel(), doorQuad()})});
    out.push_back({SkullCoinTemplatePath,
                   templateBytes({demoPlayerBox(Vec2d(0.5f, 1.f)), coinPickup(), skullCoin(), doorQuad()})});
    // The room's door: a narrow area at the door that the hero, put there
    // by the room change, touches at once, so that he must step out of it
    // and back in before it takes him back to the map.
    Bor_ChangeRoomDoorComponent_Template* room = Bor_ChangeRoomDoorComponent_Template::CreateNewObjectStatic();
    room->m_shape = new PhysShapeBox(Vec2d(RoomDoorAreaHalfWidth, 1.f));
    out.push_back({RoadRoomDoorTemplatePath, templateBytes({room, doorQuad()})});
    out.push_back({ChallengeBoxTemplatePath,
                   templateBytes({demoPlayerBox(Vec2d(0.25f, 1.f)), entryToSelf(), levelChallenges()})});
    out.push_back({CostumeManagerTemplatePath, templateBytes({costumePrices()})});
    for (const RoomCostume& costume : RoomCostumes)
        out.push_back({costume.templatePath, costumeBytes(costume)});
    out.push_back({PriceSignTemplatePath, priceSignBytes()});
    return out;
}

void addDependencies(AnimationDependenciesMap& map) {
    demostillprop::addDependencies(map, AnimDoorTrackPath, AnimDoorSkeletonFile, AnimDoorBoxMin, AnimDoorBoxMax);
    demostillprop::addDependencies(map, CaveTrackPath, CaveSkeletonFile, CaveBoxMin, CaveBoxMax);
}

void placeRoad(Scene& level) {
    // A step right of the hero's start, before the zone.
    place(level, SourceDoorName, RoadDoorTemplatePath, Vec3d(SourceDoorX, -0.5f, 0.f))->addComponent(sourceDoorLinks());
    // The second page, high above the first: its ground, the door the
    // players come out of, and the checkpoint where they walk to (2 units
    // to the door's right).
    Frise* ground = Frise::CreateNewObjectStatic();
    ground->setUserFriendly(String8("page_b_ground"));
    ground->setFriseConfig(Path(demo::GroundFriezeConfigPath));
    ground->setLocalInitialPos(Vec3d(0.f, PageGroundY, 0.f));
    ground->getPointsList().addPoint(Vec2d(PageGroundStartX, 0.f));
    ground->getPointsList().addPoint(Vec2d(PageGroundEndX, 0.f));
    level.registerPickable(ground);
    // The destination faces right (flipped): the players come out 5.5 to its
    // right and walk on to 6.5, where its checkpoint stands.
    place(level, DestinationDoorName, RoadDestinationTemplatePath, Vec3d(DestinationDoorX, PageGroundY + 0.5f, 0.f))
        ->setStartFlipped(1);
    Actor* checkpoint = place(level, DestinationCheckpointName, demo::CheckpointTemplatePath,
                              Vec3d(DestinationDoorX + 6.5f, PageGroundY + 0.5f, 0.f));
    Bor_CheckpointComponent* c = Bor_CheckpointComponent::CreateNewObjectStatic();
    c->setIndex(DestinationCheckpointIndex);
    checkpoint->addComponent(c);
    // Past the checkpoint the animated page door, standing on the ground,
    // and its destination facing right, back between the first door and
    // the checkpoint.
    place(level, AnimDoorName, AnimDoorTemplatePath, Vec3d(AnimDoorX, PageGroundY, 0.f))->addComponent(animDoorLinks());
    place(level, AnimDestinationName, RoadDestinationTemplatePath, Vec3d(AnimDestinationX, PageGroundY + 0.5f, 0.f))
        ->setStartFlipped(1);
    // The cave on the second page, right of the checkpoint, its doors on
    // the ground (the entry's box reaches a unit over it).
    place(level, CaveEntryName, CaveEntryTemplatePath, Vec3d(CaveEntryX, PageGroundY, 0.f))
        ->addComponent(caveEntryLinks());
    place(level, CaveExitName, CaveExitTemplatePath, Vec3d(CaveExitX, PageGroundY, 0.f));
    // Past it, the shrink's box, then the scale doors.
    place(level, "shrink_gift", ShrinkGiftTemplatePath, Vec3d(ShrinkGiftX, PageGroundY + 0.5f, 0.f));
    place(level, ShrinkDoorName, ShrinkDoorTemplatePath, Vec3d(ShrinkDoorX, PageGroundY + 0.5f, 0.f));
    place(level, GrowDoorName, GrowDoorTemplatePath, Vec3d(GrowDoorX, PageGroundY + 0.5f, 0.f));
    // Then the tunnels: walking right, the first shrinks, the second (its
    // ratio mirrored) grows back.
    place(level, NarrowTunnelName, TunnelTemplatePath, Vec3d(NarrowTunnelX, PageGroundY + 1.f, 0.f));
    place(level, WideTunnelName, TunnelTemplatePath, Vec3d(WideTunnelX, PageGroundY + 1.f, 0.f))->setStartFlipped(1);
    place(level, SkullCoinName, SkullCoinTemplatePath, Vec3d(SkullCoinX, PageGroundY + 0.5f, 0.f));
    // The second page's Glets, the challenges' box before the coin and the
    // level's medal above it.
    char name[32];
    for (u32 i = 0; i < PageGletCount; ++i) {
        std::snprintf(name, sizeof(name), "glet_page_%02u", i + 1);
        place(level, name, demo::GletTemplatePath, Vec3d(PageGletX[i], PageGletY, demo::GletZ));
    }
    place(level, ChallengeBoxName, ChallengeBoxTemplatePath, Vec3d(ChallengeBoxX, PageGroundY + 0.5f, 0.f));
    place(level, demo::MedalName, demo::MedalTemplatePath, Vec3d(ChallengeBoxX, PageGroundY + 3.f, demo::GletZ))
        ->addComponent(AnimLightComponent::CreateNewObjectStatic());
    for (const char* t : {ChallengeBoxTemplatePath, demo::MedalTemplatePath, demo::GletTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

void placeRoom(Scene& map) {
    // In front of the map's ground, at the players' own depth.
    Frise* ground = Frise::CreateNewObjectStatic();
    ground->setUserFriendly(String8("room_ground"));
    ground->setFriseConfig(Path(demo::GroundFriezeConfigPath));
    ground->setLocalInitialPos(Vec3d(RoomDoorX, RoomGroundY, 0.f));
    ground->getPointsList().addPoint(Vec2d(-RoomHalfWidth, 0.f));
    ground->getPointsList().addPoint(Vec2d(RoomHalfWidth, 0.f));
    map.registerPickable(ground);
    place(map, RoomDoorName, RoadRoomDoorTemplatePath, Vec3d(RoomDoorX, RoomGroundY + 0.5f, 0.f));
    place(map, CostumeManagerName, CostumeManagerTemplatePath, Vec3d(RoomDoorX, RoomGroundY + 0.5f, 0.f));
    for (const RoomCostume& costume : RoomCostumes)
        place(map, costume.name, costume.templatePath, Vec3d(costume.x, RoomGroundY + 0.5f, 0.f));
    place(map, PriceSignName, PriceSignTemplatePath, Vec3d(RoomDoorX, RoomGroundY + 0.5f + PriceSignUp, 0.f));
}

std::vector<const char*> roomDependencyPaths() {
    std::vector<const char*> paths = {RoadRoomDoorTemplatePath, CostumeManagerTemplatePath, PriceSignTemplatePath};
    for (const RoomCostume& costume : RoomCostumes)
        paths.push_back(costume.templatePath);
    return paths;
}

} // namespace demodoors
} // namespace ZOK
