// Fuzzes the scene reader: the input is a cooked scene file, read into a
// new scene through the binary serializer with the engine object factory
// (friezes, actors with their components, sub-scene actors with embedded
// scenes), the persistent-data pass, as the scene file reader does.
//
// A scene that reads is written, read back into another scene (whole,
// without failure) and written again: both writes must be the same bytes.
// Deleting the scene frees everything it read.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/actors/ComponentShell.h"
#include "fuzz/SceneFuzzSupport.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "game/bosses/Bor_BossMorayAIComponent.h"
#include "game/bosses/Bor_BossShells.h"
#include "game/bosses/Bor_HunterBossNodeComponent.h"
#include "game/bosses/Bor_ShooterPirateShipAIComponent.h"
#include "game/doors/Bor_ChangeRoomDoorComponent.h"
#include "game/doors/Bor_CheckpointComponent.h"
#include "game/doors/Bor_ChildLaunchComponent.h"
#include "game/doors/Bor_GeyserComponent.h"
#include "game/enemies/Bor_PokkaAIComponent.h"
#include "game/friends/Bor_FizboAIComponent.h"
#include "game/friends/Bor_TalkingHatAIComponent.h"
#include "game/hazards/Bor_BrizzleSpawnerComponent.h"
#include "game/hazards/Bor_BulletLauncherComponent.h"
#include "game/hazards/Bor_StringWaveGeneratorComponent.h"
#include "game/platforms/Bor_BezierTreeAIComponent.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "game/platforms/Bor_SwingRopeComponent.h"
#include "game/procedural/Bor_BreakableStackElementAIComponent.h"
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"
#include "game/procedural/Bor_CreditsManagerAIComponent.h"
#include "game/procedural/Bor_FluidFallAIComponent.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"
#include "game/procedural/Bor_MusicScoreAIComponent.h"
#include "game/procedural/Bor_MusicScoreSnapComponent.h"
#include "game/registration/Bor_Registration.h"
#include "game/shooter/Bor_ShooterCamera.h"
#include "gameplay/links/LinkComponent.h"
#include "tools/demo_data/sections/objects/DemoStringWaves.h"

using namespace ZOK;
using namespace zokfuzz;

namespace {

// The game's components, as the program enters them: the built ones (the
// shooter's cameras have instance records of their own) and the shells of
// the kinds not built yet.
// A component known by class whose data is not read: every game kind is
// built, so the fuzzer brings its own.
ZOK_COMPONENT_SHELL(FuzzSceneShellComponent, ActorComponent)

void registerGameComponents() {
    static bool done = false;
    if (done)
        return;
    done = true;
    ObjectFactory& components = ActorsManager::instance()->getComponentsFactory();
    registerActorComponentsFactory(components);
    components.RegisterObject<FuzzSceneShellComponent>();
    // The links the program's gameplay registers (the demo's string section
    // places its fader and trigger with theirs).
    if (!components.IsRegistered(LinkComponent::GetClassCRCStatic()))
        components.RegisterObject<LinkComponent>();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setUpSceneServices();
    registerGameComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    Scene* scene = Scene::CreateNewObjectStatic();
    if (readRecord(*scene, data, size))
        check(roundTrips<Scene>(writeRecord(*scene), "a written scene read back writes the same bytes", true),
              "a written scene reads back whole");
    delete scene;
    return 0;
}

namespace {

// Object ids count up through the run: each seed starts the count again, so
// that a seed added before others leaves their bytes as they were.
void restartObjectIds() {
    delete ObjectIdServer::instance();
    ObjectIdServer* objectIds = new ObjectIdServer();
    objectIds->setTimeFunction(&fixedTime);
}

} // namespace

int ZokFuzzWriteSeeds(const char* dir) {
    setUpSceneServices();
    registerGameComponents();
    restartObjectIds();
    int failures = 0;
    // depth and holders: how deep the seed's sub-scenes go and how many
    // sub-scene actors its top scene holds, checked on what reads back.
    auto put = [&](const char* name, Scene* scene, u32 depth = 0, u32 holders = 0) {
        const std::vector<u8> bytes = writeRecord(*scene);
        if (!roundTrips<Scene>(bytes, "seed")) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        Scene* back = Scene::CreateNewObjectStatic();
        if (readRecord(*back, bytes.data(), bytes.size(), true) &&
            (subSceneDepth(back) != depth || subSceneActorCount(back) != holders)) {
            std::fprintf(stderr, "seed %s holds sub-scenes %u deep in %u actors, not %u in %u\n", name,
                         subSceneDepth(back), subSceneActorCount(back), depth, holders);
            ++failures;
        }
        delete back;
        if (!writeSeed(dir, name, bytes))
            ++failures;
        destroyWritten(scene);
        restartObjectIds();
    };

    put("empty", Scene::CreateNewObjectStatic());
    {
        Scene* s = Scene::CreateNewObjectStatic();
        addTo(*s, makeFrieze());
        addTo(*s, makeActor("actors/enemy/spider.act", 1));
        addTo(*s, makeActor("actors/props/crate.act", 2));
        put("content", s);
    }
    {
        // A frieze without points between two actors: the reads after it
        // depend on the frieze's record taking exactly what was written.
        Scene* s = Scene::CreateNewObjectStatic();
        addTo(*s, makeActor("actors/a.act", 5));
        addTo(*s, Frise::CreateNewObjectStatic());
        addTo(*s, makeActor("actors/b.act", 6));
        put("frieze_without_points", s);
    }
    {
        // Two friezes that touch end to start, with the junction record the
        // world keeps for them.
        Scene* s = Scene::CreateNewObjectStatic();
        Frise* left = makeFrieze();
        left->getPointsList().clear();
        left->getPointsList().addPoint(Vec2d(-20.f, 0.f));
        left->getPointsList().addPoint(Vec2d(0.f, 0.f));
        Frise* right = makeFrieze();
        right->getPointsList().clear();
        right->getPointsList().addPoint(Vec2d(0.f, 0.f));
        right->getPointsList().addPoint(Vec2d(20.f, 0.f));
        addTo(*s, left);
        addTo(*s, right);
        FriezeConnectionResult junction;
        junction.m_pos = Vec2d(0.f, 0.f);
        junction.m_path1.fromString("ground_left");
        junction.m_id1 = 0;
        junction.m_path2.fromString("ground_right");
        junction.m_id2 = 0;
        s->getFriezeConnections().push_back(junction);
        put("friezes_touching", s);
    }
    {
        // A looped frieze: its last point repeats the first.
        Scene* s = Scene::CreateNewObjectStatic();
        Frise* looped = makeFrieze();
        looped->getPointsList().setLoop(1);
        looped->getPointsList().checkLoop();
        addTo(*s, looped);
        put("frieze_looped", s);
    }
    {
        // Friezes with the per-instance settings of the zone, pipe and atlas
        // builds: corner modes 5 and 2, pipe mode 3, an atlas index.
        Scene* s = Scene::CreateNewObjectStatic();
        Frise* arch = makeFrieze();
        arch->setCornerMode(5);
        arch->getPointsList().setLoop(1);
        addTo(*s, arch);
        Frise* pipe = makeFrieze();
        pipe->setCornerMode(2);
        pipe->setPipeMode(3);
        pipe->setAtlasIndex(7);
        addTo(*s, pipe);
        put("friezes_corner_pipe_atlas", s);
    }
    {
        // Points of the old format only: the record with an empty first
        // point group ahead of its points, which then stand in the second
        // (the group a reader takes while the list is empty). Our writer
        // puts points in the first group, so the record is written with the
        // points and again without them; the first byte that differs ends
        // the first group's count, where the empty count goes in.
        Scene* s = Scene::CreateNewObjectStatic();
        Frise* old = makeFrieze();
        old->getPointsList().clear();
        old->getPointsList().addPoint(Vec2d(3.f, 1.f));
        old->getPointsList().addPoint(Vec2d(7.f, 1.f));
        old->getPointsList().addPoint(Vec2d(7.f, 3.f));
        addTo(*s, old);
        const std::vector<u8> withPoints = writeRecord(*s);
        const u32 pointCount = old->getPointsList().getPosCount();
        old->getPointsList().clear();
        const std::vector<u8> without = writeRecord(*s);
        size_t differ = 0;
        while (differ < withPoints.size() && differ < without.size() && withPoints[differ] == without[differ])
            ++differ;
        std::vector<u8> legacy = withPoints;
        const bool found = differ >= 3 && differ < withPoints.size() && withPoints[differ] == pointCount;
        if (found)
            legacy.insert(legacy.begin() + long(differ - 3), 4, u8(0));
        Scene* back = Scene::CreateNewObjectStatic();
        const bool reads = found && readRecord(*back, legacy.data(), legacy.size(), true, true);
        const Frise* read =
            reads && back->getFriezes().size() == 1 ? DynamicCast<Frise>(back->getFriezes()[0]) : nullptr;
        // Old points were in world space: the first becomes the origin.
        if (!read || read->getPointsList().getPosCount() != pointCount ||
            read->getPointsList().getPosAt(0) != Vec2d() || read->getPointsList().getPosAt(1) != Vec2d(7.f, 1.f) ||
            read->getLocalInitialPos().x != 3.f || read->getLocalInitialPos().y != 1.f) {
            std::fprintf(stderr, "seed frieze_legacy_points does not read back as old points\n");
            ++failures;
        } else if (!writeSeed(dir, "frieze_legacy_points", legacy)) {
            ++failures;
        }
        delete back;
        destroyWritten(s);
        restartObjectIds();
    }
    {
        Scene* s = Scene::CreateNewObjectStatic();
        addTo(*s, makeActor("actors/hero.act", 4));
        addTo(*s, makeEmbeddedSubScene("levels/sub/room.isc"));
        addTo(*s, makeExternalSubScene("levels/sub/other.isc"));
        put("subscenes", s, 1, 2);
    }
    {
        // Sub-scenes three levels deep, the innermost beside an external one.
        Scene* s = Scene::CreateNewObjectStatic();
        SubSceneActor* outer = makeEmbeddedSubScene("levels/outer.isc");
        SubSceneActor* middle = makeEmbeddedSubScene("levels/middle.isc");
        addTo(*middle->getSubScene(), makeEmbeddedSubScene("levels/inner.isc"));
        addTo(*middle->getSubScene(), makeExternalSubScene("levels/side.isc"));
        addTo(*outer->getSubScene(), middle);
        addTo(*s, outer);
        put("nested", s, 3, 1);
    }
    {
        // Colour records, default and set, beside an empty component.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* plain = makeActor("actors/colour_default.act", 7);
        plain->addComponent(colorComputerComponent::CreateNewObjectStatic());
        plain->addComponent(DummyComponent::CreateNewObjectStatic());
        addTo(*s, plain);
        Actor* set = makeActor("actors/colour_set.act", 8);
        colorComputerComponent* c = colorComputerComponent::CreateNewObjectStatic();
        c->m_firstValue = 0.5f;
        c->m_secondValue = 30.f;
        c->m_firstColor = Color(0.25f, 0.5f, 0.75f, 1.f);
        c->m_secondColor = Color(0.f, 0.f, 0.f, 0.5f);
        c->m_mode = 2;
        set->addComponent(c);
        addTo(*s, set);
        put("colour_components", s);
    }
    {
        // A fixed camera and two camera modifier zones: one with the default
        // instance records, one with its own CamModifier and override mask.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* camera = makeActor("actors/camera.act", 9);
        camera->addComponent(FixedCameraComponent::CreateNewObjectStatic());
        addTo(*s, camera);
        Actor* plainZone = makeActor("actors/zone.act", 10);
        plainZone->addComponent(CameraModifierComponent::CreateNewObjectStatic());
        addTo(*s, plainZone);
        Actor* setZone = makeActor("actors/zone_set.act", 11);
        CameraModifierComponent* z = CameraModifierComponent::CreateNewObjectStatic();
        CamModifier& m = z->getCamModifier();
        m.m_priority = 3;
        m.m_constraintTopIsActive = 0;
        m.m_constraintExtendedLeft.m_offset = 4.f;
        m.m_constraintExtendedRight.m_timeToWait = 2.5f;
        m.m_borderBlendingEntry = 2.f;
        m.m_zoneNeutral = Vec2d(0.5f, -1.f);
        z->getCamModifierOverride().m_constraintMatchView = 0;
        setZone->addComponent(z);
        addTo(*s, setZone);
        put("camera_components", s);
    }
    {
        // The drawing components' instance records: defaults, and a fog
        // colour, colour factor, render-target flag and extra animation of
        // their own (the fog leads with its legacy record in the file).
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* plain = makeActor("actors/graphic.act", 12);
        plain->addComponent(GraphicComponent::CreateNewObjectStatic());
        plain->addComponent(AnimLightComponent::CreateNewObjectStatic());
        addTo(*s, plain);
        Actor* set = makeActor("actors/graphic_set.act", 13);
        GraphicComponent* g = GraphicComponent::CreateNewObjectStatic();
        g->setColorFactor(Color(0.5f, 0.25f, 1.f, 1.f));
        g->setColorFog(Color(0.2f, 0.4f, 0.6f, 0.5f));
        g->setRenderInTarget(1);
        g->setDisableLight(0);
        set->addComponent(g);
        AnimLightComponent* a = AnimLightComponent::CreateNewObjectStatic();
        a->setColorFog(Color(1.f, 0.f, 0.f, 1.f));
        set->addComponent(a);
        addTo(*s, set);
        put("graphic_components", s);
    }
    {
        // A shape component (no instance fields) and triggers: the defaults,
        // and one replaying after a checkpoint load.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* shape = makeActor("actors/shape.act", 14);
        shape->addComponent(ShapeComponent::CreateNewObjectStatic());
        addTo(*s, shape);
        Actor* plain = makeActor("actors/trigger.act", 15);
        plain->addComponent(TriggerComponent::CreateNewObjectStatic());
        addTo(*s, plain);
        Actor* replay = makeActor("actors/trigger_replay.act", 16);
        TriggerComponent* t = TriggerComponent::CreateNewObjectStatic();
        t->setReplayOnCheckpoint(1);
        replay->addComponent(t);
        addTo(*s, replay);
        put("trigger_components", s);
    }
    {
        // Checkpoints: the defaults, and one with an index and the second
        // placed value set.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* plain = makeActor("actors/checkpoint.act", 17);
        plain->addComponent(CheckpointComponent::CreateNewObjectStatic());
        addTo(*s, plain);
        Actor* set = makeActor("actors/checkpoint_set.act", 18);
        CheckpointComponent* c = CheckpointComponent::CreateNewObjectStatic();
        c->setIndex(3);
        c->setPlacedValue(-1);
        set->addComponent(c);
        addTo(*s, set);
        put("checkpoint_components", s);
    }
    {
        // A timed spawner's instance clock (inline) and a modifier's (a
        // nested object).
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* spawner = makeActor("actors/spawner.act", 17);
        TimedSpawnerComponent* ts = TimedSpawnerComponent::CreateNewObjectStatic();
        ts->getInstanceData().m_delay = 1.f;
        ts->getInstanceData().m_perBurst = 3;
        ts->getInstanceData().m_bursts = 2;
        ts->getInstanceData().m_burstDelay = 3.f;
        spawner->addComponent(ts);
        addTo(*s, spawner);
        Actor* modifier = makeActor("actors/spawner_modifier.act", 18);
        TimedSpawnerModifierComponent* tm = TimedSpawnerModifierComponent::CreateNewObjectStatic();
        tm->getInstanceData().m_interval = 0.25f;
        modifier->addComponent(tm);
        addTo(*s, modifier);
        put("timed_spawner_components", s);
    }
    {
        // Self-drawn soft platforms: the default instance record (the
        // graphic fields, then the end offset and the three switches) and
        // a rope with its own end, no start cap and settling asked.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* bridge = makeActor("actors/bridge.act", 19);
        bridge->addComponent(ProceduralSoftPlatformComponent::CreateNewObjectStatic());
        addTo(*s, bridge);
        Actor* rope = makeActor("actors/rope_spacing_0.act", 20);
        ProceduralSoftPlatformComponent* r = ProceduralSoftPlatformComponent::CreateNewObjectStatic();
        r->m_endOffset = Vec3d(0.f, -6.f, 0.5f);
        r->m_drawStartCap = 0;
        r->m_presimulate = 1;
        rope->addComponent(r);
        addTo(*s, rope);
        put("soft_platform_components", s);
    }
    {
        // The texture components' instance records: a world quad with its
        // own texture, a screen picture with its anchor, sizes and texture.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* a = makeActor("actors/props/lamp.act", 3);
        TextureGraphicComponent* quad = TextureGraphicComponent::CreateNewObjectStatic();
        quad->m_texture = Path("world/lamp.tga");
        a->addComponent(quad);
        TextureGraphicComponent2D* picture = TextureGraphicComponent2D::CreateNewObjectStatic();
        picture->m_anchor = 2;
        picture->m_relativeWidth = 10.f;
        picture->m_relativeHeight = 5.f;
        picture->m_texture = Path("ui/panel.tga");
        picture->m_size = Vec2d(128.f, 72.f);
        a->addComponent(picture);
        addTo(*s, a);
        put("texture_components", s);
    }
    {
        // The shooter camera's instance record without and with a saved
        // modifier, and a shooter zone's two groups (the default ones and
        // a transition of its own, of a type outside the six).
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* plain = makeActor("actors/shooter_camera.act", 19);
        plain->addComponent(Bor_ShooterCameraComponent::CreateNewObjectStatic());
        addTo(*s, plain);
        Actor* saved = makeActor("actors/shooter_camera_saved.act", 20);
        Bor_ShooterCameraComponent* camera = Bor_ShooterCameraComponent::CreateNewObjectStatic();
        std::vector<u8> record;
        testsupport::putBE32(record, 1);
        for (f32 v : {4.f, 0.5f, 18.f})
            testsupport::putBEF32(record, v);
        check(!testsupport::readRecord(*camera, record).failed, "a saved shooter modifier reads");
        saved->addComponent(camera);
        addTo(*s, saved);
        Actor* zone = makeActor("actors/shooter_zone.act", 21);
        zone->addComponent(Bor_ShooterCameraModifierComponent::CreateNewObjectStatic());
        Bor_ShooterCameraModifierComponent* set = Bor_ShooterCameraModifierComponent::CreateNewObjectStatic();
        set->m_modifier.m_speed = Vec2d(0.f, -2.f);
        set->m_modifier.m_depth = 0.f;
        set->m_transition.m_type = ShooterCameraModifier_Transition::Type_InOut;
        set->m_transition.m_duration = 0.f;
        set->m_transition.m_offset = Vec2d(3.f, 1.f);
        set->m_transition.m_notifyDelay = -1.f;
        zone->addComponent(set);
        addTo(*s, zone);
        put("shooter_camera_components", s);
    }
    {
        // The room door's two placed fields (register 0, active 1) and a
        // game checkpoint holding spawn points (kept for checkpoint data).
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* door = makeActor("actors/room_door.act", 22);
        Bor_ChangeRoomDoorComponent* room = Bor_ChangeRoomDoorComponent::CreateNewObjectStatic();
        room->setRegisterAsRoomDoor(0);
        door->addComponent(room);
        addTo(*s, door);
        Actor* checkpoint = makeActor("actors/checkpoint.act", 23);
        Bor_CheckpointComponent* game = Bor_CheckpointComponent::CreateNewObjectStatic();
        game->getSpawnPoints().push_back(Vec2d(1.f, 2.f));
        game->getSpawnPoints().push_back(Vec2d(3.f, 2.f));
        checkpoint->addComponent(game);
        addTo(*s, checkpoint);
        put("room_door_and_checkpoint", s);
    }
    {
        // A virtual link's channel override and the controllers' link
        // records (children with a tag).
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* a = makeActor("actors/controller.act", 19);
        VirtualLinkComponent* v = VirtualLinkComponent::CreateNewObjectStatic();
        v->setChannelOverride(StringID("door"));
        a->addComponent(v);
        ObjectControllerComponent* objects = ObjectControllerComponent::CreateNewObjectStatic();
        objects->getChildren().push_back(ChildEntry(ObjectPath("platform")));
        objects->getChildren().back().addTag(StringID("delay"), String8("0.5"));
        a->addComponent(objects);
        FriezeControllerComponent* friezes = FriezeControllerComponent::CreateNewObjectStatic();
        friezes->getChildren().push_back(ChildEntry(ObjectPath("ground")));
        a->addComponent(friezes);
        addTo(*s, a);
        put("virtual_link_and_controllers", s);
    }
    {
        // A title: a text box (no placed fields) and a simple text with its
        // defaults, then one with a text, a line, a size, colours and no
        // centring.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* plain = makeActor("actors/ui/title.act", 3);
        plain->addComponent(UITextBox::CreateNewObjectStatic());
        plain->addComponent(SimpleTextComponent::CreateNewObjectStatic());
        addTo(*s, plain);
        Actor* set = makeActor("actors/ui/title_set.act", 4);
        set->addComponent(UITextBox::CreateNewObjectStatic());
        SimpleTextComponent* text = SimpleTextComponent::CreateNewObjectStatic();
        text->m_text = String("Hello [var:name]");
        text->m_lineId = LocalisationId(12);
        text->m_width = 0.f;
        text->m_height = 40.f;
        text->m_textSize = 18.f;
        text->m_textColor = Color(1.f, 0.5f, 0.f, 1.f);
        text->m_backgroundColor = Color(0.f, 0.f, 0.f, 0.5f);
        text->m_centered = 0;
        set->addComponent(text);
        addTo(*s, set);
        put("simple_text_components", s);
    }
    {
        // The tutorial prompt's placed position: the default and its own.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* plain = makeActor("actors/ui/tutorial.act", 3);
        plain->addComponent(TutorialTextComponent::CreateNewObjectStatic());
        addTo(*s, plain);
        Actor* set = makeActor("actors/ui/tutorial_set.act", 4);
        TutorialTextComponent* tutorial = TutorialTextComponent::CreateNewObjectStatic();
        tutorial->m_relativePos = Vec2d(0.2f, 0.85f);
        set->addComponent(tutorial);
        addTo(*s, set);
        put("tutorial_text_components", s);
    }
    {
        // A menu page's placed word and offset from the camera.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* page = makeActor("actors/ui/page.act", 3);
        UIMenuPageComponent* c = UIMenuPageComponent::CreateNewObjectStatic();
        c->m_userWord = 2;
        c->m_offset = Vec3d(0.f, 1.f, 5.f);
        page->addComponent(c);
        addTo(*s, page);
        put("menu_page_component", s);
    }
    {
        // The instance records of the effect controller and the animation
        // components (a scene pass carries the rest cursor and the toggle's
        // start state; the checkpoint fields stay out).
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* a = makeActor("actors/lever.act", 23);
        a->addComponent(FXControllerComponent::CreateNewObjectStatic());
        a->addComponent(PlayAnimOnEventReceiveComponent::CreateNewObjectStatic());
        EventReceivePlayAnimComponent* push = EventReceivePlayAnimComponent::CreateNewObjectStatic();
        push->setRestCursor(0.5f);
        a->addComponent(push);
        ToggleAnimOnEventComponent* toggle = ToggleAnimOnEventComponent::CreateNewObjectStatic();
        toggle->setStartOpen(0);
        a->addComponent(toggle);
        addTo(*s, a);
        put("fx_controller_and_anim_instances", s);
    }
    {
        // UI components, a button and an item text: defaults, then placed
        // names, positions, a line id and the button's neighbour fields.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* plain = makeActor("actors/ui/entry.act", 3);
        plain->addComponent(UIComponent::CreateNewObjectStatic());
        plain->addComponent(UIButtonComponent::CreateNewObjectStatic());
        plain->addComponent(UIMenuItemText::CreateNewObjectStatic());
        addTo(*s, plain);
        Actor* set = makeActor("actors/ui/entry_set.act", 4);
        UIComponent* ui = UIComponent::CreateNewObjectStatic();
        ui->setRelativePos(Vec2d(0.5f, 0.25f));
        ui->setFriendly(String8("play"));
        ui->setID(StringID("play"));
        ui->m_menuName = String8("main");
        ui->m_actionName = String8("options");
        ui->m_textGroup = String8("menu");
        ui->setDefaultItem(1);
        ui->m_setting = 3;
        set->addComponent(ui);
        UIButtonComponent* button = UIButtonComponent::CreateNewObjectStatic();
        button->setFriendly(String8("ok"));
        button->setTextId(LocalisationId(7));
        button->m_neighbourOffset1 = 0.1f;
        button->m_neighbourOffset2 = -0.1f;
        button->m_shrinkWithNeighbours = 1;
        set->addComponent(button);
        UIMenuItemText* item = UIMenuItemText::CreateNewObjectStatic();
        item->setFriendly(String8("resume"));
        item->setTextId(LocalisationId(9));
        set->addComponent(item);
        addTo(*s, set);
        put("ui_component_records", s);
    }
    {
        // A light with its placed defaults and one with flags and a colour of
        // its own; a to-do note with its defaults and one with a text.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* lamp = makeActor("actors/lamp.act", 3);
        lamp->addComponent(LightComponent::CreateNewObjectStatic());
        addTo(*s, lamp);
        Actor* placed = makeActor("actors/lamp_set.act", 4);
        LightComponent* light = LightComponent::CreateNewObjectStatic();
        light->m_lightFriezes = 0;
        light->m_useBoxDistance = 0;
        light->m_colorOverride[0] = 255.f;
        light->m_colorOverride[3] = 200.f;
        placed->addComponent(light);
        addTo(*s, placed);
        Actor* note = makeActor("actors/note.act", 5);
        note->addComponent(TODOComponent::CreateNewObjectStatic());
        addTo(*s, note);
        Actor* noteSet = makeActor("actors/note_set.act", 6);
        TODOComponent* todo = TODOComponent::CreateNewObjectStatic();
        todo->m_text = String("move this ledge");
        todo->m_centered = 0;
        todo->m_textColorR = 1.f;
        noteSet->addComponent(todo);
        addTo(*s, noteSet);
        put("light_and_todo_components", s);
    }

    // Actors naming the game's component classes. A seed the reader refuses
    // is checked for its cause and the class it names; one with the invalid
    // id in its component list reads without that element.
    auto readScene = [](const std::vector<u8>& bytes, u32& components) {
        Scene* back = Scene::CreateNewObjectStatic();
        ArchiveMemory archive(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary serializer(&archive);
        serializer.setFactory(BaseObjectFactory::instance());
        back->Serialize(&serializer, ESerializeFlag_DataRead);
        components = 0;
        for (u32 i = 0; i < back->getActors().size(); ++i)
            components += back->getActors()[i]->getComponentCount();
        const ReadFailure failure = serializer.getReadFailure();
        delete back;
        return failure;
    };
    auto putRefused = [&](const char* name, Scene* scene, ReadFailureCause cause, u32 crc) {
        const std::vector<u8> bytes = writeRecord(*scene);
        u32 components = 0;
        const ReadFailure failure = readScene(bytes, components);
        if (failure.cause != cause || failure.detail != crc) {
            std::fprintf(stderr, "seed %s: cause %d, class 0x%08x\n", name, int(failure.cause), failure.detail);
            ++failures;
        }
        if (!writeSeed(dir, name, bytes))
            ++failures;
        destroyWritten(scene);
        restartObjectIds();
    };
    {
        // A built game component with an instance record, between two others.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* zone = makeActor("actors/shooter_zone.act", 1);
        zone->addComponent(Bor_ShooterCameraModifierComponent::CreateNewObjectStatic());
        zone->addComponent(DummyComponent::CreateNewObjectStatic());
        addTo(*s, zone);
        put("game_component_built", s);
    }
    {
        // A geyser's placed start, length and angle, and a fluid fall's UV
        // mode (always written) and its placed widths and speed.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* column = makeActor("actors/geyser_column.act", 3);
        Bor_GeyserPlatformAIComponent* geyser = Bor_GeyserPlatformAIComponent::CreateNewObjectStatic();
        geyser->m_startOpen = 0;
        geyser->m_length = 7.5f;
        geyser->m_angle = 0.25f;
        column->addComponent(geyser);
        addTo(*s, column);
        Actor* water = makeActor("actors/fluid_fall.act", 4);
        Bor_FluidFallAIComponent* fall = Bor_FluidFallAIComponent::CreateNewObjectStatic();
        fall->m_uvMode = 1;
        fall->m_startOpen = 0;
        fall->m_topWidth = 1.f;
        fall->m_width = 3.f;
        fall->m_speed = 6.f;
        water->addComponent(fall);
        addTo(*s, water);
        put("geyser_and_fluid_fall_instances", s);
    }
    {
        // A breakable stack's instance (its grid and scrolling), an element
        // naming it, and an end credits actor.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* stackActor = makeActor("actors/stack.act", 5);
        Bor_BreakableStackManagerAIComponent* stack = Bor_BreakableStackManagerAIComponent::CreateNewObjectStatic();
        stack->m_gridWidth = 20;
        stack->m_gridHeight = 12;
        stack->m_scrolling = 1;
        stack->m_scrollSpeed = -1.f;
        stackActor->addComponent(stack);
        addTo(*s, stackActor);
        Actor* elementActor = makeActor("actors/stack_element.act", 6);
        Bor_BreakableStackElementAIComponent* element = Bor_BreakableStackElementAIComponent::CreateNewObjectStatic();
        element->m_managerPath = ObjectPath("stack");
        element->m_maxBlocks = 2;
        element->m_savedRow = 1;
        elementActor->addComponent(element);
        addTo(*s, elementActor);
        Actor* creditsActor = makeActor("actors/credits.act", 7);
        creditsActor->addComponent(Bor_CreditsManagerAIComponent::CreateNewObjectStatic());
        addTo(*s, creditsActor);
        put("breakable_stack_element_credits", s);
    }
    {
        // A component known by class whose data is not read: the actor's
        // load fails there, naming it.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* enemy = makeActor("actors/enemy/walker.act", 2);
        enemy->addComponent(FuzzSceneShellComponent::CreateNewObjectStatic());
        enemy->addComponent(DummyComponent::CreateNewObjectStatic());
        addTo(*s, enemy);
        putRefused("game_component_shell", s, ReadFailureCause::ClassNotRead,
                   FuzzSceneShellComponent::GetClassCRCStatic());
    }
    {
        // A turret placed with its own bullet rhythm and aim angle.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* turret = makeActor("actors/enemy/turret.act", 2);
        Bor_ShooterTurretAIComponent* mind = Bor_ShooterTurretAIComponent::CreateNewObjectStatic();
        mind->m_bulletTiming.m_delay = 0.5f;
        mind->m_bulletTiming.m_interval = 0.25f;
        mind->m_bulletTiming.m_perBurst = 3;
        mind->m_bulletTiming.m_bursts = 2;
        mind->m_bulletTiming.m_burstDelay = 1.5f;
        mind->m_attackAngle = 45.f;
        turret->addComponent(mind);
        turret->addComponent(DummyComponent::CreateNewObjectStatic());
        addTo(*s, turret);
        put("turret_instance", s);
    }
    {
        // A pirate ship placed with its own fog colour and distance.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* ship = makeActor("actors/enemy/pirate_ship.act", 2);
        Bor_ShooterPirateShipAIComponent* mind = Bor_ShooterPirateShipAIComponent::CreateNewObjectStatic();
        mind->m_useTemplateFog = 0;
        mind->m_instanceFogColor = Color(0.2f, 0.3f, 0.4f, 1.f);
        mind->m_instanceFogDistance = 18.f;
        ship->addComponent(mind);
        ship->addComponent(DummyComponent::CreateNewObjectStatic());
        addTo(*s, ship);
        put("pirate_ship_instance", s);
    }
    {
        // A ground enemy's instance record: the AI data, then its snap flag.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* enemy = makeActor("actors/enemy/grub.act", 2);
        Bor_GroundEnemyAIComponent* mind = Bor_GroundEnemyAIComponent::CreateNewObjectStatic();
        mind->setSnapToGround(0);
        enemy->addComponent(mind);
        enemy->addComponent(DummyComponent::CreateNewObjectStatic());
        addTo(*s, enemy);
        put("ground_enemy_instance", s);
    }
    {
        // A music staff that starts open and its two snapped children, each
        // waiting at its own distance with its open values.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* staff = makeActor("actors/score/staff.act", 5);
        Bor_MusicScoreAIComponent* score = Bor_MusicScoreAIComponent::CreateNewObjectStatic();
        score->setStartOpen(1);
        staff->addComponent(score);
        addTo(*s, staff);
        for (int i = 0; i < 2; ++i) {
            Actor* note = makeActor(i ? "actors/score/note_b.act" : "actors/score/note_a.act", 6 + i);
            Bor_MusicScoreSnapComponent* snap = Bor_MusicScoreSnapComponent::CreateNewObjectStatic();
            snap->m_openDistance = 4.f + 6.f * f32(i);
            snap->m_openFactor = 0.5f;
            snap->m_openValue = u32(i + 1);
            note->addComponent(snap);
            addTo(*s, note);
        }
        put("music_score_two_snaps", s);
    }
    {
        // The game's AI base, which no factory makes: an unknown class.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* base = makeActor("actors/enemy/base.act", 3);
        base->addComponent(Bor_AIComponent::CreateNewObjectStatic());
        base->addComponent(DummyComponent::CreateNewObjectStatic());
        addTo(*s, base);
        putRefused("game_component_unregistered", s, ReadFailureCause::UnknownClass,
                   Bor_AIComponent::GetClassCRCStatic());
    }
    {
        // The invalid id in the list: that element is dropped and the next
        // takes its place (the element wrote no field of its own).
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* dropping = makeActor("actors/enemy/dropping.act", 4);
        dropping->addComponent(Bor_AIComponent::CreateNewObjectStatic());
        dropping->addComponent(DummyComponent::CreateNewObjectStatic());
        addTo(*s, dropping);
        std::vector<u8> bytes = writeRecord(*s);
        const u32 crc = Bor_AIComponent::GetClassCRCStatic();
        const bool patched = replaceClassWithInvalidId(bytes, crc);
        u32 components = 0;
        if (!patched || readScene(bytes, components).isSet() || components != 2) {
            std::fprintf(stderr, "seed game_component_invalid_id: %u components\n", components);
            ++failures;
        }
        if (!writeSeed(dir, "game_component_invalid_id", bytes))
            ++failures;
        destroyWritten(s);
        restartObjectIds();
    }
    {
        // The demo's checkpoint with its sub-anchors: the level's override
        // of the hint, beyond the bounds its template gives, and a name the
        // template does not declare (both dropped or clamped at load, not
        // when read).
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* checkpoint = makeActor("actors/checkpoint_anchors.act", 5);
        Bor_SubAnchorComponent* anchors = Bor_SubAnchorComponent::CreateNewObjectStatic();
        anchors->addOverride(StringID("hint"), Vec3d(5.f, 2.f, 0.f));
        anchors->addOverride(StringID("stray"), Vec3d(-1.f, 0.f, 3.f));
        checkpoint->addComponent(anchors);
        addTo(*s, checkpoint);
        put("game_sub_anchor_overrides", s);
    }
    {
        // A child launcher and a geyser, whose instances keep their hint
        // switch in the scene's pass (their launched count is checkpoint
        // data, not written here).
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* launcher = makeActor("actors/launcher.act", 6);
        Bor_ChildLaunchComponent* l = Bor_ChildLaunchComponent::CreateNewObjectStatic();
        launcher->addComponent(l);
        addTo(*s, launcher);
        Actor* geyser = makeActor("actors/geyser.act", 7);
        geyser->addComponent(Bor_GeyserComponent::CreateNewObjectStatic());
        addTo(*s, geyser);
        put("game_child_launchers", s);
    }
    {
        // A string-wave generator placed switched off (its start-enabled
        // flag, the one instance field after the base's).
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* waves = makeActor("actors/string_waves.act", 8);
        Bor_StringWaveGeneratorComponent* g = Bor_StringWaveGeneratorComponent::CreateNewObjectStatic();
        g->setStartEnabled(0);
        waves->addComponent(g);
        addTo(*s, waves);
        put("game_string_wave_generator", s);
    }
    {
        // The demo's string section as the level's data writer places it:
        // the string frieze, the fader linked to it, the trigger linked to
        // the generator, and the generator.
        Scene* s = Scene::CreateNewObjectStatic();
        demostringwave::placeActors(*s);
        s->flushPending(0);
        put("game_demo_string_waves", s);
    }
    {
        // A Brizzle spawner asking for too many Brizzles (read capped) and a
        // bullet launcher with its timing in its group.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* release = makeActor("actors/brizzle_spawner.act", 9);
        Bor_BrizzleSpawnerComponent* brizzles = Bor_BrizzleSpawnerComponent::CreateNewObjectStatic();
        brizzles->setBrizzlesPerTarget(Bor_BrizzleSpawnerComponent::MaxBrizzlesPerTarget);
        release->addComponent(brizzles);
        addTo(*s, release);
        Actor* cannon = makeActor("actors/bullet_launcher.act", 10);
        Bor_BulletLauncherComponent* launcher = Bor_BulletLauncherComponent::CreateNewObjectStatic();
        launcher->getTimedSpawnerData().m_delay = 0.5f;
        launcher->getTimedSpawnerData().m_interval = 1.5f;
        launcher->getTimedSpawnerData().m_bursts = 3;
        cannon->addComponent(launcher);
        addTo(*s, cannon);
        put("game_brizzle_spawner_and_launcher", s);
    }
    {
        // A swinging rope placed with its gravity angle (after the soft
        // platform's instance fields, which are none).
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* vine = makeActor("actors/swing_rope.act", 6);
        Bor_SwingRopeComponent* rope = Bor_SwingRopeComponent::CreateNewObjectStatic();
        rope->setGravityAngle(0.5f);
        vine->addComponent(rope);
        addTo(*s, vine);
        put("game_swing_rope", s);
    }
    {
        // A Bezier tree of three branches, the last of a single node, closed
        // at the start and with its own polyline mode.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* tree = makeActor("actors/bezier_tree.act", 7);
        Bor_BezierTreeAIComponent* c = Bor_BezierTreeAIComponent::CreateNewObjectStatic();
        c->m_anemone.m_startOpen = 0;
        c->m_polylineMode = Bor_BezierTreeAIComponent::PolylineMode_Left;
        for (u32 b = 0; b < 3; ++b) {
            Bor_BezierTreeAIComponent::Branch branch;
            for (u32 n = 0; n < (b == 2 ? 1u : 3u); ++n) {
                Bor_BezierTreeAIComponent::Node node;
                node.m_pos = Vec3d(f32(b), f32(n + 1), 0.f);
                node.m_angle = 1.5f;
                branch.m_nodes.push_back(node);
            }
            c->m_branches.push_back(branch);
        }
        tree->addComponent(c);
        addTo(*s, tree);
        put("game_bezier_tree", s);
    }
    {
        // A Pokka's instance record (start floating, start delay, wait for
        // trigger, home horizontal only), whole and cut inside its third
        // field: the cut one is refused.
        auto pokkaScene = []() {
            Scene* s = Scene::CreateNewObjectStatic();
            Actor* pokka = makeActor("actors/enemy/pokka.act", 2);
            Bor_PokkaAIComponent* mind = Bor_PokkaAIComponent::CreateNewObjectStatic();
            mind->setStartFloating(1);
            mind->setStartDelay(0.75f);
            mind->setWaitForTrigger(1);
            mind->setHomeHorizontalOnly(1);
            pokka->addComponent(mind);
            addTo(*s, pokka);
            return s;
        };
        Scene* whole = pokkaScene();
        const std::vector<u8> bytes = writeRecord(*whole);
        destroyWritten(whole);
        restartObjectIds();
        const u8 delay[] = {0x3F, 0x40, 0x00, 0x00};
        size_t at = 0;
        while (at + 4 <= bytes.size() && !std::equal(delay, delay + 4, bytes.begin() + long(at)))
            ++at;
        const std::vector<u8> cut(bytes.begin(), bytes.begin() + long(std::min(at + 6, bytes.size())));
        Scene* back = Scene::CreateNewObjectStatic();
        if (at + 4 > bytes.size() || readRecord(*back, cut.data(), cut.size(), true)) {
            std::fprintf(stderr, "seed pokka_instance_cut reads\n");
            ++failures;
        }
        delete back;
        if (!writeSeed(dir, "pokka_instance_cut", cut))
            ++failures;
        put("pokka_instance", pokkaScene());
    }
    {
        // A placed talking hat and Fizbo with their sentences (scene data:
        // a count, then each id), and the hat's cut inside its ids.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* hatActor = makeActor("actors/talk_hat.act", 41);
        Bor_TalkingHatAIComponent* hat = Bor_TalkingHatAIComponent::CreateNewObjectStatic();
        for (u32 id : {7303u, 7304u, 7305u})
            hat->m_sentences.push_back(LocalisationId(id));
        hatActor->addComponent(hat);
        addTo(*s, hatActor);
        Actor* fizboActor = makeActor("actors/talk_fizbo.act", 42);
        Bor_FizboAIComponent* fizbo = Bor_FizboAIComponent::CreateNewObjectStatic();
        for (u32 id : {7301u, 7302u})
            fizbo->m_sentences.push_back(LocalisationId(id));
        fizboActor->addComponent(fizbo);
        addTo(*s, fizboActor);
        const std::vector<u8> bytes = writeRecord(*s);
        put("talking_hat_and_fizbo", s);
        const u8 last[] = {0x00, 0x00, 0x1C, 0x87}; // 7303
        size_t at = 0;
        while (at + 4 <= bytes.size() && !std::equal(last, last + 4, bytes.begin() + long(at)))
            ++at;
        const std::vector<u8> cut(bytes.begin(), bytes.begin() + long(std::min(at + 6, bytes.size())));
        Scene* back = Scene::CreateNewObjectStatic();
        if (at + 4 > bytes.size() || readRecord(*back, cut.data(), cut.size(), true)) {
            std::fprintf(stderr, "seed talking_hat_cut reads\n");
            ++failures;
        }
        delete back;
        if (!writeSeed(dir, "talking_hat_cut", cut))
            ++failures;
    }
    {
        // A hunter-boss node linking nowhere whose parameters name slot 25,
        // beyond any boss's default table (the boss leaves it out when it
        // loads, the scene reads it whole), and the same cut inside its
        // parameter block (two bytes into the stay time, 2.75).
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* nodeActor = makeActor("actors/hunter_node.act", 43);
        Bor_HunterBossNodeComponent* node = Bor_HunterBossNodeComponent::CreateNewObjectStatic();
        node->getParameters().m_signed1 = 0;
        node->getParameters().m_unsigned2 = 25;
        node->getParameters().m_float = 2.75f;
        nodeActor->addComponent(node);
        addTo(*s, nodeActor);
        const std::vector<u8> bytes = writeRecord(*s);
        put("hunter_node_index_beyond_count", s);
        const u8 stay[] = {0x40, 0x30, 0x00, 0x00};
        size_t at = 0;
        while (at + 4 <= bytes.size() && !std::equal(stay, stay + 4, bytes.begin() + long(at)))
            ++at;
        const std::vector<u8> cut(bytes.begin(), bytes.begin() + long(std::min(at + 2, bytes.size())));
        Scene* back = Scene::CreateNewObjectStatic();
        if (at + 4 > bytes.size() || readRecord(*back, cut.data(), cut.size(), true)) {
            std::fprintf(stderr, "seed hunter_node_params_cut reads\n");
            ++failures;
        }
        delete back;
        if (!writeSeed(dir, "hunter_node_params_cut", cut))
            ++failures;
    }
    {
        // A moray boss's instance: three steps (their tween sets, weak-point
        // bones, triggers and 0, 1 and 2 missile regions), the medal's path;
        // then the third step's region count made larger than the bytes left.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* boss = makeActor("actors/boss_moray.act", 5);
        Bor_BossMorayAIComponent* moray = Bor_BossMorayAIComponent::CreateNewObjectStatic();
        for (u32 i = 0; i < 3; ++i) {
            Bor_BossMorayAIComponent::Sequence step;
            step.m_tweenSet = StringID("step");
            step.m_tobboBone = StringID("B_Tobbo");
            step.m_startTrigger = ObjectPath("start");
            step.m_stopTrigger = ObjectPath("stop");
            for (u32 r = 0; r < i; ++r)
                step.m_missileRegions.push_back(ObjectPath("region"));
            moray->getSequences().push_back(step);
        }
        moray->setMedalPath(ObjectPath("medal"));
        boss->addComponent(moray);
        addTo(*s, boss);
        std::vector<u8> bytes = writeRecord(*s);
        put("boss_moray_instance", s);
        // The last count of 2 in the record is the third step's regions'.
        size_t at = bytes.size();
        for (size_t i = bytes.size() >= 4 ? bytes.size() - 4 : 0; i-- > 0;)
            if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 0 && bytes[i + 3] == 2) {
                at = i;
                break;
            }
        if (at < bytes.size())
            bytes[at] = 0x7F;
        Scene* back = Scene::CreateNewObjectStatic();
        if (at >= bytes.size() || readRecord(*back, bytes.data(), bytes.size(), true)) {
            std::fprintf(stderr, "seed boss_moray_regions_count_huge reads\n");
            ++failures;
        }
        delete back;
        if (!writeSeed(dir, "boss_moray_regions_count_huge", bytes))
            ++failures;
    }
    return failures;
}
