// The game manager's teardown with a sequence still prefetching, the
// prefetch holder of the sequences, the world-map loading screen's start
// parameters, the listener bases of two sequences and the identity of the
// reward-trigger base.
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/View.h"
#include "engine/world/World.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerSequence.h"
#include "game/manager/Bor_RewardTriggers.h"
#include "game/screens/Bor_GameScreens.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;

bool viewListed(const View* view) {
    for (u32 i = 0; i < View::m_views.size(); ++i)
        if (View::m_views[i] == view)
            return true;
    return false;
}

// A sequence holding a prefetch view, as the page change and the world-map
// teleport do while they wait for their destination.
class PrefetchingSequence : public Bor_GameManagerSequenceBase {
public:
    bool isPlayerInSequence(ObjectRef) const override { return false; }
    Bor_SequencePrefetch m_prefetch;
};

TEST(Bor_GameManagerTeardownTest, APrefetchHeldAtTeardownIsReleased) {
    testsupport::StartupManagers managers(testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds |
                                          testsupport::StartupManagers::Files | testsupport::StartupManagers::Messages);
    const u32 viewsBefore = View::m_views.size();
    {
        // The manager's own sequences.
        std::unique_ptr<Bor_GameManager> game(new Bor_GameManager());
        View* page = View::createView("page change prefetch", 0, 1);
        game->m_seqChangePageWithAnim.m_prefetch.setView(page);
        EXPECT_TRUE(page->isActive());
        EXPECT_EQ(World::m_loadResourcesMask, 0xFFFFFFFFu) << "every view loads while it exists";
        View* teleport = View::createView("teleport prefetch", 0, 1);
        game->m_seqWorldMapTeleport.m_prefetch.setView(teleport);
        ASSERT_EQ(View::m_views.size(), viewsBefore + 2);
        game.reset();
        EXPECT_EQ(World::m_loadResourcesMask, 7u);
        EXPECT_FALSE(viewListed(page));
        EXPECT_FALSE(viewListed(teleport));
        EXPECT_EQ(View::m_views.size(), viewsBefore);
    }
    {
        // A sequence of its own, listed with the manager, that goes with it.
        std::unique_ptr<PrefetchingSequence> seq(new PrefetchingSequence());
        std::unique_ptr<Bor_GameManager> game(new Bor_GameManager());
        game->setSequence(seq.get());
        seq->m_prefetch.setView(View::createView("prefetch", 0, 1));
        game.reset();
        seq.reset();
        EXPECT_EQ(World::m_loadResourcesMask, 7u);
        EXPECT_EQ(View::m_views.size(), viewsBefore);
    }
    // Released twice, or with nothing held: nothing more happens.
    Bor_SequencePrefetch prefetch;
    prefetch.release();
    prefetch.setView(View::createView("again", 0, 1));
    prefetch.release();
    prefetch.release();
    EXPECT_EQ(View::m_views.size(), viewsBefore);
    EXPECT_EQ(World::m_loadResourcesMask, 7u);
}

// clone copies the base and every field.
TEST(Bor_GameManagerTeardownTest, TheLoadingScreensParametersCloneWhole) {
    Bor_GameScreen_WorldMapLoading::InitializationParameters params;
    params.m_path = Path("world/map.isc");
    params.m_objectPath.fromString("spot_a");
    params.m_value1 = 1;
    params.m_value2 = -2;
    params.m_value3 = 3;
    params.m_ref.setValue(0x1234u);
    params.m_secondObjectPath.fromString("spot_b|door");
    std::unique_ptr<GameScreenBase::InitializationParameters> copy(params.clone());
    auto* back = static_cast<Bor_GameScreen_WorldMapLoading::InitializationParameters*>(copy.get());
    EXPECT_EQ(back->m_path, params.m_path);
    EXPECT_EQ(back->m_objectPath, params.m_objectPath);
    EXPECT_EQ(back->m_value1, 1);
    EXPECT_EQ(back->m_value2, -2);
    EXPECT_EQ(back->m_value3, 3);
    EXPECT_EQ(back->m_ref, params.m_ref);
    EXPECT_EQ(back->m_secondObjectPath, params.m_secondObjectPath);
}

// The restore after death listens to its menu, the end game to its movie;
// the trigger base is of its own class only.
TEST(Bor_GameManagerTeardownTest, ListenerBasesAndTheTriggerBasesIdentity) {
    Bor_GameManagerRestoreDeath restore;
    UIMenuManager::MenuItemActionListener* menu = &restore;
    const StringID extra(UIMenuManager::Input_Extra1);
    EXPECT_EQ(menu->onMenuPageAction(nullptr, extra, StringID("back")), StringID("back"));
    Bor_GameManagerSequenceEndGame endGame;
    IMoviePlayerListener* movie = &endGame;
    movie->onMovieStarted();
    movie->onFadeInEnded();
    EXPECT_EQ(endGame.isFinished(), 0);

    Bor_RewardTrigger_Sum sum;
    const u32 base = Bor_RewardTrigger_Base::GetClassCRCStatic();
    EXPECT_EQ(base, ClassCRC::hash("Bor_RewardTrigger_Base"));
    EXPECT_TRUE(Bor_RewardTrigger_Base::IsClassCRCStatic(base));
    EXPECT_FALSE(Bor_RewardTrigger_Base::IsClassCRCStatic(Bor_RewardTrigger_Sum::GetClassCRCStatic()));
    EXPECT_TRUE(sum.IsClassCRC(base));
    EXPECT_EQ(sum.GetObjectClassCRC(), Bor_RewardTrigger_Sum::GetClassCRCStatic());
}

} // namespace
