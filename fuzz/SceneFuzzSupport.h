#pragma once
// Shared by the scene and sub-scene fuzz targets: the engine services a
// scene read needs (id servers, the engine object factory,
// the scene manager, the actors manager with one component class), made
// once, and the writers of the seeds.
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/file/Path.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String8.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/ActorsManager.h"
#include "engine/camera/BaseCameraComponent.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/DummyComponent.h"
#include "engine/display/GraphicComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/display/TextureGraphicComponent2D.h"
#include "engine/display/colorComputerComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/SceneManager.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/ui/UIComponent.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/anim/EventReceivePlayAnimComponent.h"
#include "gameplay/anim/PlayAnimOnEventReceiveComponent.h"
#include "gameplay/anim/ToggleAnimOnEventComponent.h"
#include "gameplay/components/FriezeControllerComponent.h"
#include "gameplay/components/ObjectControllerComponent.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/fx/LightComponent.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/gameflow/TODOComponent.h"
#include "gameplay/links/VirtualLinkComponent.h"
#include "gameplay/platforms/ProceduralSoftPlatformComponent.h"
#include "gameplay/spawn/TimedSpawnerComponent.h"
#include "gameplay/spawn/TimedSpawnerModifierComponent.h"
#include "gameplay/triggers/ShapeComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "gameplay/ui/SimpleTextComponent.h"
#include "gameplay/ui/TutorialTextComponent.h"
#include "gameplay/ui/UIButtonComponent.h"
#include "gameplay/ui/UIMenuItemText.h"
#include "gameplay/ui/UITextBox.h"
#include "support/Bytes.h"
#include "support/SubSceneTrees.h"

namespace zokfuzz {

using namespace ZOK;

// A component with a few fields, so that actor records carry components.
class FuzzComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(FuzzComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(FuzzComponent, MemoryId::mId_ConfigTemplate)

public:
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        if (u32(flags) & ESerializeFlag_DataOrEdit) {
            s->Serialize(nullptr, m_value);
            s->Serialize(nullptr, m_name);
        }
    }
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    int m_value = 0;
    String8 m_name;
};

// A fixed clock for the object ids made here: seeds come out the same on
// every run.
inline void fixedTime(Time& out) { out = Time::make(2011, 6, 15, 12, 0, 0); }

inline void setUpSceneServices() {
    static bool done = false;
    if (done)
        return;
    done = true;
    new IdServer();
    ObjectIdServer* objectIds = new ObjectIdServer();
    objectIds->setTimeFunction(&fixedTime);
    check(BaseObjectFactory::create() != nullptr, "the engine object factory exists");
    check(SceneManager::create() != nullptr, "the scene manager exists");
    ActorsManager* actors = ActorsManager::create();
    check(actors != nullptr, "the actors manager exists");
    actors->getComponentsFactory().RegisterObject<FuzzComponent>();
    actors->getComponentsFactory().RegisterObject<colorComputerComponent>();
    actors->getComponentsFactory().RegisterObject<DummyComponent>();
    actors->getComponentsFactory().RegisterObject<FixedCameraComponent>();
    actors->getComponentsFactory().RegisterObject<CameraModifierComponent>();
    actors->getComponentsFactory().RegisterObject<GraphicComponent>();
    actors->getComponentsFactory().RegisterObject<AnimLightComponent>();
    actors->getComponentsFactory().RegisterObject<ShapeComponent>();
    actors->getComponentsFactory().RegisterObject<TriggerComponent>();
    actors->getComponentsFactory().RegisterObject<CheckpointComponent>();
    actors->getComponentsFactory().RegisterObject<TimedSpawnerComponent>();
    actors->getComponentsFactory().RegisterObject<TimedSpawnerModifierComponent>();
    actors->getComponentsFactory().RegisterObject<TextureGraphicComponent>();
    actors->getComponentsFactory().RegisterObject<TextureGraphicComponent2D>();
    actors->getComponentsFactory().RegisterObject<VirtualLinkComponent>();
    actors->getComponentsFactory().RegisterObject<ObjectControllerComponent>();
    actors->getComponentsFactory().RegisterObject<FriezeControllerComponent>();
    actors->getComponentsFactory().RegisterObject<ProceduralSoftPlatformComponent>();
    actors->getComponentsFactory().RegisterObject<UITextBox>();
    actors->getComponentsFactory().RegisterObject<SimpleTextComponent>();
    actors->getComponentsFactory().RegisterObject<TutorialTextComponent>();
    actors->getComponentsFactory().RegisterObject<UIMenuPageComponent>();
    actors->getComponentsFactory().RegisterObject<FXControllerComponent>();
    actors->getComponentsFactory().RegisterObject<PlayAnimOnEventReceiveComponent>();
    actors->getComponentsFactory().RegisterObject<EventReceivePlayAnimComponent>();
    actors->getComponentsFactory().RegisterObject<ToggleAnimOnEventComponent>();
    actors->getComponentsFactory().RegisterObject<UIComponent>();
    actors->getComponentsFactory().RegisterObject<UIButtonComponent>();
    actors->getComponentsFactory().RegisterObject<UIMenuItemText>();
    actors->getComponentsFactory().RegisterObject<LightComponent>();
    actors->getComponentsFactory().RegisterObject<TODOComponent>();
}

template <class T>
std::vector<u8> writeRecord(T& object) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    s.setFactory(BaseObjectFactory::instance());
    object.Serialize(&s, ESerializeFlag_DataWrite);
    check(!s.hasFailed(), "a record writes");
    return bytesOf(archive);
}

// Reads bytes into the object with the scene's class factory (see
// readCookedRecord).
template <class T>
bool readRecord(T& object, const u8* data, size_t size, bool whole = false, bool report = false) {
    return readCookedRecord(object, data, size, BaseObjectFactory::instance(), whole, report);
}

// Bytes that our writer produced read back whole into a new object and write
// again to the same bytes.
template <class T>
bool roundTrips(const std::vector<u8>& bytes, const char* what, bool report = false) {
    T* copy = T::CreateNewObjectStatic();
    bool ok = readRecord(*copy, bytes.data(), bytes.size(), true, report);
    if (ok) {
        const std::vector<u8> again = writeRecord(*copy);
        if (report)
            checkSame(bytes, again, what);
        ok = again == bytes;
    }
    delete copy;
    return ok;
}

// --- seed content ---------------------------------------------------------------

inline Actor* makeActor(const char* templatePath, int value) {
    Actor* a = Actor::CreateNewObjectStatic();
    a->setTemplatePath(Path(templatePath));
    a->setWorldInitialPos(Vec3d(1.f, 2.f, 0.5f));
    FuzzComponent* c = FuzzComponent::CreateNewObjectStatic();
    c->m_value = value;
    c->m_name = String8("part");
    a->addComponent(c);
    return a;
}

inline Frise* makeFrieze() {
    Frise* f = Frise::CreateNewObjectStatic();
    f->setFriseConfig(Path("friezes/ground.fcg"));
    f->getPointsList().addPoint(Vec2d(0.f, 0.f));
    f->getPointsList().addPoint(Vec2d(4.f, 0.f));
    f->getPointsList().addPoint(Vec2d(4.f, 2.f));
    return f;
}

inline void addTo(Scene& scene, Pickable* p) {
    scene.registerPickable(p);
    scene.flushPending(0);
}

// The template of the seeds' sub-scene actors: a scene writes only actors
// that name one.
constexpr const char* SubSceneTemplatePath = "actors/subscene.act";

// An external sub-scene actor (its scene is loaded from path).
inline SubSceneActor* makeExternalSubScene(const char* path) {
    SubSceneActor* a = SubSceneActor::CreateNewObjectStatic();
    a->setTemplatePath(Path(SubSceneTemplatePath));
    a->setSubScenePath(Path(path));
    return a;
}

// An embedded sub-scene actor whose scene holds a frieze and an actor.
inline SubSceneActor* makeEmbeddedSubScene(const char* path) {
    SubSceneActor* a = SubSceneActor::CreateNewObjectStatic();
    a->setTemplatePath(Path(SubSceneTemplatePath));
    a->setEmbedded(1);
    a->setSubScenePath(Path(path));
    a->setContentActiveWithActor(1);
    Scene* scene = Scene::CreateNewObjectStatic();
    addTo(*scene, makeFrieze());
    addTo(*scene, makeActor("actors/crate.act", 3));
    a->setSubScene(scene);
    return a;
}

// How deep the embedded sub-scenes of a scene go (0: none); the seeds check
// with it that what they meant to nest was written and read back.
inline u32 subSceneDepth(const Scene* scene) {
    u32 deepest = 0;
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        Actor* a = scene->getActors()[i];
        if (!a->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
            continue;
        const Scene* sub = static_cast<SubSceneActor*>(a)->getSubScene();
        const u32 depth = sub ? 1 + subSceneDepth(sub) : 0;
        if (depth > deepest)
            deepest = depth;
    }
    return deepest;
}

// The number of actors of a scene that are sub-scene actors.
inline u32 subSceneActorCount(const Scene* scene) {
    u32 n = 0;
    for (u32 i = 0; i < scene->getActors().size(); ++i)
        n += scene->getActors()[i]->IsClassCRC(SubSceneActor::GetClassCRCStatic()) ? 1 : 0;
    return n;
}

// Deleting what a writer made (its sub-scenes are not the actors').
using testsupport::collectGivenSubScenes;
using testsupport::destroyWritten;

} // namespace zokfuzz
