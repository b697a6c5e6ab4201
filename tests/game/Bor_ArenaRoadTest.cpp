// An arena on the program's road: every class registered by the game's hook
// object as start-up does, a level read from our scene writer's bytes with
// two enemies linked to an arena door and tagged "DEATH" on a watcher (a
// death detector in all-dead mode and a trigger that fires once for the
// whole list), and a third enemy bound to the door. Each enemy answers
// EventQueryIsDead from a test component.
#include <gtest/gtest.h>

#include "core/id/ObjectPath.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/LoadInfo.h"
#include "game/Bor_GameInterface.h"
#include "gameplay/components/ArenaDoorComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/DeathDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "support/MemoryFileManager.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/GameInterfaceTestSupport.h"
#include "tests/game/GameSpawnRoadTestSupport.h"

// A named namespace: the level's paths would shadow other road tests'
// in a unity batch.
namespace arenaroadtest {

using namespace ZOK;

// Answers EventQueryIsDead with its dead flag and counts the EventGeneric
// it receives (the watcher's enter event).
class RoadProbeComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(RoadProbeComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(RoadProbeComponent, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType) override {
        m_actor->registerEvent(EventQueryIsDead::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), this);
    }
    void onEvent(Event* event) override {
        if (EventQueryIsDead* q = DynamicCast<EventQueryIsDead>(event))
            q->setIsDead(m_dead);
        else if (DynamicCast<EventGeneric>(event))
            ++m_entered;
    }
    i32 m_dead = 0;
    int m_entered = 0;
};

class RoadProbeComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(RoadProbeComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(RoadProbeComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) RoadProbeComponent(); }
    u32 getComponentClassCRC() const override { return RoadProbeComponent::GetClassCRCStatic(); }
};

constexpr const char* LevelPath = "world/arena/arena.isc";
constexpr const char* EnemyPath = "world/arena/enemy.act";
constexpr const char* DoorPath = "world/arena/door.act";
constexpr const char* WatcherPath = "world/arena/watcher.act";

class ArenaRoadTest : public gameinterfacetest::GameSpawnRoadFixture {
protected:
    void registerClasses() override {
        GameSpawnRoadFixture::registerClasses();
        m_record.m_actorsManager->getComponentsFactory().RegisterObject<RoadProbeComponent>();
        m_record.m_templateDatabase->getComponentTemplateFactory().RegisterObject<RoadProbeComponent_Template>();
    }
    void SetUp() override {
        GameSpawnRoadFixture::SetUp();
        {
            tpltest::ActorTemplateWriter enemy;
            enemy.add(RoadProbeComponent_Template::CreateNewObjectStatic());
            m_disc.put(cooked(EnemyPath), tpltest::writeBytes(enemy));
        }
        {
            tpltest::ActorTemplateWriter door;
            door.add(LinkComponent_Template::CreateNewObjectStatic());
            door.add(AnimLightComponent_Template::CreateNewObjectStatic());
            auto* arena = ArenaDoorComponent_Template::CreateNewObjectStatic();
            arena->m_openAnim = StringID("open");
            door.add(arena);
            m_disc.put(cooked(DoorPath), tpltest::writeBytes(door));
        }
        {
            tpltest::ActorTemplateWriter watcher;
            watcher.add(LinkComponent_Template::CreateNewObjectStatic());
            auto* detector = DeathDetectorComponent_Template::CreateNewObjectStatic();
            detector->m_allDead = 1;
            watcher.add(detector);
            auto* trigger = TriggerComponent_Template::CreateNewObjectStatic();
            trigger->m_perActor = 0;
            trigger->m_sendToSelf = 1;
            trigger->setOnEnterEvent(new EventGeneric());
            watcher.add(trigger);
            watcher.add(RoadProbeComponent_Template::CreateNewObjectStatic());
            m_disc.put(cooked(WatcherPath), tpltest::writeBytes(watcher));
        }

        // The level, with the door's and the watcher's links to the two
        // enemies in its records (the watcher's tagged "DEATH").
        Scene level;
        actorAt(level, EnemyPath, "enemyA", 1.f);
        actorAt(level, EnemyPath, "enemyB", 2.f);
        actorAt(level, EnemyPath, "guard", 3.f);
        auto links = [](bool death) {
            LinkComponent* link = LinkComponent::CreateNewObjectStatic();
            for (const char* enemy : {"enemyA", "enemyB"}) {
                link->getChildren().push_back(ChildEntry(ObjectPath(enemy)));
                if (death)
                    link->getChildren().back().addTag(StringID("DEATH"), String8(""));
            }
            return link;
        };
        actorAt(level, DoorPath, "door", 10.f)->addComponent(links(false));
        actorAt(level, WatcherPath, "watcher", 20.f)->addComponent(links(true));
        putLevel(LevelPath, level);
    }
    // The door's and the watcher's components in their template order.
    void update() {
        for (Actor* a : {m_door, m_watcher})
            for (u32 i = 0; i < a->getComponentCount(); ++i)
                a->getComponentAt(i)->Update(1.f / 60.f);
    }

    Actor* m_door = nullptr;
    Actor* m_watcher = nullptr;
};

TEST_F(ArenaRoadTest, TheDoorOpensAndTheWatcherFiresOnceTheUpdateAfterTheLastGuardDies) {
    LoadInfo info;
    info.m_mapPath = Path(LevelPath);
    const ObjectRef worldRef = m_record.m_worldManager->createAndLoadWorld(info);
    World* world = static_cast<World*>(worldRef.getObject());
    ASSERT_NE(world, nullptr);
    m_level = world->getRootScene();
    ASSERT_NE(m_level, nullptr);
    m_level->flushPending(0); // the level's actors join its scene
    m_door = levelActor("door");
    m_watcher = levelActor("watcher");
    Actor* guard = levelActor("guard");
    ASSERT_NE(m_door, nullptr);
    ASSERT_NE(m_watcher, nullptr);
    ASSERT_NE(guard, nullptr);
    guard->createParentBind(0, m_door, ActorBind::Root, 0, 1, 1, 0);
    LinkComponent* doorLink = m_door->GetComponent<LinkComponent>();
    LinkComponent* watcherLink = m_watcher->GetComponent<LinkComponent>();
    ASSERT_TRUE(doorLink && watcherLink);
    // Both links came with the level.
    ASSERT_EQ(doorLink->getChildren().size(), 2u);
    ASSERT_EQ(watcherLink->getChildren().size(), 2u);
    EXPECT_EQ(doorLink->getChildren()[1].getPath(), ObjectPath("enemyB"));
    EXPECT_TRUE(watcherLink->getChildren()[0].hasTag(StringID("DEATH")));
    ASSERT_EQ(m_door->getBindHandler().getChildCount(), 1u);

    ArenaDoorComponent* door = m_door->GetComponent<ArenaDoorComponent>();
    AnimLightComponent* light = m_door->GetComponent<AnimLightComponent>();
    TriggerComponent* trigger = m_watcher->GetComponent<TriggerComponent>();
    RoadProbeComponent* watcherProbe = m_watcher->GetComponent<RoadProbeComponent>();
    ASSERT_NE(door, nullptr);
    ASSERT_NE(light, nullptr);
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(watcherProbe, nullptr);
    RoadProbeComponent* a = levelActor("enemyA")->GetComponent<RoadProbeComponent>();
    RoadProbeComponent* b = levelActor("enemyB")->GetComponent<RoadProbeComponent>();
    RoadProbeComponent* g = guard->GetComponent<RoadProbeComponent>();
    ASSERT_TRUE(a && b && g);

    // One by one: the door and the watcher wait while any of them lives.
    for (RoadProbeComponent* dying : {a, g}) {
        dying->m_dead = 1;
        for (int f = 0; f < 3; ++f) {
            update();
            EXPECT_FALSE(door->isOpen());
            EXPECT_FALSE(light->getRequestedAnim().isValid());
        }
    }
    EXPECT_EQ(watcherProbe->m_entered, 0) << "enemyB lives";
    b->m_dead = 1;
    update();
    EXPECT_TRUE(door->isOpen());
    EXPECT_EQ(light->getRequestedAnim(), StringID("open"));
    EXPECT_EQ(watcherProbe->m_entered, 1);
    for (int f = 0; f < 5; ++f)
        update();
    EXPECT_EQ(watcherProbe->m_entered, 1) << "once for the whole list";
}

} // namespace arenaroadtest
