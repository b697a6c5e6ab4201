# The friends (demo_data --friends): the friends the players free, one row
# each along the hero's road; first the friend held by a Murkel, punched
# free in front of his start; then the stone it activates with him; then
# the pedestal friend he rides; then the robot fighting a grunt, which he
# punches; then the ground friends (the order taker and the red wizard);
# then the dancing wizard on its stone past the ledge; then the swimming
# wizard in the pool left of the start.
zok_demo_section(SOURCES DemoFriends.cpp DemoFriendsHeld.cpp DemoFriendsStone.cpp DemoFriendsPedestal.cpp DemoFriendsRobot.cpp DemoFriendsGround.cpp DemoFriendsDance.cpp DemoFriendsSwim.cpp ROAD_TEST demo_friends_road DemoFriendsRoadTest.cmake 600)
