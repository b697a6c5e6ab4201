#include "engine/scene/SubSceneActor.h"

#include "core/file/FilePath.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String.h"
#include "engine/object/BaseObjectFactory.h"
#include "engine/scene/Scene.h"

namespace ZOK {

static_assert(SubSceneActor::GetClassCRCStatic() == 0x4FA40F09u, "class CRC of SubSceneActor");

namespace {

// Embedded scenes being read on this thread, outermost first. Reads may run
// on the scene loader's thread as well as on the main thread.
thread_local u32 t_embeddedDepth = 0;

struct EmbeddedDepthScope {
    EmbeddedDepthScope() { ++t_embeddedDepth; }
    ~EmbeddedDepthScope() { --t_embeddedDepth; }
};

} // namespace

SubSceneActor::SubSceneActor()
    : m_embedded(0), m_contentActiveWithActor(0), m_subScenePath(), m_subScene(), m_subSceneComponent(nullptr),
      m_alpha(1.f), m_fadeStart(1.f), m_fadeTarget(1.f), m_fadeDuration(1.f), m_fadeTimeLeft(0.f), m_zForced(0),
      m_staticFriezeAABB(), m_repositioned(1), m_activateContentThisFrame(0), m_ownsSubScene(0) {}

SubSceneActor::~SubSceneActor() { releaseSubScene(); }

void SubSceneActor::releaseSubScene() {
    if (m_ownsSubScene)
        delete getSubSceneFromHandle();
    m_ownsSubScene = 0;
    m_subScene = ObjectRef();
}

// --- record ----------------------------------------------------------------

void SubSceneActor::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void SubSceneActor::serializeSharedFields(CSerializerObject* serializer) {
    serializer->Serialize(nullptr, m_subScenePath);
    serializer->Serialize(nullptr, m_embedded);
    serializer->Serialize(nullptr, m_contentActiveWithActor);
    serializer->Serialize(nullptr, m_zForced);
}

void SubSceneActor::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Actor::SerializeImpl(serializer, flags);
    const u32 f = u32(flags);

    if (f & ESerializeFlag_State) {
        serializeSharedFields(serializer);
        serializer->Serialize(nullptr, m_startFlipped);
        // A bind dropped by the read must not stay in its parent's list.
        const ObjectRef formerParent = m_parentBind ? m_parentBind->getParent() : ObjectRef();
        serializer->SerializeObject(nullptr, m_parentBind, flags);
        if (!m_parentBind && formerParent.isValid())
            if (Actor* parent = ActorRef(formerParent).getActor())
                parent->getBindHandler().removeChild(this);
    }
    if (f & ESerializeFlag_Data) {
        serializeSharedFields(serializer);
        if (m_embedded)
            serializeEmbeddedScene(serializer, flags);
    }
    if ((f & ESerializeFlag_DataRead) && serializer->isReading() &&
        !serializer->hasProperty(SerializerProperty_NoLoadFixups) && !serializer->hasFailed())
        postSerializeLoad();
}

void SubSceneActor::serializeEmbeddedScene(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    if (!serializer->isReading()) {
        Scene* scene = getSubSceneFromHandle();
        StringID crc(scene ? scene->GetObjectClassCRC() : StringID::InvalidId);
        serializer->SerializeFactoryClassNameStringID(crc);
        if (scene)
            scene->Serialize(serializer, flags);
        serializer->CloseObjectGroup();
        return;
    }

    StringID crc(StringID::InvalidId);
    serializer->SerializeFactoryClassNameStringID(crc);
    if (serializer->hasFailed()) {
        serializer->CloseObjectGroup();
        return; // no class to read: the current sub-scene is left as it is
    }
    Scene* scene = getSubSceneFromHandle();
    if (!crc.isValid()) {
        delete scene;
        m_subScene = ObjectRef();
        m_ownsSubScene = 0;
        serializer->CloseObjectGroup();
        return;
    }
    if (t_embeddedDepth >= MaxEmbeddedDepth) {
        // Nested deeper than any real data: refuse rather than recurse.
        serializer->setFailed();
        serializer->CloseObjectGroup();
        return;
    }
    if (!scene || scene->GetObjectClassCRC() != crc.getId()) {
        delete scene;
        ObjectFactory* factory = BaseObjectFactory::instance();
        // Only a scene can be a sub-scene: any other class is not made.
        scene = static_cast<Scene*>(serializer->createObject(factory, crc.getId(), Scene::GetClassCRCStatic()));
        // Held here until the scene manager takes it over.
        m_ownsSubScene = scene ? 1 : 0;
    }
    if (scene) {
        EmbeddedDepthScope depth;
        scene->Serialize(serializer, flags);
    }
    m_subScene = scene ? scene->getRef() : ObjectRef();
    serializer->CloseObjectGroup();
}

// --- loading ---------------------------------------------------------------

void SubSceneActor::postSerializeLoad() {
    // The sub-scene component is looked up here once that component class
    // exists; registration with the scene manager and the hand-over to the
    // component come with them.
    if (!m_embedded)
        return;
    Scene* scene = getSubSceneFromHandle();
    if (!scene)
        return;
    scene->setSubSceneActorHolder(this);
    scene->setPath(m_subScenePath);
    if (Scene* own = getScene()) {
        scene->setActive(own->isActive());
        scene->setIsAlwaysActive(own->isAlwaysActive());
    }
}

void SubSceneActor::loadExternalScene() {
    String text;
    m_subScenePath.getString(text);
    m_subScenePath = FilePath::normalizePath(text);
    // The sub-scene component loads `text` synchronously here (refusing a
    // file that an enclosing scene comes from) once it and the scene manager
    // exist; until then no scene is loaded.
    releaseSubScene();
}

void SubSceneActor::onLoadReposition() {
    if (Scene* scene = getSubScene()) {
        scene->onLoadReposition();
        const Scene::PickableList& content = scene->getPickables();
        for (u32 i = 0; i < content.size(); ++i) {
            Pickable* p = content[i];
            if (!p || p->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
                continue;
            p->setPos(p->getLocalInitialPos());
            p->setAngle(p->getLocalInitialRot());
        }
    }
    const Vec3d initialPos = getLocalInitialPos();
    const f32 initialAngle = getLocalInitialRot();
    m_pos = Vec3d();
    m_angle = 0.f;
    setPos(initialPos);
    setAngle(initialAngle);
    m_repositioned = 1;
}

// --- sub-scene -------------------------------------------------------------

Scene* SubSceneActor::getSubSceneFromHandle() const { return DynamicCast<Scene>(m_subScene.getObject()); }

Scene* SubSceneActor::getSubScene() const { return getSubSceneFromHandle(); }

void SubSceneActor::setSubScene(Scene* scene) {
    if (scene && scene == getSubSceneFromHandle())
        return; // the same scene: ownership stays as it is
    releaseSubScene();
    m_subScene = scene ? scene->getRef() : ObjectRef();
}

} // namespace ZOK
