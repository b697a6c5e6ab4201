#pragma once
// Who hands out a game material that the template database does not hold
// yet: the game's hook object (GameInterface, engine/boot) derives from this
// class, and the game overrides it to make its own material class. The
// worlds ask GameMaterialSource::current() and so need nothing of the
// start-up code. Main thread only.

namespace ZOK {

class GameMaterial_Template;
class Path;

class GameMaterialSource {
public:
    // The game material of a path; with prefetchOnly it is read but not
    // post-processed. Null when the file is missing or bad.
    virtual const GameMaterial_Template* allocateGameMaterial(const Path& path, bool prefetchOnly) = 0;

    // The run's source: the game interface's instance (defined beside it, in
    // engine/boot/GameInterface.cpp); null when there is none.
    static GameMaterialSource* current();

protected:
    GameMaterialSource() {}
    virtual ~GameMaterialSource() {}
    GameMaterialSource(const GameMaterialSource&) = delete;
    GameMaterialSource& operator=(const GameMaterialSource&) = delete;
};

} // namespace ZOK
