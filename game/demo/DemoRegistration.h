#pragma once
// Demo content: enters the demo component classes into the actors
// manager's component factory and their templates into the template
// database's component template factory (either may be null), and makes
// sure the database knows Actor_Template. It also adds the demo's camera
// subject listener.
namespace ZOK {

class ActorsManager;
class TemplateDatabase;

void registerDemoClasses(ActorsManager* actors, TemplateDatabase* templates);

// The world listener (registerDemoClasses adds it) that makes the level's
// first walker a player subject of the camera director when the map's world
// becomes current.
void registerDemoCameraSubject();
void unregisterDemoCameraSubject();

} // namespace ZOK
