#pragma once
// Demo content: enters the demo component classes into the actors
// manager's component factory and their templates into the template
// database's component template factory (either may be null), and makes
// sure the database knows Actor_Template.
namespace ZOK {

class ActorsManager;
class TemplateDatabase;

void registerDemoClasses(ActorsManager* actors, TemplateDatabase* templates);

} // namespace ZOK
