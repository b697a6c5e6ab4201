/*
 * Builds the world the link tests run in and logs what its actors receive. SetUp creates the
 * managers before the scenes, fills both scenes, joins them through the holder actor, and only
 * then adds the root as a world. TearDown deletes the worlds while both managers still exist, then
 * the managers themselves. During a test an actor logs an event first, then calls the hook, then
 * lets the base class handle it.
 */
#include "tests/gameplay/links/LinkTestSupport.h"

#include "gameplay/events/GameplayEvents.h"

namespace linktest {

void RecordingActor::onEvent(Event* event) {
    // The log keeps the bare pointer, so a test may read the event through it only while that
    // event exists.
    Seen s{event->GetObjectClassCRC(), event, ObjectRef(), 0};
    if (const EventOnLink* onLink = DynamicCast<EventOnLink>(event)) {
        s.linked = onLink->m_linkedObject;
        s.flag = onLink->m_flag;
    } else if (const EventActivate* activate = DynamicCast<EventActivate>(event)) {
        s.flag = activate->getActivate();
    }
    seen.push_back(s);
    if (hook)
        hook(this, event);
    Actor::onEvent(event);
}

void LinkFixture::SetUp() {
    SceneFixture::SetUp();
    m_actorsManager = new ActorsManager();
    GameplayFactoryFiller::fillEventComponents(m_actorsManager->getEventsFactory());
    m_links = LinkManager::create();
    m_links->init();
    m_root = newScene("world/level.isc");
    m_room = newScene("world/room.isc");
    m_owner = actor(*m_root, "owner");
    m_a = actor(*m_root, "a");
    m_b = actor(*m_root, "b");
    m_c = actor(*m_root, "c");
    SubSceneActor* holder = SubSceneActor::CreateNewObjectStatic();
    holder->setUserFriendly(String8("room"));
    holder->setSubScene(m_room);
    m_room->setSubSceneActorHolder(holder);
    addTo(*m_root, holder);
    m_inner = actor(*m_room, "inner");
    addWorld(m_root);
    SceneObjectPathUtils::setWorlds(this);
}

void LinkFixture::TearDown() {
    deleteWorldsAndScenes();
    LinkManager::destroy();
    delete m_actorsManager;
    SceneFixture::TearDown();
}

RecordingActor* LinkFixture::actor(Scene& scene, const char* name) {
    RecordingActor* a = new RecordingActor();
    a->setUserFriendly(String8(name));
    return addTo(scene, a);
}

LinkComponent* LinkFixture::makeLink(Actor* owner) {
    LinkComponent* c = new LinkComponent();
    owner->addComponent(c);
    return c;
}

} // namespace linktest
