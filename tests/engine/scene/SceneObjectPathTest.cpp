// Object paths to and from nested scenes: a world whose root scene
// "world/level.isc" holds "hero" and the sub-scene actor "roomA"; roomA's
// scene holds "crate" and the sub-scene actor "closet"; closet's scene holds
// "mouse". A second world's root scene "world/other.isc" holds another hero.
#include "engine/scene/SceneObjectPathUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/id/ObjectPath.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/World.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;
using namespace scenetest;

// Gives the text form by value, so that it can be compared directly in an expectation.
std::string text(const ObjectPath& path) {
    std::string out;
    path.toString(out);
    return out;
}

// The fixture is itself the set of worlds: its PathWorlds base is what SceneObjectPathUtils
// receives through setWorlds(this).
class SceneObjectPathTest : public SceneFixture, public scenetest::PathWorlds {
protected:
    // Builds the tree from the root down. A nested scene only needs to exist before the holder
    // that points to it is made; its own content can be added later, as with the crate and the
    // closet.
    void SetUp() override {
        SceneFixture::SetUp();
        m_root = newScene("world/level.isc");
        m_room = newScene("world/room.isc");
        m_closet = newScene("world/closet.isc");
        m_hero = actor(*m_root, "hero");
        holder(*m_root, "roomA", *m_room);
        m_crate = actor(*m_room, "crate");
        holder(*m_room, "closet", *m_closet);
        m_mouse = actor(*m_closet, "mouse");
        m_otherRoot = newScene("world/other.isc");
        m_otherHero = actor(*m_otherRoot, "hero");

        // Only the two root scenes get a world. The room and the closet are reachable solely
        // through their sub-scene actors, which is why their file names never show up in a path.
        for (Scene* root : {m_root, m_otherRoot})
            addWorld(root);
        SceneObjectPathUtils::setWorlds(this);
    }
    // Reverse of SetUp: worlds and scenes go first, while the base fixture is still in place.
    void TearDown() override {
        deleteWorldsAndScenes();
        SceneFixture::TearDown();
    }

    Actor* actor(Scene& scene, const char* name) {
        Actor* a = Actor::CreateNewObjectStatic();
        a->setUserFriendly(String8(name));
        return addTo(scene, a);
    }
    // Links both ways, since the two directions serve different lookups: the actor's sub-scene is
    // followed when a path goes down by name, the scene's holder when a path is built upwards from
    // an object.
    SubSceneActor* holder(Scene& scene, const char* name, Scene& content) {
        SubSceneActor* a = SubSceneActor::CreateNewObjectStatic();
        a->setUserFriendly(String8(name));
        a->setSubScene(&content);
        content.setSubSceneActorHolder(a);
        return addTo(scene, a);
    }

    Scene* m_root = nullptr;
    Scene* m_room = nullptr;
    Scene* m_closet = nullptr;
    Scene* m_otherRoot = nullptr;
    // Plain pointers to objects registered in the scenes. A test that destroys one must reset its
    // pointer or leave it alone from then on.
    Actor* m_hero = nullptr;
    Actor* m_crate = nullptr;
    Actor* m_mouse = nullptr;
    Actor* m_otherHero = nullptr;
};

TEST_F(SceneObjectPathTest, AbsolutePathsNameTheRootFileThenTheSubSceneActors) {
    struct Case {
        Actor* object;
        Scene* scene;
        const char* text;
        u32 levels;
    };
    // The level count leaves out the object's own name. For the crate the levels are
    // "world/level.isc" and "roomA", hence 2, and "crate" is the name looked up in the last scene.
    const Case cases[] = {
        {m_hero, m_root, "world/level.isc|hero", 1},
        {m_crate, m_room, "world/level.isc|roomA|crate", 2},
        {m_mouse, m_closet, "world/level.isc|roomA|closet|mouse", 3},
    };
    for (const Case& c : cases) {
        ObjectPath path;
        SceneObjectPathUtils::getAbsolutePathFromObject(c.object, path);
        EXPECT_TRUE(path.isAbsolute()) << c.text;
        EXPECT_EQ(path.getLevelCount(), c.levels) << c.text;
        EXPECT_EQ(text(path), c.text);
        EXPECT_EQ(path.getCachedId(), c.object->getObjectId());

        // From the text form alone (no cached id): by name, then by id.
        const ObjectPath parsed(c.text);
        ASSERT_TRUE(parsed.isAbsolute());
        EXPECT_FALSE(parsed.getCachedId().isValid());
        EXPECT_EQ(SceneObjectPathUtils::getSceneFromAbsolutePath(parsed), c.scene) << c.text;
        // Resolving writes to the path even though it is const: the cached id, invalid until now,
        // is filled in. The order of these checks therefore matters, as the same call made again
        // below takes the route by id.
        EXPECT_EQ(SceneObjectPathUtils::getObjectFromAbsolutePath(parsed), c.object) << c.text;
        EXPECT_EQ(parsed.getCachedId(), c.object->getObjectId()) << "the resolution caches the id";
        EXPECT_EQ(SceneObjectPathUtils::getObjectFromAbsolutePath(parsed), c.object) << "found again by id";

        // The world is named by the first level, the root scene's file, however deep the object
        // is.
        String8 world;
        SceneObjectPathUtils::getWorldFromAbsolutePath(parsed, world);
        EXPECT_EQ(world, String8("world/level.isc"));
    }
}

TEST_F(SceneObjectPathTest, RelativePathsGoUpWithParentLevelsAndDownByName) {
    struct Case {
        Actor* from;
        Actor* to;
        const char* text;
    };
    // Paths start from the scene holding the asking object, not from the object. From the mouse,
    // the first ".." leads from closet to room, the second from room to the root scene, where
    // "hero" is found. For the hero itself no level is needed, so the path is just its name.
    const Case cases[] = {
        {m_mouse, m_hero, "..|..|hero"},    {m_crate, m_hero, "..|hero"},   {m_hero, m_mouse, "roomA|closet|mouse"},
        {m_crate, m_mouse, "closet|mouse"}, {m_mouse, m_crate, "..|crate"}, {m_hero, m_hero, "hero"},
    };
    for (const Case& c : cases) {
        ObjectPath path;
        ASSERT_TRUE(SceneObjectPathUtils::getRelativePathFromObject(c.from, c.to, path)) << c.text;
        EXPECT_FALSE(path.isAbsolute());
        EXPECT_EQ(text(path), c.text);
        EXPECT_EQ(path.getCachedId(), c.to->getObjectId());

        const ObjectPath parsed(c.text);
        // The parsed path has no cached id, so this goes through the levels by name and proves
        // that the text alone is enough.
        EXPECT_EQ(SceneObjectPathUtils::getObjectFromRelativePath(c.from, parsed), c.to) << c.text;
    }
}

TEST_F(SceneObjectPathTest, PathsThatDoNotResolveAnswerNothing) {
    ObjectPath heroPath;
    ObjectPath otherPath;
    SceneObjectPathUtils::getAbsolutePathFromObject(m_hero, heroPath);
    SceneObjectPathUtils::getAbsolutePathFromObject(m_otherHero, otherPath);
    ObjectPath out;
    // Parent levels stop at a root scene, so no relative path can lead from one world to another,
    // even though both objects are called "hero".
    EXPECT_FALSE(SceneObjectPathUtils::resolveRelativePath(heroPath, otherPath, out)) << "different root scenes";
    EXPECT_FALSE(SceneObjectPathUtils::resolveRelativePath(ObjectPath("..|hero"), heroPath, out)) << "relative input";
    EXPECT_FALSE(SceneObjectPathUtils::getRelativePathFromObject(m_hero, m_otherHero, out));

    EXPECT_EQ(SceneObjectPathUtils::getObjectFromRelativePath(m_hero, heroPath), nullptr)
        << "an absolute path is not relative, even when it names an object";
    const char* unresolved[] = {
        "world/level.isc|roomB|crate",  // no such sub-scene actor
        "world/level.isc|hero|crate",   // not a sub-scene actor
        "world/nowhere.isc|hero",       // no such root scene
        "world/level.isc|roomA|nobody", // no such object
    };
    for (const char* t : unresolved)
        EXPECT_EQ(SceneObjectPathUtils::getObjectFromAbsolutePath(ObjectPath(t)), nullptr) << t;
    EXPECT_EQ(SceneObjectPathUtils::getObjectFromRelativePath(m_hero, ObjectPath("..|hero")), nullptr)
        << "above the root scene";
    // Names are looked up one scene at a time: "closet" is in the room's scene, while the hero's
    // scene holds only "roomA". The crate resolves this same text.
    EXPECT_EQ(SceneObjectPathUtils::getObjectFromRelativePath(m_hero, ObjectPath("closet|mouse")), nullptr);

    // Starts out non-empty, so the check below proves that a path without a world clears the
    // output instead of leaving it as it was.
    String8 world("x");
    SceneObjectPathUtils::getWorldFromAbsolutePath(ObjectPath("..|hero"), world);
    EXPECT_TRUE(world.isEmpty());

    // Without worlds no absolute path resolves.
    SceneObjectPathUtils::setWorlds(nullptr);
    // heroPath already carries the hero's cached id. The id is not enough by itself, because the
    // root scene to search must first be found among the worlds.
    EXPECT_EQ(SceneObjectPathUtils::getObjectFromAbsolutePath(heroPath), nullptr);
    SceneObjectPathUtils::setWorlds(this);
    EXPECT_EQ(SceneObjectPathUtils::getObjectFromAbsolutePath(heroPath), m_hero);

    // An object in no scene: absolute, no level.
    Actor loose;
    // This actor is never registered in a scene, so there is no root file to put in front of its
    // name. Being absolute is thus a property of its own, not a result of having levels.
    loose.setUserFriendly(String8("loose"));
    ObjectPath loosePath;
    SceneObjectPathUtils::getAbsolutePathFromObject(&loose, loosePath);
    EXPECT_TRUE(loosePath.isAbsolute());
    EXPECT_EQ(loosePath.getLevelCount(), 0u);
    EXPECT_EQ(text(loosePath), "loose");
}

TEST_F(SceneObjectPathTest, TheCachedIdDecidesOnceSet) {
    // A cached id naming an object that is not a pickable answers nothing.
    Scene* notAPickable = Scene::CreateNewObjectStatic();
    // Enters the object in the scene's identity map only. It can be found by id there, yet it is
    // not among the scene's pickables.
    m_root->registerObjectWithID(notAPickable);
    ObjectPath path("world/level.isc|hero");
    // The text still names the existing hero. Getting nothing shows that a set id is final: there
    // is no second try by name.
    path.setCachedId(notAPickable->getObjectId());
    EXPECT_EQ(SceneObjectPathUtils::getObjectFromAbsolutePath(path), nullptr);
    // Must come before the delete, otherwise the identity map would keep a pointer to a destroyed
    // object.
    m_root->unregisterObjectWithID(notAPickable->getObjectId());
    delete notAPickable;

    // Resolved once by name; the object replaced by another of the same
    // name is no longer found through the cached id.
    ObjectPath cached("world/level.isc|hero");
    ASSERT_EQ(SceneObjectPathUtils::getObjectFromAbsolutePath(cached), m_hero);
    // With 1 the object is destroyed once the flush has run, so m_hero must not be used in the
    // rest of this test.
    m_root->unregisterPickable(m_hero, 1);
    m_root->flushPending(0);
    Actor* newHero = actor(*m_root, "hero");
    // The new hero has the same name but an id of its own, so the path holding the old id finds
    // nothing. The next line uses a new path without a cached id and finds it by name.
    EXPECT_EQ(SceneObjectPathUtils::getObjectFromAbsolutePath(cached), nullptr);
    EXPECT_EQ(SceneObjectPathUtils::getObjectFromAbsolutePath(ObjectPath("world/level.isc|hero")), newHero);
}

// A remembered resolution answers what a fresh one would, through every
// change of what the path may name: the named object renamed, made again
// with the same id, destroyed; other objects coming and going; the path
// changed; the named object taken out of its scene alive and put back; the
// asking object moved to another scene; a path with levels.
TEST_F(SceneObjectPathTest, ARememberedResolutionFollowsEveryChange) {
    // The asking object for both paths. It stays in the root scene until the last step.
    Actor* door = actor(*m_root, "door");
    ObjectPath path("hero");
    ObjectPath nested("roomA|crate");
    // One memo for each path, so that neither resolution pushes the other out between steps.
    RelativePathMemo memo;
    RelativePathMemo nestedMemo;
    ObjectId heroId;
    Actor* visitor = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other and cannot be reordered: "put back" needs the visitor taken
    // out alive just before, and "destroyed" acts on the hero made by the step above it.
    const std::vector<Step> steps = {
        {"first resolution, by name", [] {}},
        {"nothing changed", [] {}},
        {"renamed", [&] { m_hero->setUserFriendly(String8("renamed")); }},
        {"another object comes", [&] { visitor = actor(*m_root, "visitor"); }},
        {"made again with the same id",
         [&] {
             heroId = m_hero->getObjectId();
             m_root->unregisterPickable(m_hero, 1);
             m_root->flushPending(0);
             Actor* again = Actor::CreateNewObjectStatic();
             again->setUserFriendly(String8("hero"));
             // The old id is given before the actor is added, so that the scene registers it under
             // that id. Only the object behind the id differs then, which a memo trusting the id
             // or an old pointer would miss.
             again->setObjectId(heroId);
             m_hero = addTo(*m_root, again);
         }},
        {"destroyed",
         [&] {
             m_root->unregisterPickable(m_hero, 1);
             m_root->flushPending(0);
             m_hero = nullptr;
         }},
        {"the path changed", [&] { path = ObjectPath("visitor"); }},
        {"taken out of its scene, still alive",
         [&] {
             // With 0 the object leaves the scene but is not destroyed, which lets the next step
             // add the same visitor again.
             m_root->unregisterPickable(visitor, 0);
             m_root->flushPending(0);
         }},
        {"put back", [&] { addTo(*m_root, visitor); }},
        {"the crate's room emptied",
         [&] {
             // Matters to the nested path alone: "roomA" still resolves, but the crate in its
             // scene is gone.
             m_room->unregisterPickable(m_crate, 1);
             m_room->flushPending(0);
         }},
        {"the asker moved to another scene",
         [&] {
             // Taken out with 0, because the same door goes on asking from the other root scene.
             m_root->unregisterPickable(door, 0);
             m_root->flushPending(0);
             addTo(*m_otherRoot, door);
             path = ObjectPath("hero");
         }},
    };
    for (const Step& step : steps) {
        step.change();
        // Copied before the memo runs, since a resolution can store an id in the path it is given.
        // Both sides so start from the same cached id, and the direct resolution cannot profit
        // from the memo's.
        const ObjectPath fresh = path;
        const ObjectPath freshNested = nested;
        EXPECT_EQ(memo.getObjectFromRelativePath(door, path),
                  SceneObjectPathUtils::getObjectFromRelativePath(door, fresh))
            << step.what;
        EXPECT_EQ(nestedMemo.getObjectFromRelativePath(door, nested),
                  SceneObjectPathUtils::getObjectFromRelativePath(door, freshNested))
            << step.what;
    }
    // Agreement alone would also hold if both sides answered null at the end. The first world's
    // hero was destroyed, so the right answer is the hero of the scene the door is now in.
    EXPECT_EQ(memo.getObjectFromRelativePath(door, path), m_otherHero);
}

TEST_F(SceneObjectPathTest, ASceneNestedInItselfStopsAtTheDepthLimit) {
    Scene* loop = newScene("world/loop.isc");
    Actor* inside = actor(*loop, "inside");
    // The scene becomes its own content: its holder is an actor that it contains itself, so
    // climbing from "inside" meets "self" again at every step and never gets to a root.
    SubSceneActor* self = holder(*loop, "self", *loop);
    ObjectPath path;
    SceneObjectPathUtils::getAbsolutePathFromObject(inside, path);
    EXPECT_EQ(path.getLevelCount(), u32(SceneObjectPathUtils::MaxSceneDepth));
    // The climb is cut off before any root scene is found, so the first level is the name "self"
    // and not the file "world/loop.isc".
    EXPECT_EQ(path.getLevel(0).m_name, self->getUserFriendly());
}

} // namespace
