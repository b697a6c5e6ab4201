#include "tools/demo_data/DemoWorldMap.h"

#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "tools/demo_data/DemoOverlays.h"

namespace ZOK {
namespace tools {

void addDemoWorldMap(Bor_GameManagerConfig_Template& config, const StringID& firstLevel) {
    MapConfig world;
    world.m_tag = GameIds::FirstWorldTag;
    world.m_mapType = GameIds::WorldMapType;
    world.m_defaultState = Spot_Open;
    // The loading screens of the world show its loading map.
    world.m_loadingScreen = Path(DemoLoadingMapPath);
    config.m_maps.push_back(world);
    MapConfig second;
    second.m_tag = StringID(DemoSecondLevelTag);
    second.m_worldTag = GameIds::FirstWorldTag;
    second.m_mapType = GameIds::DefaultMissionType;
    second.m_path = Path(DemoSecondLevelPath);
    second.m_titleId = LocalisationId(demooverlays::SecondLevelTitleTextId);
    second.m_requires.push_back(firstLevel);
    config.m_maps.push_back(second);
    // The mid spot between the two levels: its tag is its actor's name; no
    // map of its own, open from the start.
    MapConfig mid;
    mid.m_tag = StringID(DemoWMMidSpotName);
    mid.m_worldTag = GameIds::FirstWorldTag;
    mid.m_mapType = GameIds::DefaultMissionType;
    mid.m_defaultState = Spot_Open;
    config.m_maps.push_back(mid);
    // The world map's own entry: its tag is the fixed world-map tag.
    MapConfig map;
    map.m_tag = GameIds::WorldMapTag;
    map.m_mapType = GameIds::WorldMapType;
    map.m_path = Path(DemoWorldMapPath);
    map.m_titleId = LocalisationId(demooverlays::WorldMapTitleTextId);
    config.m_maps.push_back(map);
}

} // namespace tools
} // namespace ZOK
