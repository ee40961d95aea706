#pragma once
// The project's sorting layers: their names, and the engine's id of each, looked up once on
// first use.
namespace Brinvale::Constants {

struct SortingLayerName {
    static constexpr const char* Default = "Default";
    static constexpr const char* Background = "Background";
    static constexpr const char* Middle = "Middle";
    static constexpr const char* Front = "Front";
    static constexpr const char* Overlay = "Overlay";
    static constexpr const char* Foremost = "Foremost";
    static constexpr const char* Foremost2 = "Foremost2";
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
