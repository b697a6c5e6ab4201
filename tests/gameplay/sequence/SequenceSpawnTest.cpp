// The actors a sequence makes for itself: one of the four generic
// templates per kind of need (animations, sounds, a text, both), equipped
// with exactly the animations and sounds its events name; an own template
// path trimmed; a name spawned once; the 50 Hz sound files; a spawned actor
// deleted; and a stand-in dressed in a costume through a copy of its
// template that the actor owns and hot-reloads with.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/resources/AliasManager.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundDescriptor.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/ui/UITextBox.h"
#include "support/ComponentLoading.h"
#include "tests/engine/display/SmallComponentTestSupport.h"

namespace {

using namespace ZOK;

// These paths do double duty: SetUp puts an actor template under each, and the tests compare them
// with what a spawned actor reports. The first four are reached through aliases, while OwnPath is
// only found when a caller names it.
constexpr const char* AnimSpawnPath = "seq/anim_spawn.act";
constexpr const char* SoundSpawnPath = "seq/sound_spawn.act";
constexpr const char* TextSpawnPath = "seq/text_spawn.act";
constexpr const char* BothSpawnPath = "seq/both_spawn.act";
constexpr const char* OwnPath = "seq/own.act";

// Holds a scene with one sequence actor whose player is loaded from m_score. The tests call
// spawnActor directly and never play the sequence, so the events serve only as the list of what
// each actor name needs.
class SequenceSpawnTest : public smallcomptest::SmallComponentFixture {
protected:
    void SetUp() override {
        SmallComponentFixture::SetUp();
        // A factory can only make the classes it knows, so all registration comes before the
        // player is loaded and before anything is spawned.
        GameplayFactoryFiller::fillSequenceComponents(m_actors->getSequenceEventsFactory());
        ObjectFactory& components = m_actors->getComponentsFactory();
        components.RegisterObject<AnimLightComponent>();
        components.RegisterObject<SoundComponent>();
        components.RegisterObject<UITextBox>();
        ObjectFactory& templates = m_db->getComponentTemplateFactory();
        templates.RegisterObject<AnimLightComponent_Template>();
        templates.RegisterObject<SoundComponent_Template>();
        templates.RegisterObject<UITextBox_Template>();
        // The component list is the whole difference between these templates. An actor made from
        // the animation one has no sound component at all, which the first test checks on the
        // walker.
        putActorTemplate(AnimSpawnPath, {animTemplate()});
        putActorTemplate(SoundSpawnPath, {SoundComponent_Template::CreateNewObjectStatic()});
        putActorTemplate(TextSpawnPath, {UITextBox_Template::CreateNewObjectStatic()});
        putActorTemplate(BothSpawnPath, {animTemplate(), SoundComponent_Template::CreateNewObjectStatic()});
        putActorTemplate(OwnPath, {SoundComponent_Template::CreateNewObjectStatic()});
        m_aliases.reset(new AliasManager());
        const std::pair<const char*, const char*> aliases[] = {{"tpl_ActorInSequenceAnim_Spawn", AnimSpawnPath},
                                                               {"tpl_ActorInSequenceSound_Spawn", SoundSpawnPath},
                                                               {"tpl_ActorInSequenceText_Spawn", TextSpawnPath},
                                                               {"tpl_ActorInSequence_Spawn", BothSpawnPath}};
        for (const auto& [name, path] : aliases) {
            // The alias is keyed by the lower-cased name, while the second argument of setAlias
            // keeps the capitals as written.
            String key(name);
            key.toLower();
            m_aliases->getContainer().setAlias(key, String(name), String(path));
        }
        // The needs follow from the names: walker has only animations, singer only a sound, talker
        // only a text, and both has an animation and a sound. No event names "own" or "nobody", so
        // they need nothing generic.
        m_score.addEvent(anim("walker", "anims/walk.anm"));
        m_score.addEvent(anim("walker", "anims/walk.anm")); // the same animation once
        m_score.addEvent(anim("walker", "wave", PlayAnim_evtTemplate::Mode_SubAnim));
        // The 50 Hz flag is on although the loop runs at 60, so the first test also shows that the
        // flag alone does not change the file.
        m_score.addEvent(sound("singer", "sounds/sing.wav", -6.f, 1));
        m_score.addEvent(anim("both", "anims/jump.anm"));
        m_score.addEvent(sound("both", "sounds/hop.wav", 0.f, 0));
        auto* text = PlayText_evtTemplate::CreateNewObjectStatic();
        text->m_actorName = StringID("talker");
        m_score.addEvent(text);
        // Runs after the last event is added and before the player is loaded from the score.
        m_score.updateHierarchy();
        m_scene.reset(new Scene());
        m_sequence = new Actor();
        // A position away from the origin lets the tests tell an offset from an absolute place:
        // with the offset (1, 0, 0) the spawned actor must stand at (3, 1, 0).
        m_sequence->setPos(Vec3d(2.f, 1.f, 0.f));
        m_scene->registerPickable(m_sequence);
        // Registration is only queued until this call, so it runs before the player component is
        // added to the actor.
        m_scene->processRegisterPending();
        // The player goes on reading m_score after loading: the 50 Hz test changes flags in it
        // later and expects the next spawn to follow them. The score must therefore stay alive as
        // long as the player.
        m_seq = zoktest::addLoadedComponent<SequencePlayerComponent>(*m_sequence, m_score);
    }
    void TearDown() override {
        // The scene goes first, while the alias manager and the base fixture's services are still
        // up.
        m_scene.reset();
        m_aliases.reset();
        // The rate is global state. Restoring it here also covers a test that an ASSERT ends while
        // the rate is still 50.
        Singletons::m_this.setAppLoopFPS(60.f);
        SmallComponentFixture::TearDown();
    }
    // Makes a new object per call, because two actor templates use it and each needs a component
    // template of its own.
    static AnimLightComponent_Template* animTemplate() {
        auto* t = AnimLightComponent_Template::CreateNewObjectStatic();
        t->m_animPath = Path("anim/");
        return t;
    }
    // The mode decides how the text is read. In Mode_Path "anims/walk.anm" gives a sub-animation
    // named "walk", from the file name without its extension; in Mode_SubAnim "wave" is already
    // the name.
    static PlayAnim_evtTemplate* anim(const char* actor, const char* text,
                                      PlayAnim_evtTemplate::AnimMode mode = PlayAnim_evtTemplate::Mode_Path) {
        auto* e = PlayAnim_evtTemplate::CreateNewObjectStatic();
        e->m_actorName = StringID(actor);
        e->m_objectPath = ObjectPath(actor);
        e->m_mode = mode;
        e->m_anim = text;
        return e;
    }
    // The volume is in decibels, and the descriptor built from the event holds it as a linear
    // factor. Only the actor's name is set, not an object path as for the animations.
    static PlaySound_evtTemplate* sound(const char* actor, const char* path, f32 volume, i32 is50Hz) {
        auto* e = PlaySound_evtTemplate::CreateNewObjectStatic();
        e->m_actorName = StringID(actor);
        e->m_soundPath = Path(path);
        e->m_volume = volume;
        e->m_is50Hz = is50Hz;
        return e;
    }
    // The empty object path leaves the lookup to the name alone. The result is null for a name
    // never spawned or already deleted.
    Actor* spawned(const char* name) const { return m_seq->getActorFromObjectPath(ObjectPath(), StringID(name)); }
    // Gives null when the actor, its sound component or the named descriptor is missing, so a test
    // needs to check one pointer only.
    const SoundDescriptor_Template* soundOf(const Actor* actor, const char* name) const {
        const SoundComponent* sounds = actor ? actor->GetComponent<SoundComponent>() : nullptr;
        const SoundDescriptor* d = sounds ? sounds->getDescriptor(StringID(name)) : nullptr;
        return d ? d->getTemplate() : nullptr;
    }

    std::unique_ptr<AliasManager> m_aliases;
    SequencePlayerComponent_Template m_score;
    std::unique_ptr<Scene> m_scene; // made once the id servers are up
    // The fixture keeps plain pointers to the actor and its player; both are dead once TearDown
    // has reset the scene.
    Actor* m_sequence = nullptr;
    SequencePlayerComponent* m_seq = nullptr;
};

// Spawns each name with an empty template path, so the player has to choose the template from the
// score's events.
TEST_F(SequenceSpawnTest, EachNeedGetsItsGenericTemplateWithExactlyItsAnimationsAndSounds) {
    struct Row {
        const char* name;
        const char* templatePath; // null: nothing spawned
    };
    const Row rows[] = {
        {"walker", AnimSpawnPath}, {"singer", SoundSpawnPath}, {"talker", TextSpawnPath},
        {"both", BothSpawnPath},   {"nobody", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The result is 1 when an actor stands under the name and 0 when nothing was made. The
        // final 1 asks for a flipped actor.
        EXPECT_EQ(m_seq->spawnActor(ObjectPath(row.name), StringID(row.name), String8(""), Vec3d(1.f, 0.f, 0.f), 1),
                  row.templatePath ? 1 : 0);
        Actor* actor = spawned(row.name);
        if (!row.templatePath) {
            EXPECT_EQ(actor, nullptr);
            continue;
        }
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->getTemplatePathRef(), Path(row.templatePath));
        EXPECT_EQ(actor->getPos(), Vec3d(3.f, 1.f, 0.f)) << "the sequence's position and the offset";
        EXPECT_EQ(actor->getUserFriendly(), String8(row.name));
        EXPECT_EQ(actor->isEnabled(), 0) << "disabled until its spawn event's span";
        EXPECT_EQ(actor->isSerializable(), 0);
        EXPECT_EQ(actor->isAllowedInCells(), 0);
        EXPECT_EQ(actor->isFlipped(), 1);
    }
    // Four for five rows: the name without needs must not leave an empty entry in the table.
    EXPECT_EQ(m_seq->getSpawnedActors().size(), 4u);

    const AnimLightComponent* walker = spawned("walker")->GetComponent<AnimLightComponent>();
    ASSERT_NE(walker, nullptr);
    // The walker has three events, but the two with the same path count as one: walk and wave make
    // 2.
    EXPECT_EQ(walker->getSubAnimSet().getSubAnimCount(), 2u) << "walk once, and wave";
    EXPECT_GE(walker->getSubAnimSet().getSubAnimIndex(StringID("walk")), 0);
    EXPECT_GE(walker->getSubAnimSet().getSubAnimIndex(StringID("wave")), 0);
    const SoundDescriptor_Template* sing = soundOf(spawned("singer"), "sing");
    ASSERT_NE(sing, nullptr);
    // Decibels become a factor by 10^(dB / 20), here 10^(-6 / 20) = 0.501.
    EXPECT_NEAR(sing->m_volume.getValue(), 0.501f, 0.001f) << "-6 dB";
    ASSERT_EQ(sing->getFileCount(), 1u);
    EXPECT_EQ(sing->m_files[0], Path("sounds/sing.wav")) << "at 60 Hz the event's own file";
    EXPECT_EQ(sing->m_bus, StringID("SFX"));
    const Actor* both = spawned("both");
    // The score names three different animations, and this actor gets only the one from its own
    // event.
    EXPECT_EQ(both->GetComponent<AnimLightComponent>()->getSubAnimSet().getSubAnimCount(), 1u);
    EXPECT_NE(soundOf(both, "hop"), nullptr);
    EXPECT_EQ(spawned("walker")->GetComponent<SoundComponent>(), nullptr);

    // A name spawned before spawns nothing more.
    EXPECT_EQ(m_seq->spawnActor(ObjectPath("walker"), StringID("walker"), String8(""), Vec3d(), 0), 1);
    // The 1 returned for a repeated name means that the actor is there, not that a new one was
    // made, so the count is what proves it.
    EXPECT_EQ(m_seq->getSpawnedActors().size(), 4u);

    // A spawned actor deleted leaves the tables and its scene.
    Actor* singer = spawned("singer");
    m_seq->deleteSpawnActor(singer);
    // The scene also puts off removals, so the queue is worked off before the tables are checked.
    m_scene->processRegisterPending();
    EXPECT_EQ(spawned("singer"), nullptr);
    EXPECT_EQ(m_seq->getSpawnedActors().size(), 3u);
    // m_seq is a component of this actor, so the next line could not run if the call deleted
    // whatever it is given.
    m_seq->deleteSpawnActor(m_sequence); // not one it spawned: nothing
    EXPECT_EQ(m_seq->getSpawnedActors().size(), 3u);
}

// Two matters of choosing a file: the template path handed to spawnActor, and the sound file
// picked from the rate and the event's flag.
TEST_F(SequenceSpawnTest, AnOwnTemplatePathIsTrimmedAndSoundsAt50HzTakeTheirVariant) {
    // No event names "own", so the given path alone causes the spawn. The spaces and the tab must
    // go, or no template would be found under the path.
    EXPECT_EQ(m_seq->spawnActor(ObjectPath("own"), StringID("own"), String8("  seq/own.act \t"), Vec3d(), 0), 1);
    ASSERT_NE(spawned("own"), nullptr);
    EXPECT_EQ(spawned("own")->getTemplatePathRef(), Path(OwnPath));

    struct Row {
        const char* name;
        f32 fps;
        i32 flag;
        const char* file;
    };
    // The variant needs both conditions, 50 Hz and the flag. Its name puts "_50fps" before the
    // extension: sing.wav becomes sing_50fps.wav.
    const Row rows[] = {
        {"50 Hz with the flag", 50.f, 1, "sounds/sing_50fps.wav"},
        {"50 Hz without it", 50.f, 0, "sounds/sing.wav"},
        {"60 Hz with the flag", 60.f, 1, "sounds/sing.wav"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rate and the flags are set before the spawn, since the descriptor with its file is
        // built there.
        Singletons::m_this.setAppLoopFPS(row.fps);
        for (SequenceEvent_Template* e : m_score.m_events)
            if (auto* s = DynamicCast<PlaySound_evtTemplate>(e))
                s->m_is50Hz = row.flag;
        // The singer of the row before must go, because a name already spawned would return 1 and
        // keep the old file. In the first row there is none yet.
        Actor* singer = spawned("singer");
        if (singer)
            m_seq->deleteSpawnActor(singer);
        m_scene->processRegisterPending();
        ASSERT_EQ(m_seq->spawnActor(ObjectPath("singer"), StringID("singer"), String8(""), Vec3d(), 0), 1);
        const SoundDescriptor_Template* sing = soundOf(spawned("singer"), "sing");
        ASSERT_NE(sing, nullptr) << "named after the event's path, not the file";
        EXPECT_EQ(sing->m_files[0], Path(row.file));
    }
}

// Follows one costume from the bank changes to the actor's own template, then through a hot
// reload.
TEST_F(SequenceSpawnTest, ACostumeIsACopyOfTheTemplateTheActorOwnsAndReloadsWith) {
    ASSERT_EQ(m_seq->spawnActor(ObjectPath("walker"), StringID("walker"), String8(""), Vec3d(), 0), 1);
    Actor* walker = spawned("walker");
    // Taken before the change, as this is the template that every actor spawned from the same path
    // would share.
    const Actor_Template* shared = walker->getTemplate();
    ASSERT_NE(shared, nullptr);
    BankChangeList costume;
    BankChange_Template red;
    red.m_bankName = StringID("body");
    red.m_texturePath = Path("costume/red.tga");
    red.m_key = 2;
    // Same bank and texture as the first change, so the key alone explains why the two are treated
    // differently.
    BankChange_Template none = red;
    none.m_key = 0xFFFFFFFFu;
    costume.push_back(red);
    costume.push_back(none);
    ASSERT_EQ(m_seq->applyBankChangeOnActor(StringID("walker"), walker, &costume), 1);
    Actor_Template* copy = walker->getInstanceTemplate();
    ASSERT_NE(copy, nullptr);
    // Writing the costume into the shared template would dress other actors made from it as well.
    EXPECT_NE(copy, shared);
    const AnimLightComponent_Template* anim = nullptr;
    for (TemplateActorComponent* c : copy->getComponents())
        if (!anim)
            anim = DynamicCast<AnimLightComponent_Template>(c);
    ASSERT_NE(anim, nullptr);
    // Both changes stay in the list, but only the one with key 2 adds a patch bank. Its path is
    // the texture's with the extension replaced: red.tga gives red.pbk.
    ASSERT_EQ(anim->m_subAnimSet.m_bankChanges.size(), 2u);
    EXPECT_EQ(anim->m_subAnimSet.m_bankChanges[0].m_key, 2u);
    ASSERT_EQ(anim->m_extraPatchBanks.size(), 1u) << "only the change with a state index";
    EXPECT_EQ(anim->m_extraPatchBanks[0], String8("costume/red.pbk"));
    // The copy lists walk and wave in the order of the score's events, so walk comes first.
    ASSERT_EQ(anim->m_subAnimSet.m_subAnims.size(), 2u) << "rebuilt from the score's animations";
    EXPECT_EQ(anim->m_subAnimSet.m_subAnims[0].m_name, StringID("walk"));

    // The actor reloads with the copy it owns.
    ActorHotReload data;
    // The component is looked up again after the reload and not held across it, since a reload may
    // replace the actor's components.
    walker->fillHotReloadDataAndHotReload(data, 1, 0);
    EXPECT_EQ(walker->getTemplate(), copy);
    ASSERT_NE(walker->GetComponent<AnimLightComponent>(), nullptr);
    // The same object found in the copy above, so the component draws on the costume and not on
    // the shared template.
    EXPECT_EQ(walker->GetComponent<AnimLightComponent>()->getAnimTemplate(), anim);
}

} // namespace
