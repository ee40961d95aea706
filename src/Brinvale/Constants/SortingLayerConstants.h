#pragma once
// The project's sorting layers: their names, and the engine's id of each, looked up once on
// first use. The engine's sorting-layer table is set from these names by ConfigureEngine, which
// the executable (and the game's tests) call before the first scene.
namespace Brinvale::Constants {

struct SortingLayerName {
    static constexpr const char* Default = "Default";
    static constexpr const char* Background = "Background";
    static constexpr const char* Middle = "Middle";
    static constexpr const char* Front = "Front";
    static constexpr const char* Overlay = "Overlay";
    static constexpr const char* Foremost = "Foremost";
    static constexpr const char* Foremost2 = "Foremost2";

    // Every layer, back to front.
    static constexpr const char* All[] = {Default, Background, Middle, Front, Overlay, Foremost, Foremost2};
    // Makes these the engine's sorting layers, in this order.
    static void ConfigureEngine();
};

struct SortingLayerId {
    static int Default();
    static int Background();
    static int Middle();
    static int Front();
    static int Overlay();
    static int Foremost();
    static int Foremost2();
};

}  // namespace Brinvale::Constants
