#pragma once
// Layer names of the project: 32 layers, the first ones built in ("Default" 0, "TransparentFX" 1,
// "Ignore Raycast" 2, "Water" 4, "UI" 5); the others are named by the game at start-up.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    // The layer's index, or -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed layer or an index outside [0, 31].
    static std::string LayerToName(int layer);
    // The mask of the named layers (unknown names add nothing).
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a layer (an empty name clears it); false for an index outside [0, 31].
    static bool SetLayerName(int layer, std::string name);
    // Back to the built-in names only.
    static void ResetNames();

private:
    static std::array<std::string, 32>& Names();
};

}  // namespace engine
