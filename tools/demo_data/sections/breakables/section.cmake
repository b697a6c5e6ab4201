# The breakables (demo_data --breakables): a crate broken in two stages and
# a dispenser emptied by the hero's punches, a cage broken by his landings.
zok_demo_section(SOURCES DemoBreakables.cpp ROAD_TEST demo_breakables_road DemoBreakablesRoadTest.cmake 600)
