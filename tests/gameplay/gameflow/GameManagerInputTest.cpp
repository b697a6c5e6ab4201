/*
 * Checks how GameManager drives its ZInputManager: switching action maps by input mode, filing
 * listeners by category, making devices and forcing a configuration per pad. SetUp makes a new
 * manager and its input manager, so the use counts start from 0 in each test. Action maps reach
 * the input manager through a written configuration file, and pad changes through the scripted
 * adapter followed by updateInputConfig.
 */
#include <gtest/gtest.h>

#include "engine/input/IInputDevice.h"
#include "engine/input/InputTestSupport.h"
#include "engine/input/ZInputManager.h"
#include "engine/templates/TemplateTestSupport.h"
#include "gameplay/gameflow/GameManager.h"
#include "tools/writers/GameDataWriter.h"

namespace {

using namespace ZOK;
typedef InputAdapter IA;

class GameManagerInputTest : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        tpltest::TemplateFixture::SetUp();
        m_manager = new GameManager();
        m_manager->initInputManager();
        ASSERT_NE(m_manager->getInputManager(), nullptr);
    }
    void TearDown() override {
        delete m_manager;
        tpltest::TemplateFixture::TearDown();
    }
    // Gives the map and its one action the same name, so mapActive finds the map by the name
    // passed here. The file is put in place before load_configFile asks for its path.
    void loadMap(const char* file, const char* name, u32 category) {
        ZInputManager_Template tpl;
        tpl.m_name = StringID(name);
        tpl.m_category = category;
        ZAction action;
        action.m_action = StringID(name);
        ZInput input;
        input.m_control = StringID("BUTTON_A");
        input.m_mode = StringID(ZInput::ModeId_Active);
        action.m_inputs.push_back(input);
        tpl.m_actions.push_back(action);
        putFile(file, tools::writeInputConfigFile(tpl));
        m_manager->getInputManager()->load_configFile(Path(file));
    }
    bool mapActive(const char* name) const {
        return m_manager->getInputManager()->getActionMaps().at(StringID(name)).m_active;
    }

    GameManager* m_manager = nullptr;
    // Not handed to the manager: the tests change pads on it, and updateInputConfig sees the
    // change.
    inputtest::ScriptedInputAdapter m_pads;
};

TEST_F(GameManagerInputTest, InputModesNestAndSwitchAtTheirFirstAndLastUse) {
    loadMap("input/menu.ipt", "menu", ZInputManager::Category_Menu);
    loadMap("input/game.ipt", "game", ZInputManager::Category_Gameplay);
    EXPECT_TRUE(mapActive("menu")) << "on after loading";

    m_manager->setInputModeForMenu(0); // count -1: no switch
    EXPECT_TRUE(mapActive("menu"));
    m_manager->setInputModeForMenu(1); // back to 0 by an increment: no switch
    EXPECT_TRUE(mapActive("menu"));
    // Gameplay has its own count: 0 to 1 turns its map on, and the 1 to 0 below turns it off while
    // the menu map stays as it was.
    m_manager->setInputModeForGamePlay(1);
    EXPECT_TRUE(mapActive("game"));
    m_manager->setInputModeForGamePlay(0);
    EXPECT_FALSE(mapActive("game")) << "0 reached by a decrement";
    EXPECT_TRUE(mapActive("menu"));

    m_manager->setInputModeForMenu(1);
    m_manager->setInputModeForMenu(1);
    // Two uses less one leave 1, so the map stays on. The next release takes 1 to 0 and turns it
    // off.
    m_manager->setInputModeForMenu(0);
    EXPECT_TRUE(mapActive("menu"));
    EXPECT_EQ(m_manager->getMenuInputUseCount(), 1);
    m_manager->setInputModeForMenu(0);
    EXPECT_FALSE(mapActive("menu"));
    m_manager->setInputModeForMenu(1);
    EXPECT_TRUE(mapActive("menu"));
    m_manager->setInputModeForGamePlay(1);
    EXPECT_TRUE(mapActive("game"));
}

TEST_F(GameManagerInputTest, ListenersGoToTheirCategoriesAndRemovalIsImmediate) {
    inputtest::RecordingListener game, cheat, menu;
    m_manager->addGamePlayInputListener(&game);
    m_manager->addCheatInputListener(&cheat);
    m_manager->addMenuInputListener(&menu);
    ZInputManager* input = m_manager->getInputManager();
    EXPECT_EQ(input->getListeners(ZInputManager::Category_Gameplay).size(), 1u);
    EXPECT_EQ(input->getListeners(ZInputManager::Category_Cheat)[0], &cheat);
    EXPECT_EQ(input->getListeners(ZInputManager::Category_Menu)[0], &menu);
    m_manager->removeInputListener(&cheat);
    // The listener goes inactive at the removal itself; the list is checked after
    // clean_removedListeners has run.
    EXPECT_EQ(cheat.m_listenerActive, 0u);
    input->clean_removedListeners();
    EXPECT_TRUE(input->getListeners(ZInputManager::Category_Cheat).empty());
}

TEST_F(GameManagerInputTest, DevicesAndForcedConfigurationsFollowTheControllers) {
    m_manager->initInputDevices();
    const Vector<IInputDevice*>& devices = m_manager->getInputManager()->getDevices();
    ASSERT_EQ(devices.size(), 12u);
    // Devices are grouped by type, four pads to a type: index 5 is masks[1] on pad 1, a Wiimote
    // device.
    const u32 masks[3] = {ZClassic_wii::TypeMask, ZWiimote_wii::TypeMask, ZNunchuck_wii::TypeMask};
    for (u32 i = 0; i < 12; ++i) {
        EXPECT_EQ(devices[i]->getTypeMask(), masks[i / 4]) << i;
        EXPECT_EQ(devices[i]->getPad(), i % 4) << i;
    }

    // One pad of each type; pad 3 stays unconnected, so its forced configuration must remain
    // invalid.
    m_pads.connect(0, IA::PadType_WiiSideway);
    m_pads.connect(1, IA::PadType_WiiNunchuk);
    m_pads.connect(2, IA::PadType_WiiClassic);
    m_manager->updateInputConfig();
    ZInputManager* input = m_manager->getInputManager();
    EXPECT_EQ(input->getForcedConfig(0), StringID("SIDEWAY"));
    EXPECT_EQ(input->getForcedConfig(1), StringID("NUNCHUCK"));
    EXPECT_EQ(input->getForcedConfig(2), StringID("CLASSIC"));
    EXPECT_FALSE(input->getForcedConfig(3).isValid());

    // Only a change of type forces again.
    input->ForceConfigForPlayer(0, StringID("OTHER"));
    // Pad 0 is still sideways, so this update must leave OTHER in place.
    m_manager->updateInputConfig();
    EXPECT_EQ(input->getForcedConfig(0), StringID("OTHER"));
    m_pads.connect(0, IA::PadType_WiiClassic);
    m_manager->updateInputConfig();
    EXPECT_EQ(input->getForcedConfig(0), StringID("CLASSIC"));
}

} // namespace
