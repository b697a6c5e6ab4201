#pragma once
// The drum ("djembe") frieze plugin's entry in the frieze plugin registry.
// The plugin itself is not part of this build: its creation function makes
// no plugin, so a frieze whose configuration names "djembe" has none.
namespace ZOK {

class Frise;
class FriezePlugin;

class Bor_DjembeFriezePlugin {
public:
    // The registry's creation function for "djembe"; null here.
    static FriezePlugin* creationFunction(Frise* frieze);
};

} // namespace ZOK
