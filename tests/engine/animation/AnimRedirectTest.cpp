// Template lookups through bank redirects, the default redirect and the
// track's own banks, and the redirect file.
#include <gtest/gtest.h>

#include "core/archive/ArchiveMemory.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTrackExt.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/resources/ResourceManager.h"
#include "support/AnimationFixtures.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tools/writers/AnimationWriter.h"

namespace animredirecttest {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::putBE32;

// Builds small banks and tracks in memory and notes each resource id, so that TearDown can give up
// the fixture's use of every one, whichever test made them.
class AnimRedirectTest : public ::testing::Test {
protected:
    void SetUp() override { m_resources.setImmediateFlushMode(1); }
    void TearDown() override {
        for (const ResourceID& id : m_made)
            m_resources.removeUserToResourceLogicalData(id);
    }
    // Returns a copy of the id, because a reference into m_made could be left dangling when a
    // later call makes the vector grow.
    ResourceID make(Resource::ResourceType type, const char* path) {
        m_made.push_back(m_resources.newResourceIDFromFile(type, Path(path)));
        return m_made.back();
    }
    // A loaded bank holding one template of that name.
    ResourceID bank(const char* path, const char* tpl) {
        const ResourceID id = make(Resource::ResourceType_AnimPatchBank, path);
        AnimPatchBankResource* r = DynamicCast<AnimPatchBankResource>(id.getResource());
        AnimPatchBank* b = new AnimPatchBank();
        b->addTemplate(StringID(tpl));
        r->setPatchBank(b);
        r->setPhysicallyLoadedFlag(1);
        return id;
    }
    // A loaded track resource whose own bank "body" is the given one.
    ResourceID track(const char* path, const ResourceID& ownBank, const ResourceID& texture) {
        const ResourceID id = make(Resource::ResourceType_AnimTrack, path);
        AnimTrack* t = new AnimTrack();
        // Index 0 serves both arrays below. The texture belongs to the track's entry and not to
        // the bank, which lets two tracks share a bank and still look different.
        t->m_banks.add(StringID("body").getId(), 0);
        t->m_bankResources.push_back(ownBank);
        t->m_bankTextures.push_back(texture);
        static_cast<AnimTrackResource*>(id.getResource())->setTrack(t);
        return id;
    }
    // The id must name a patch bank resource, as the cast result is used without a check.
    static AnimPatchBank* bankOf(const ResourceID& id) {
        return DynamicCast<AnimPatchBankResource>(id.getResource())->getPatchBank();
    }

    AnimManager m_animations;
    ResourceManager m_resources;
    std::vector<ResourceID> m_made;
};

// The bank name is tried in the redirect of the given key, then in the default one, then in the
// track's own banks.
TEST_F(AnimRedirectTest, TemplatesResolveThroughTheKeysRedirectTheDefaultThenTheTracksBanks) {
    // The own and the swapped bank both have a torso, so finding the template proves little; the
    // checks below compare which bank it came from.
    const ResourceID own = bank("anim/own.pbk", "torso");
    const ResourceID swapped = bank("anim/swapped.pbk", "torso");
    const ResourceID heads = bank("anim/heads.pbk", "face");
    const ResourceID ownTex = make(Resource::ResourceType_Texture, "anim/own.png");
    const ResourceID swappedTex = make(Resource::ResourceType_Texture, "anim/swapped.png");
    const ResourceID headsTex = make(Resource::ResourceType_Texture, "anim/heads.png");

    AnimTrackExt ext;
    ext.m_trackResource = track("anim/walk.anm", own, ownTex);
    // m_banks and m_textures are read with the same index. The 3 given to "legs" is past the
    // single bank, and neither the default redirect nor the track knows that name, so the lookup
    // has to fail.
    BankRedirect byKey; // key 5: "body" -> swapped; "legs" -> index 3 of one bank
    byKey.m_banks.push_back(swapped);
    byKey.m_textures.push_back(swappedTex);
    byKey.m_bankNames.add(StringID("body").getId(), 0);
    byKey.m_bankNames.add(StringID("legs").getId(), 3);
    BankRedirect byDefault; // "head" -> heads
    byDefault.m_banks.push_back(heads);
    byDefault.m_textures.push_back(headsTex);
    byDefault.m_bankNames.add(StringID("head").getId(), 0);
    ext.m_redirects.push_back(byKey);
    ext.m_redirects.push_back(byDefault);
    // A key maps to a position in m_redirects, so these numbers depend on the order of the two
    // pushes above.
    ext.m_redirectKeys.add(5, 0);
    ext.m_redirectKeys.add(AnimDefaultBankKey, 1);

    struct Case {
        const char* name;
        const char* bankName;
        const char* tpl;
        u32 key;
        ResourceID expectedBank; // invalid: not found
        ResourceID expectedTexture;
    };
    const Case cases[] = {
        {"the key's redirect", "body", "torso", 5, swapped, swappedTex},
        {"not in the key's redirect: the default", "head", "face", 5, heads, headsTex},
        {"no redirect for the key: the track's bank", "body", "torso", 7, own, ownTex},
        {"an index outside the redirect's banks is not used", "legs", "torso", 5, ResourceID(), ResourceID()},
        {"a template none of them has", "body", "arm", 5, ResourceID(), ResourceID()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateRef_ ref{StringID(c.bankName), StringID(c.tpl)};
        AnimTemplate* out = nullptr;
        const bool found = ext.getTemplate(ref, out, c.key);
        ASSERT_EQ(found, c.expectedBank.isValid());
        if (!found)
            continue;
        EXPECT_EQ(out, bankOf(c.expectedBank)->getTemplate(StringID(c.tpl)));
        // The lookup also leaves the texture of the entry it went through on the bank that was
        // found.
        EXPECT_EQ(bankOf(c.expectedBank)->getTexture(), c.expectedTexture);
    }

    // A bank that is not loaded yet gives nothing.
    DynamicCast<AnimPatchBankResource>(own.getResource())->setPhysicallyLoadedFlag(0);
    AnimTemplate* out = nullptr;
    // The same lookup with key 7 succeeded among the cases above, so the cleared flag is the only
    // reason for it to fail now.
    EXPECT_FALSE(ext.getTemplate(TemplateRef_{StringID("body"), StringID("torso")}, out, 7));
}

TEST_F(AnimRedirectTest, AnimationsSharingABankEachGetTheirTextureAtTheirLookup) {
    const ResourceID shared = bank("anim/shared.pbk", "torso");
    const ResourceID red = make(Resource::ResourceType_Texture, "anim/red.png");
    const ResourceID blue = make(Resource::ResourceType_Texture, "anim/blue.png");
    AnimTrackExt a, b;
    a.m_trackResource = track("anim/a.anm", shared, red);
    b.m_trackResource = track("anim/b.anm", shared, blue);
    const TemplateRef_ ref{StringID("body"), StringID("torso")};
    AnimTemplate* out = nullptr;
    // The shared bank holds one texture at a time, that of the last lookup. Code that needs an
    // animation's texture must look the template up before reading it.
    ASSERT_TRUE(a.getTemplate(ref, out, 0));
    EXPECT_EQ(bankOf(shared)->getTexture(), red);
    ASSERT_TRUE(b.getTemplate(ref, out, 0));
    EXPECT_EQ(bankOf(shared)->getTexture(), blue);
    // Back to the first animation: the texture is set on each lookup, not only on the first one,
    // or the bank would still be blue.
    ASSERT_TRUE(a.getTemplate(ref, out, 0));
    EXPECT_EQ(bankOf(shared)->getTexture(), red);
}

TEST(PbkRedirectTest, BankPathsAreRedirectedAsTheFileSays) {
    // By hand: two replacement paths; keys old (-> 1), other (-> 0), a key
    // without index and one whose index names no path.
    Bytes f;
    putBE32(f, 2);
    for (const char* text : {"anim/b.pbk", "anim/new.pbk"}) {
        // The length counts characters, not bytes: "anim/new.pbk" gives 12 and takes 24 bytes,
        // each character being written as a zero byte and its code. That works here because the
        // paths are plain ASCII.
        putBE32(f, u32(std::strlen(text)));
        for (const char* c = text; *c; ++c) {
            f.push_back(0);
            f.push_back(u8(*c));
        }
    }
    putBE32(f, 4);
    for (const char* key : {"anim/old.pbk", "anim/other.pbk", "anim/dangling.pbk", "anim/unindexed.pbk"})
        putBE32(f, StringID(key).getId());
    // One index fewer than there are keys. Index i belongs to key i, so the fourth key has none,
    // and the third gets 9 where the only paths are 0 and 1.
    putBE32(f, 3);
    for (u32 v : {1u, 0u, 9u})
        putBE32(f, v);

    PbkRedirect r;
    ASSERT_TRUE(testsupport::readAnimationFile(r, f.data(), f.size(), true));
    // The key without an index and the index without a path must survive the read as they are, or
    // these bytes would differ. They are passed over at lookup instead.
    EXPECT_EQ(tools::writeRedirectFile(r), f) << "written back to the same bytes";
    struct Case {
        const char* path;
        const char* expected; // null: not redirected
    };
    // The upper-case path finds a key stored in lower case, so the case of the letters does not
    // matter to the lookup.
    for (const Case& c :
         {Case{"anim/old.pbk", "anim/new.pbk"}, Case{"ANIM/OTHER.PBK", "anim/b.pbk"},
          Case{"anim/dangling.pbk", nullptr}, Case{"anim/unindexed.pbk", nullptr}, Case{"anim/absent.pbk", nullptr}}) {
        SCOPED_TRACE(c.path);
        // Filled beforehand to show that a failed lookup leaves the caller's path as it was, so
        // the caller can go on using it without looking at the result.
        String out("kept");
        EXPECT_EQ(r.findPatchBank(String(c.path), out), c.expected != nullptr);
        EXPECT_EQ(out, String(c.expected ? c.expected : "kept"));
    }

    // A count larger than the bytes left is refused.
    Bytes bad = f;
    // The last byte of the big-endian path count turns 2 into 64. Only 88 bytes follow, while 64
    // paths would take 256 for their length words alone.
    bad[3] = 0x40;
    PbkRedirect refused;
    EXPECT_FALSE(testsupport::readAnimationFile(refused, bad.data(), bad.size()));
    EXPECT_EQ(refused.getLoadFailure().cause, ReadFailureCause::BadCount);

    // A directory without the file: nothing to read, every path kept.
    scenetest::MemoryFileManager files;
    PbkRedirect none;
    // A failed open leaves the object usable: the lookup below finds no redirect and does not
    // touch the path.
    EXPECT_FALSE(none.openBinary(String("anim/redirectPatchBank.rpb"), 0, 1));
    String out("kept");
    EXPECT_FALSE(none.findPatchBank(String("anim/old.pbk"), out));
    EXPECT_EQ(out, String("kept"));
}

} // namespace animredirecttest
