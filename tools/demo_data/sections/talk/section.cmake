#The talking characters on the default road's second level: Fizbo at a
#player box on the flat ground past the dance, his auto - advancing bubble
#and its text boxes(demo_level_road checks them).
zok_demo_section(SOURCES DemoTalk.cpp)
