// The feedback effects manager: the nine-pair lookup as a table of entries
// and answers, the two steps of one lookup, owners preloaded (with the
// fallback tag), the custom categories and descriptor names, both pools of
// 128, the table file (hand-written bytes, our writer, bad counts, unknown
// descriptors) and init through the alias, and the templates that call
// addOwner when they load.
#include "engine/feedback/FeedbackFXManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/resources/AliasManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "support/Bytes.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tools/writers/GameDataWriter.h"

namespace feedbacktest {

using namespace ZOK;

// --- recording descriptors ----------------------------------------------------------

std::vector<std::pair<std::string, const ResourceGroup*>> g_feedbackPreloads;

// Makes preloading visible: instead of loading, addToResourceGroup notes the name and the group in
// a global list. The list is global because the method is const and is called through the base
// class. The tests share it, so each one clears it before the step it looks at.
class RecordingSoundDescriptor : public SoundDescriptor_Template {
public:
    // The text is kept beside the StringID so that preloads can be compared by readable name.
    RecordingSoundDescriptor(const char* name) : SoundDescriptor_Template(StringID(name)), m_text(name) {}
    void addToResourceGroup(ResourceGroup* group) const override { g_feedbackPreloads.push_back({m_text, group}); }
    void onTemplateLoaded() override { ++m_loaded; }
    std::string m_text;
    int m_loaded = 0;
};

// Writes to the same list as the sound version, so the list also shows the order between sounds
// and effects.
class RecordingFxDescriptor : public FxDescriptor_Template {
public:
    RecordingFxDescriptor(const char* name) : FxDescriptor_Template(StringID(name)), m_text(name) {}
    void addToResourceGroup(ResourceGroup* group) const override { g_feedbackPreloads.push_back({m_text, group}); }
    std::string m_text;
};

// A control named `name`, owned by `owner`, with these listed sounds and
// effects.
FXControl* feedbackControl(const char* name, const char* owner = nullptr, std::vector<const char*> sounds = {},
                           std::vector<const char*> fxs = {}) {
    // The caller gets a raw pointer. Put into a template's table with feedbackPut, the control
    // belongs to that table.
    FXControl* c = new FXControl();
    c->m_name = StringID(name);
    // With no owner given, m_owner keeps its default, and the control ends up in no owner's list.
    if (owner)
        c->m_owner = StringID(owner);
    for (const char* s : sounds)
        c->m_sounds.push_back(StringID(s));
    for (const char* f : fxs)
        c->m_fxs.push_back(StringID(f));
    return c;
}

void feedbackPut(FeedbackFXManager_Template& tpl, const char* actor, const char* target, const char* action,
                 FXControl* control) {
    // Each index step creates the entry when it is missing. A null control therefore still leaves
    // the action listed for this actor and target, which the two-step test relies on.
    FXControl*& slot = tpl.m_feedbackTable[StringID(actor)].m_actions[StringID(target)].m_controls[StringID(action)];
    // A slot just created holds null, so this does nothing for it. For a repeated key it frees the
    // control about to be replaced.
    delete slot;
    slot = control;
}

// A StringID can be compared but not turned back into text here, so the known names are tried in
// turn. A control whose name is not in the list gives "?", so a new test name has to be added
// there too.
std::string feedbackName(const FXControl* c) {
    if (!c)
        return "none";
    // The tests name controls with short texts; find it back by id.
    static const char* const names[] = {"c11", "c21", "c12", "c22", "c13", "c23", "c31", "c32", "c33", "cX"};
    for (const char* n : names)
        if (c->m_name == StringID(n))
            return n;
    return "?";
}

// --- lookup -----------------------------------------------------------------------

struct Entry {
    const char* actor;
    const char* target;
    const char* action;
    const char* control;
};

struct LookupCase {
    const char* name;
    std::vector<Entry> entries;
    // Name of the control the search should return, or "none" for a null result.
    const char* answer;
};

// The digits of a control name are the positions of its actor tag and its target, so c21 belongs
// to a2 and t1. For the two specific tags the target outranks the tag: (a2, t1) comes before (a1,
// t2). Both tags are tried on the default target before the default actor is tried at all, so c23
// wins over c31.
TEST(FeedbackFXManagerLookup, TheNinePairsInOrderAsATable) {
    // a1 "hero2" (the tag serialised second), a2 "hero1", a3 the default
    // actor; t1 "ice1", t2 "ice2", t3 the default material; action "land".
    const LookupCase cases[] = {
        {"nothing", {}, "none"},
        {"only the two defaults: the ninth pair", {{"DefaultActor", "DefaultMaterial", "land", "c33"}}, "c33"},
        {"(a2, t1) wins over (a1, t2)", {{"hero1", "ice1", "land", "c21"}, {"hero2", "ice2", "land", "c12"}}, "c21"},
        {"(a1, t1) first of all",
         {{"hero2", "ice1", "land", "c11"},
          {"hero1", "ice1", "land", "c21"},
          {"DefaultActor", "DefaultMaterial", "land", "c33"}},
         "c11"},
        {"a specific actor on the default target before the default actor on a specific target",
         {{"hero1", "DefaultMaterial", "land", "c23"}, {"DefaultActor", "ice1", "land", "c31"}},
         "c23"},
        {"(a1, t3) before (a2, t3)",
         {{"hero1", "DefaultMaterial", "land", "c23"}, {"hero2", "DefaultMaterial", "land", "c13"}},
         "c13"},
        {"the default actor's specific targets in order",
         {{"DefaultActor", "ice2", "land", "c32"}, {"DefaultActor", "DefaultMaterial", "land", "c33"}},
         "c32"},
        {"another action does not answer", {{"hero2", "ice1", "jump", "c11"}}, "none"},
        // The action is listed for hero2 (under ice2) and for ice1 (under
        // hero1): (a1, t1) passes the first step, gives null, and the search
        // goes on to (a2, t1).
        {"listed under both tags but not for the pair: the next pair",
         {{"hero2", "ice2", "land", "c12"}, {"hero1", "ice1", "land", "c21"}},
         "c21"},
        {"an entry for an unrelated actor and target answers nothing", {{"enemy", "stone", "land", "cX"}}, "none"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the manager and so destroyed after it, because the manager is set up
        // from this template.
        FeedbackFXManager_Template tpl;
        for (const Entry& e : c.entries)
            feedbackPut(tpl, e.actor, e.target, e.action, feedbackControl(e.control));
        FeedbackFXManager manager;
        manager.initFromTemplate(&tpl);
        // The arguments go actor tags, action, targets, with the action in the middle. Each group
        // runs from its first choice to its default.
        const FXControl* found =
            manager.getFeedback(StringID("hero2"), StringID("hero1"), manager.getDefaultActor(), StringID("land"),
                                StringID("ice1"), StringID("ice2"), manager.getDefaultMaterial());
        EXPECT_EQ(feedbackName(found), c.answer);
    }
}

TEST(FeedbackFXManagerLookup, TheTwoStepsOfOneLookup) {
    // hasFeedbackImpl asks whether the actor lists the action under some target and whether the
    // target lists it under some actor. getFeedbackImpl wants the entry for exactly this actor,
    // target and action. The first can therefore say yes where the second gives null.
    FeedbackFXManager_Template tpl;
    feedbackPut(tpl, "hero", "ice", "land", feedbackControl("c11"));
    feedbackPut(tpl, "enemy", "stone", "slide", feedbackControl("c22"));
    feedbackPut(tpl, "hero", "stone", "slide", nullptr); // listed, no control
    FeedbackFXManager manager;
    manager.initFromTemplate(&tpl);

    EXPECT_TRUE(manager.hasFeedbackImpl(StringID("hero"), StringID("land"), StringID("ice")));
    EXPECT_EQ(feedbackName(manager.getFeedbackImpl(StringID("hero"), StringID("land"), StringID("ice"))), "c11");
    // hero and stone both list "slide"; the entry holds no control.
    EXPECT_TRUE(manager.hasFeedbackImpl(StringID("hero"), StringID("slide"), StringID("stone")));
    EXPECT_EQ(manager.getFeedbackImpl(StringID("hero"), StringID("slide"), StringID("stone")), nullptr);
    // enemy lists slide, ice does not.
    EXPECT_FALSE(manager.hasFeedbackImpl(StringID("enemy"), StringID("slide"), StringID("ice")));
    EXPECT_FALSE(manager.hasFeedbackImpl(StringID("nobody"), StringID("land"), StringID("ice")));
    // An invalid id in any of the three places gives false, as an unknown one does.
    EXPECT_FALSE(manager.hasFeedbackImpl(StringID(), StringID("land"), StringID("ice")));
    EXPECT_FALSE(manager.hasFeedbackImpl(StringID("hero"), StringID(), StringID("ice")));
    EXPECT_FALSE(manager.hasFeedbackImpl(StringID("hero"), StringID("land"), StringID()));
    // hero lists "land", but under ice. stone lists "slide" and not "land", so the exact entry
    // does not exist.
    EXPECT_EQ(manager.getFeedbackImpl(StringID("hero"), StringID("land"), StringID("stone")), nullptr);
    // init computed the controls' flags.
    const FXControl* c = manager.getFeedbackImpl(StringID("hero"), StringID("land"), StringID("ice"));
    // The control has no sound and no effect, so no flag bit is set.
    EXPECT_EQ(c->m_flags, 0u);
}

TEST(FeedbackFXManagerLookup, AnEmptyManagerAnswersNothing) {
    // No init call follows, so each query below runs on empty tables.
    FeedbackFXManager manager;
    EXPECT_TRUE(manager.isEmpty());
    EXPECT_EQ(manager.getFeedback(StringID("a"), StringID("b"), manager.getDefaultActor(), StringID("land"),
                                  StringID("t"), StringID("u"), manager.getDefaultMaterial()),
              nullptr);
    EXPECT_FALSE(manager.getCustomCategory(StringID("a")).isValid());
    EXPECT_EQ(manager.getSDTemplate(StringID("snd")), nullptr);
    EXPECT_EQ(manager.getFXTemplate(StringID("fx")), nullptr);
    g_feedbackPreloads.clear();
    // Nothing is owned yet, so no descriptor is asked to preload and the null group reaches none
    // of them.
    manager.addOwner(StringID("a"), StringID("b"), nullptr);
    EXPECT_TRUE(g_feedbackPreloads.empty());
    // The two default names are available before any table is loaded, so callers can pass them to
    // getFeedback at any time.
    EXPECT_EQ(manager.getDefaultActor(), StringID("DefaultActor"));
    EXPECT_EQ(manager.getDefaultMaterial(), StringID("DefaultMaterial"));
}

// --- owners, categories, names --------------------------------------------------------

class FeedbackOwnersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Other tests in this program may have left entries in the shared list.
        g_feedbackPreloads.clear();
        m_tpl.m_soundDescriptors.push_back(new RecordingSoundDescriptor("snd_step"));
        m_tpl.m_soundDescriptors.push_back(new RecordingSoundDescriptor("snd_slide"));
        m_tpl.m_soundDescriptors.push_back(new RecordingSoundDescriptor("snd_step")); // repeated: the last wins
        m_tpl.m_fxDescriptors.push_back(new RecordingFxDescriptor("fx_dust"));
        // snd_unknown and fx_unknown have no descriptor, so preloading has to pass over them and
        // still reach fx_dust, which comes between them.
        feedbackPut(m_tpl, "hero", "ice", "land",
                    feedbackControl("c11", "ice", {"snd_step", "snd_unknown"}, {"fx_dust", "fx_unknown"}));
        // The name goes into m_sound instead of the m_sounds list. It still counts for the sound
        // flag, but owner preloading reads the lists alone.
        FXControl* single = feedbackControl("c12", "ice");
        single->m_sound = StringID("snd_slide"); // a single sound is not preloaded
        feedbackPut(m_tpl, "hero", "ice", "slide", single);
        feedbackPut(m_tpl, "hero", "stone", "land", feedbackControl("c21", "stone", {"snd_slide"}));
        // Has no owner, so only ice and stone get an entry in the owner table.
        feedbackPut(m_tpl, "enemy", "stone", "land", feedbackControl("c22", nullptr, {"snd_step"}));
        m_tpl.m_buses.push_back({StringID("hero"), StringID("bus_hero")});
        // Comes after the template is complete, because the owner lists, the descriptor lookup and
        // the control flags are worked out from its content here.
        m_manager.initFromTemplate(&m_tpl);
    }
    // Gives the recorded names in preload order. The groups are checked separately.
    std::vector<std::string> preloads() const {
        std::vector<std::string> out;
        for (auto& p : g_feedbackPreloads)
            out.push_back(p.first);
        return out;
    }

    // The template stands before the manager so that it is destroyed after it: the manager returns
    // pointers to descriptors held here.
    FeedbackFXManager_Template m_tpl;
    FeedbackFXManager m_manager;
};

TEST_F(FeedbackOwnersTest, AddOwnerPreloadsTheListedNamesOfTheFirstTagFound) {
    using Names = std::vector<std::string>;
    // A borrowed address that serves as an identity. The recording descriptors store the pointer
    // and do not look behind it.
    const ResourceGroup* group = reinterpret_cast<const ResourceGroup*>(&m_manager);
    struct OwnerCase {
        const char* tag1;
        const char* tag2;
        Names expected;
    } cases[] = {
        {"stone", "ice", {"snd_step", "fx_dust"}}, // tag2 alone; unknown names skipped
        {"stone", "none", {"snd_slide"}},          // tag2 owns nothing: tag1
        {"none", "nothing", {}},                   // neither
        {"ice", "stone", {"snd_slide"}},           // never both lists
    };
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag1) + " / " + c.tag2);
        g_feedbackPreloads.clear();
        // The second tag is looked up first, and the first tag is used when the second owns
        // nothing. For stone / ice the names come from c11 and c12, both owned by ice: snd_step
        // and fx_dust are listed, while snd_slide is c12's single sound and stays out.
        m_manager.addOwner(StringID(c.tag1), StringID(c.tag2), const_cast<ResourceGroup*>(group));
        EXPECT_EQ(preloads(), c.expected);
        for (auto& p : g_feedbackPreloads)
            EXPECT_EQ(p.second, group);
    }
    // A control without an owner is in no owner's list.
    EXPECT_EQ(m_manager.getOwnerTable().size(), 2u);
}

TEST_F(FeedbackOwnersTest, CategoriesAndDescriptorNames) {
    EXPECT_EQ(m_manager.getCustomCategory(StringID("hero")), StringID("bus_hero"));
    // No bus entry exists for this tag, so the answer is an invalid id.
    EXPECT_FALSE(m_manager.getCustomCategory(StringID("enemy")).isValid());
    // Indexes 0 and 2 share the name snd_step, and the later one replaces the earlier in the
    // lookup.
    EXPECT_EQ(m_manager.getSDTemplate(StringID("snd_step")), m_tpl.m_soundDescriptors[2]) << "the last index";
    EXPECT_EQ(m_manager.getSDTemplate(StringID("snd_slide")), m_tpl.m_soundDescriptors[1]);
    EXPECT_EQ(m_manager.getFXTemplate(StringID("fx_dust")), m_tpl.m_fxDescriptors[0]);
    // Sounds and effects are looked up separately, so a sound's name finds no effect.
    EXPECT_EQ(m_manager.getFXTemplate(StringID("snd_step")), nullptr);
    // Flags: bit 0 for a sound, bit 2 for an effect.
    const FXControl* both = m_manager.getFeedbackImpl(StringID("hero"), StringID("land"), StringID("ice"));
    // c11 lists one known sound and one known effect, so both bits are set.
    EXPECT_EQ(both->m_flags, FXControl::Flag_HasSound | FXControl::Flag_HasFx);
    const FXControl* single = m_manager.getFeedbackImpl(StringID("hero"), StringID("slide"), StringID("ice"));
    // c12 has a sound in m_sound and no effects. The single sound is enough to set the bit.
    EXPECT_EQ(single->m_flags, FXControl::Flag_HasSound);
}

TEST_F(FeedbackOwnersTest, ActorAndMaterialTemplatesAddTheirOwnersWhenTheyLoad) {
    ZOK_ThreadManager threads;
    ResourceManager resources;
    resources.setImmediateFlushMode(1);
    // The templates below are not told about a manager and reach it through the singleton, so the
    // singleton has to be the fixture's manager.
    ASSERT_EQ(FeedbackFXManager::instance(), &m_manager);

    // An actor template: its second tag first.
    tpltest::ActorTemplateWriter actor;
    // stone is the first tag and ice the second. Since ice owns controls, its names are preloaded.
    // With the tags swapped, snd_slide would be expected instead.
    actor.setRest(0, 0, 0, 0.f, 0, StringID("stone"), StringID("ice"), 0);
    g_feedbackPreloads.clear();
    actor.onTemplateLoaded();
    EXPECT_EQ(preloads(), (std::vector<std::string>{"snd_step", "fx_dust"}));
    ASSERT_FALSE(g_feedbackPreloads.empty());
    // Preloaded resources go into the template's own group. The assert above guards the access to
    // the first entry.
    EXPECT_EQ(g_feedbackPreloads[0].second, actor.getTemplateResourceGroup());

    // A material: its own owner first, then the fallback.
    GameMaterial_Template material;
    // "none" owns nothing, so the search moves on to the fallback. stone owns c21, whose one
    // listed sound is snd_slide.
    material.m_fxOwner = StringID("none");
    material.m_fxOwnerFallback = StringID("stone");
    g_feedbackPreloads.clear();
    material.onTemplateLoaded();
    EXPECT_EQ(preloads(), (std::vector<std::string>{"snd_slide"}));
}

// --- pools --------------------------------------------------------------------------

// The same checks on both pools.
template <class Descriptor, class Tpl>
void checkFeedbackPool(FeedbackFXManager& m, const Tpl* tpl, std::function<Descriptor*(const Actor*)> take,
                       std::function<void(const Actor*, Descriptor*)> releaseAll, std::function<void(u32)> releaseOne) {
    // Made-up addresses that tell two users apart. They are compared, not dereferenced.
    const Actor* userA = reinterpret_cast<const Actor*>(0x1000);
    const Actor* userB = reinterpret_cast<const Actor*>(0x2000);
    EXPECT_EQ(take(nullptr), nullptr) << "no user";
    std::vector<Descriptor*> lent;
    // Even indexes go to A and odd ones to B, 64 each, which uses up the pool.
    for (u32 i = 0; i < FeedbackFXManager::PoolSize; ++i) {
        Descriptor* d = take(i % 2 ? userB : userA);
        ASSERT_NE(d, nullptr) << i;
        EXPECT_EQ(d->getTemplate(), tpl);
        lent.push_back(d);
    }
    EXPECT_EQ(take(userA), nullptr) << "the 129th";
    // Element 5 was B's. It is the one free slot, so the next request must return that same
    // element, now lent to A. From here A holds 65 and B 63.
    releaseOne(5);
    Descriptor* again = take(userA);
    EXPECT_EQ(again, lent[5]) << "the freed element is lent again";
    EXPECT_EQ(take(userA), nullptr);

    releaseAll(userB, lent[3]); // only that one of B's
    // A null template marks an element as free again.
    EXPECT_EQ(lent[3]->getTemplate(), nullptr);
    EXPECT_EQ(lent[1]->getTemplate(), tpl);
    // The user and the descriptor must both match for anything to be released.
    releaseAll(userA, lent[1]); // B's element: not A's, nothing happens
    EXPECT_EQ(lent[1]->getTemplate(), tpl);
    releaseAll(userB, nullptr); // every one of B's, none of A's (element 5 is A's now)
    // B's remaining elements are the odd indexes except 5, so those have lost their template and
    // the rest still have it. Index 3 was freed earlier and stays free.
    for (u32 i = 0; i < lent.size(); ++i)
        EXPECT_EQ(lent[i]->getTemplate(), i % 2 && i != 5 ? nullptr : tpl) << i;
    // Counts the free elements by lending until the pool refuses. B's 64 less element 5 gives 63,
    // which is 128 / 2 - 1.
    u32 freed = 0;
    while (take(userB))
        ++freed;
    EXPECT_EQ(freed, FeedbackFXManager::PoolSize / 2 - 1);
}

TEST(FeedbackFXManagerPools, SoundAndEffectPoolsOf128) {
    FeedbackFXManager m;
    ASSERT_EQ(m.getSoundPool().size(), 128u);
    ASSERT_EQ(m.getFxPool().size(), 128u);
    RecordingSoundDescriptor sound("snd");
    RecordingFxDescriptor fx("fx");
    // A request without a template is refused even though the pool is still empty and the user is
    // valid as an identity.
    EXPECT_EQ(m.getNewSoundDescriptor(reinterpret_cast<const Actor*>(1), nullptr, nullptr), nullptr) << "no template";
    EXPECT_EQ(m.getNewFxDescriptor(reinterpret_cast<const Actor*>(1), nullptr), nullptr) << "no template";
    {
        SCOPED_TRACE("sound");
        // Another made-up address. The pool keeps it, and it is read back through getComponent
        // below.
        SoundComponent* component = reinterpret_cast<SoundComponent*>(0x30);
        // The lambdas hide the different names and arguments of the two pools, so one set of
        // checks serves both.
        checkFeedbackPool<SoundDescriptor, SoundDescriptor_Template>(
            m, &sound, [&](const Actor* u) { return m.getNewSoundDescriptor(u, &sound, component); },
            [&](const Actor* u, SoundDescriptor* d) { m.releaseSoundDescriptors(u, d); },
            [&](u32 i) { m.releaseSoundDescriptor(i); });
        // Element 0 went to A first and was not released, so it still holds the component passed
        // at that time.
        EXPECT_EQ(m.getSoundPool()[0].m_descriptor.getComponent(), component);
    }
    {
        SCOPED_TRACE("effect");
        checkFeedbackPool<FxDescriptor, FxDescriptor_Template>(
            m, &fx, [&](const Actor* u) { return m.getNewFxDescriptor(u, &fx); },
            [&](const Actor* u, FxDescriptor* d) { m.releaseFxDescriptors(u, d); },
            [&](u32 i) { m.releaseFxDescriptor(i); });
    }
}

// --- the table file ------------------------------------------------------------------

std::vector<u8> feedbackTableBytes(FeedbackFXManager_Template& tpl) { return tools::writeFeedbackTableFile(tpl); }

// True means the whole table was read without a failure. The cause is copied out because the
// serializer ends with this function.
bool readFeedbackTable(FeedbackFXManager_Template& tpl, const std::vector<u8>& bytes, ReadFailure* failure = nullptr) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    if (failure)
        *failure = s.getReadFailure();
    return !s.hasFailed();
}

TEST(FeedbackTableFile, HandWrittenBytesAndTheWritersRoundTrip) {
    using testsupport::putBE32;
    // No descriptors, one actor tag with one target with one action, one bus.
    testsupport::Bytes b;
    // Written by hand as big-endian words, so the layout is checked apart from the writer. A round
    // trip alone would miss a mistake made the same way in reading and writing.
    putBE32(b, 0);                     // sound descriptors
    putBE32(b, 0);                     // effect descriptors
    putBE32(b, 1);                     // actor tags
    putBE32(b, 0xA0);                  //   key
    putBE32(b, 1);                     //   targets
    putBE32(b, 0xB0);                  //     key
    putBE32(b, 1);                     //     actions
    putBE32(b, 0xC0);                  //       key
    putBE32(b, 0x11);                  //       name
    for (u32 v : {1u, 0u, 1u, 1u, 0u}) // stop-listed, single play, options 2, 3, 4
        putBE32(b, v);
    putBE32(b, 0xFFFFFFFFu); //       bone
    putBE32(b, 7);           //       option 1
    putBE32(b, 0x22);        //       sound
    putBE32(b, 0xFFFFFFFFu); //       fx
    putBE32(b, 0);           //       extra option
    putBE32(b, 1);           //       sounds
    putBE32(b, 0x23);
    putBE32(b, 0);    //       fxs
    putBE32(b, 0x0E); //       owner
    // A bus entry is an actor tag followed by the bus id, here for the same tag as the table
    // entry.
    putBE32(b, 1);    // buses
    putBE32(b, 0xA0);
    putBE32(b, 0xD0);
    FeedbackFXManager_Template tpl;
    ASSERT_TRUE(readFeedbackTable(tpl, b));
    // These StringIDs are built from raw numbers, so they equal the words in the file and no name
    // is hashed.
    const FXControl* c = tpl.m_feedbackTable[StringID(0xA0u)].find(StringID(0xB0u), StringID(0xC0u));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_name, StringID(0x11u));
    EXPECT_EQ(c->m_stopListed, 1);
    EXPECT_EQ(c->m_fxPlayOption1, 7);
    EXPECT_EQ(c->m_sound, StringID(0x22u));
    ASSERT_EQ(c->m_sounds.size(), 1u);
    EXPECT_EQ(c->m_sounds[0], StringID(0x23u));
    EXPECT_EQ(c->m_owner, StringID(0x0Eu));
    ASSERT_EQ(tpl.m_buses.size(), 1u);
    EXPECT_EQ(tpl.m_buses[0].m_bus, StringID(0xD0u));
    EXPECT_EQ(feedbackTableBytes(tpl), b) << "the writer gives the same bytes";
    // Pins the class CRC, so that a change to the class's identity shows up here.
    EXPECT_EQ(FeedbackFXManager_Template::GetClassCRCStatic(), 0x0918E8D3u);
}

TEST(FeedbackTableFile, BadCountsAndDescriptorsFailAndLeaveTheTableEmpty) {
    FeedbackFXManager_Template good;
    feedbackPut(good, "hero", "ice", "land", feedbackControl("c11", "ice", {"snd"}));
    feedbackPut(good, "hero", "stone", "land", feedbackControl("c12"));
    good.m_buses.push_back({StringID("hero"), StringID("bus")});
    const std::vector<u8> bytes = feedbackTableBytes(good);
    {
        FeedbackFXManager_Template back;
        // Shows that the bytes are good before they are damaged, so each failure below comes from
        // the one replaced word.
        ASSERT_TRUE(readFeedbackTable(back, bytes));
        EXPECT_EQ(feedbackTableBytes(back), bytes);
    }
    struct BadCase {
        const char* name;
        // The good table has no descriptors, so the words are: sound count at 0, effect count at
        // 4, actor tag count at 8, the tag's key at 12, its target count at 16, the first target's
        // key at 20 and that target's action count at 24.
        u32 offset; // of a word replaced
        u32 value;
        ReadFailureCause cause;
    } cases[] = {
        {"a sound descriptor", 0, 1, ReadFailureCause::UnknownClass},
        {"too many effect descriptors", 4, 0x7FFFFFFF, ReadFailureCause::BadCount},
        {"too many actor tags", 8, 0x7FFFFFFF, ReadFailureCause::BadCount},
        {"too many targets", 16, 0x10000, ReadFailureCause::BadCount},
        {"too many actions", 24, 0xFFFFFFF0, ReadFailureCause::BadCount},
    };
    // A sound count of 1 makes the reader take words meant for other data as a descriptor, and it
    // finds no class for them. The other cases claim more entries than the file could hold;
    // 0x10000 is a modest number, yet still far too many for these few bytes.
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<u8> bad = bytes;
        // Replaces one word in a copy, highest byte first as the file stores it.
        bad[c.offset] = u8(c.value >> 24);
        bad[c.offset + 1] = u8(c.value >> 16);
        bad[c.offset + 2] = u8(c.value >> 8);
        bad[c.offset + 3] = u8(c.value);
        FeedbackFXManager_Template tpl;
        ReadFailure failure;
        EXPECT_FALSE(readFeedbackTable(tpl, bad, &failure));
        EXPECT_EQ(failure.cause, c.cause);
        // A failed read must leave nothing half loaded, even where some entries had already been
        // read.
        EXPECT_TRUE(tpl.m_feedbackTable.empty());
        EXPECT_TRUE(tpl.m_buses.empty());
    }
    // Steps of 3 across 4-byte words make the cuts fall inside words as well as between them. The
    // first cut is an empty file, and the full length is not reached.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        FeedbackFXManager_Template tpl;
        EXPECT_FALSE(readFeedbackTable(tpl, std::vector<u8>(bytes.begin(), bytes.begin() + cut))) << cut;
        EXPECT_TRUE(tpl.m_feedbackTable.empty()) << cut;
    }
}

TEST(FeedbackTableFile, EffectDescriptorsReadBackWithTheirRecords) {
    FeedbackFXManager_Template good;
    FxDescriptor_Template* dust = new FxDescriptor_Template(StringID("fx_dust"));
    // The fields set here are spread over the record and its nested parts, so a field that is
    // skipped or misplaced shows up when it is read back.
    dust->m_texturePath = Path("fx/dust.tga");
    dust->m_delayMax = 0.5f;
    dust->m_generatorTemplate.m_params.m_emitCount = 5;
    dust->m_speedInput.m_inputName = StringID("speed");
    dust->m_draw2D = 1;
    good.m_fxDescriptors.push_back(dust);
    // A second descriptor shows that the reader ends the first record at the right byte. An error
    // there would spoil this one and the table behind it.
    good.m_fxDescriptors.push_back(new FxDescriptor_Template(StringID("fx_spark")));
    feedbackPut(good, "hero", "stone", "land", feedbackControl("c12"));
    const std::vector<u8> bytes = feedbackTableBytes(good);
    FeedbackFXManager_Template back;
    ASSERT_TRUE(readFeedbackTable(back, bytes));
    ASSERT_EQ(back.m_fxDescriptors.size(), 2u);
    const FxDescriptor_Template* d = back.m_fxDescriptors[0];
    EXPECT_EQ(d->getName(), StringID("fx_dust"));
    EXPECT_EQ(d->m_texturePath, Path("fx/dust.tga"));
    EXPECT_EQ(d->m_delayMax, 0.5f);
    EXPECT_EQ(d->m_generatorTemplate.m_params.m_emitCount, 5u);
    EXPECT_EQ(d->m_speedInput.m_inputName, StringID("speed"));
    EXPECT_EQ(d->m_draw2D, 1);
    EXPECT_EQ(feedbackTableBytes(back), bytes);
    FeedbackFXManager manager;
    manager.initFromTemplate(&back);
    // The lookup by name also works on a template that was read from bytes and not built by hand.
    EXPECT_EQ(manager.getFXTemplate(StringID("fx_spark")), back.m_fxDescriptors[1]);
    // Starts behind the sound count. Steps of 5 again cut inside words.
    for (size_t cut = 4; cut < bytes.size(); cut += 5) {
        FeedbackFXManager_Template tpl;
        EXPECT_FALSE(readFeedbackTable(tpl, std::vector<u8>(bytes.begin(), bytes.begin() + long(cut)))) << cut;
        // The late cuts fall behind both descriptors, in the feedback table. Descriptors that were
        // already read in full have to be dropped as well.
        EXPECT_TRUE(tpl.m_fxDescriptors.empty()) << cut;
    }
}

class FeedbackInitTest : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        // The base fixture comes first because it provides the template database used on the next
        // line.
        tpltest::TemplateFixture::SetUp();
        // The database creates templates by class, so it must know this one before a table file
        // can be loaded.
        m_db->getClassTemplateFactory().RegisterObject<FeedbackFXManager_Template>();
        // init takes no path. It finds the table through this alias, so the path here has to match
        // the one given to putFile.
        m_aliases.getContainer().setAlias(String("archetypes"), String("archetypes"), String("feedback/table.fbk"));
    }
    AliasManager m_aliases;
};

TEST_F(FeedbackInitTest, InitReadsTheTableOfTheAliasAndStaysItsClient) {
    FeedbackFXManager_Template tpl;
    feedbackPut(tpl, "DefaultActor", "DefaultMaterial", "land", feedbackControl("c33", "owner", {"snd"}));
    tpl.m_buses.push_back({StringID("DefaultActor"), StringID("bus")});
    putFile("feedback/table.fbk", feedbackTableBytes(tpl));
    {
        // The scope ends the manager's life before the last check, which looks at what the
        // database does once its client is gone.
        FeedbackFXManager manager;
        manager.init();
        EXPECT_FALSE(manager.isEmpty());
        // The manager stays registered as a client of the table's template for as long as it
        // lives.
        EXPECT_TRUE(m_db->isTemplateClient(Path("feedback/table.fbk").getStringID(), &manager));
        // None of these tags or targets is in the table, so the first eight pairs fail and the
        // pair of the two defaults answers.
        const FXControl* c =
            manager.getFeedback(StringID("x"), StringID("y"), manager.getDefaultActor(), StringID("land"),
                                StringID("m"), StringID("n"), manager.getDefaultMaterial());
        EXPECT_EQ(feedbackName(c), "c33");
        EXPECT_EQ(manager.getCustomCategory(StringID("DefaultActor")), StringID("bus"));
        EXPECT_EQ(manager.getOwnerTable().size(), 1u);
    }
    // The manager left: the template and its controls went with it.
    EXPECT_FALSE(m_db->hasTemplate(Path("feedback/table.fbk")));
}

TEST_F(FeedbackInitTest, ABadOrMissingTableLeavesTheManagerEmpty) {
    FeedbackFXManager_Template tpl;
    feedbackPut(tpl, "hero", "ice", "land", feedbackControl("c11"));
    std::vector<u8> bytes = feedbackTableBytes(tpl);
    // Cuts off the last word, the bus count of 0, and half of the owner id before it. The read
    // therefore fails at the very end, after nearly all of the control has been read.
    bytes.resize(bytes.size() - 6);
    putFile("feedback/table.fbk", bytes);
    FeedbackFXManager manager;
    manager.init();
    EXPECT_TRUE(manager.isEmpty());
    // hero, ice and land stood in the damaged file before the cut, yet nothing of them may be
    // found.
    EXPECT_EQ(manager.getFeedback(StringID("hero"), StringID("hero"), manager.getDefaultActor(), StringID("land"),
                                  StringID("ice"), StringID("ice"), manager.getDefaultMaterial()),
              nullptr);

    // Now the alias leads to a path with no file behind it, which must end in the same empty state
    // as a damaged one.
    m_disc.remove(cookedName("feedback/table.fbk"));
    FeedbackFXManager missing;
    missing.init();
    EXPECT_TRUE(missing.isEmpty());
}

} // namespace feedbacktest
