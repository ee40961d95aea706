/*
 * Gives the physics layer numbers as compile-time constants, a one-bit mask for each, and a lookup
 * from a layer's name to its number. The numbers in LayerId are the single source: the masks are
 * computed from them through LayerMaskOf, and the rows of NameToLayer refer to them, so both
 * follow when a number changes. A new layer therefore needs three entries: its id, its mask and
 * its row in the lookup. The static_asserts check the results while compiling.
 */
#pragma once
// The project's physics layers and their masks. Layers 3, 8, 9, 11, 22 and 24 are unnamed.
#include <cstdint>
#include <string_view>

namespace Brinvale::Constants {

// Each value is also a bit position, so it has to be unique and stay within 0 to 31. Two layers
// with one number would share a mask bit, and shifting a 32-bit value by 32 or more is undefined,
// which the compiler rejects in the constants below.
struct LayerId {
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Interactables = 6;
    static constexpr int Player = 7;
    static constexpr int CloseUp = 10;
    static constexpr int L018CharacterCollider = 12;
    static constexpr int L018ItemCollider = 13;
    static constexpr int L018EdgeCollider = 14;
    static constexpr int L026Ball = 15;
    static constexpr int L035Wire = 16;
    static constexpr int L087IceSuitcase = 17;
    static constexpr int OnlySelfAndWater = 18;
    static constexpr int TableTopStuffOnly = 19;
    static constexpr int IgnoreAllCollision = 20;
    static constexpr int IgnoreEachOther = 21;
    static constexpr int TransitionSprite = 23;
    static constexpr int SpecialCameraRigLayer = 25;
    static constexpr int TransitionCameraRigLayerA = 26;
    static constexpr int TransitionCameraRigLayerB = 27;
    static constexpr int RenderTextureLayerA = 28;
    static constexpr int RenderTextureLayerB = 29;
    static constexpr int RenderTextureLayerA_Transition = 30;
    static constexpr int RenderTextureLayerB_Transition = 31;
};

// 1 shifted left by the layer's id, as a signed int: layer 31 is the sign bit.
constexpr int LayerMaskOf(int layer) { return static_cast<int>(static_cast<uint32_t>(1) << layer); }

// Masks combine with |: Default | Water is 1 | 16 = 17. A layer number passed where a mask is
// expected picks the wrong layer: Water's number, 4, read as a mask is the bit of layer 2,
// IgnoreRaycast.
struct LayerMaskValue {

    static constexpr int Default = LayerMaskOf(LayerId::Default);
    static constexpr int TransparentFX = LayerMaskOf(LayerId::TransparentFX);
    static constexpr int IgnoreRaycast = LayerMaskOf(LayerId::IgnoreRaycast);
    static constexpr int Water = LayerMaskOf(LayerId::Water);
    static constexpr int UI = LayerMaskOf(LayerId::UI);
    static constexpr int Interactables = LayerMaskOf(LayerId::Interactables);
    static constexpr int Player = LayerMaskOf(LayerId::Player);
    static constexpr int CloseUp = LayerMaskOf(LayerId::CloseUp);
    static constexpr int L018CharacterCollider = LayerMaskOf(LayerId::L018CharacterCollider);
    static constexpr int L018ItemCollider = LayerMaskOf(LayerId::L018ItemCollider);
    static constexpr int L018EdgeCollider = LayerMaskOf(LayerId::L018EdgeCollider);
    static constexpr int L026Ball = LayerMaskOf(LayerId::L026Ball);
    static constexpr int L035Wire = LayerMaskOf(LayerId::L035Wire);
    static constexpr int L087IceSuitcase = LayerMaskOf(LayerId::L087IceSuitcase);
    static constexpr int OnlySelfAndWater = LayerMaskOf(LayerId::OnlySelfAndWater);
    static constexpr int TableTopStuffOnly = LayerMaskOf(LayerId::TableTopStuffOnly);
    static constexpr int IgnoreAllCollision = LayerMaskOf(LayerId::IgnoreAllCollision);
    static constexpr int IgnoreEachOther = LayerMaskOf(LayerId::IgnoreEachOther);
    static constexpr int TransitionSprite = LayerMaskOf(LayerId::TransitionSprite);
    static constexpr int SpecialCameraRigLayer = LayerMaskOf(LayerId::SpecialCameraRigLayer);
    static constexpr int TransitionCameraRigLayerA = LayerMaskOf(LayerId::TransitionCameraRigLayerA);
    static constexpr int TransitionCameraRigLayerB = LayerMaskOf(LayerId::TransitionCameraRigLayerB);
    static constexpr int RenderTextureLayerA = LayerMaskOf(LayerId::RenderTextureLayerA);
    static constexpr int RenderTextureLayerB = LayerMaskOf(LayerId::RenderTextureLayerB);
    static constexpr int RenderTextureLayerA_Transition = LayerMaskOf(LayerId::RenderTextureLayerA_Transition);
    // This mask is negative, so a test such as (mask & bits) > 0 misses it; compare with != 0.
    static constexpr int RenderTextureLayerB_Transition = LayerMaskOf(LayerId::RenderTextureLayerB_Transition);
};

// The lowest int is written as a subtraction because 2147483648 does not fit in a 32-bit int.
static_assert(LayerMaskValue::RenderTextureLayerB_Transition == -2147483647 - 1);

// The number of a named layer, -1 for a name the project does not have.
constexpr int NameToLayer(std::string_view name) {
    struct Entry {
        std::string_view name;
        int layer;
    };
    // The strings are what a caller has to pass, and they can differ from the identifiers: layer 2
    // is found as "Ignore Raycast", with a space, while "IgnoreRaycast" gives -1.
    constexpr Entry kLayers[] = {
        {"Default", LayerId::Default},
        {"TransparentFX", LayerId::TransparentFX},
        {"Ignore Raycast", LayerId::IgnoreRaycast},
        {"Water", LayerId::Water},
        {"UI", LayerId::UI},
        {"Interactables", LayerId::Interactables},
        {"Player", LayerId::Player},
        {"CloseUp", LayerId::CloseUp},
        {"L018CharacterCollider", LayerId::L018CharacterCollider},
        {"L018ItemCollider", LayerId::L018ItemCollider},
        {"L018EdgeCollider", LayerId::L018EdgeCollider},
        {"L026Ball", LayerId::L026Ball},
        {"L035Wire", LayerId::L035Wire},
        {"L087IceSuitcase", LayerId::L087IceSuitcase},
        {"OnlySelfAndWater", LayerId::OnlySelfAndWater},
        {"TableTopStuffOnly", LayerId::TableTopStuffOnly},
        {"IgnoreAllCollision", LayerId::IgnoreAllCollision},
        {"IgnoreEachOther", LayerId::IgnoreEachOther},
        {"TransitionSprite", LayerId::TransitionSprite},
        {"SpecialCameraRigLayer", LayerId::SpecialCameraRigLayer},
        {"TransitionCameraRigLayerA", LayerId::TransitionCameraRigLayerA},
        {"TransitionCameraRigLayerB", LayerId::TransitionCameraRigLayerB},
        {"RenderTextureLayerA", LayerId::RenderTextureLayerA},
        {"RenderTextureLayerB", LayerId::RenderTextureLayerB},
        {"RenderTextureLayerA_Transition", LayerId::RenderTextureLayerA_Transition},
        {"RenderTextureLayerB_Transition", LayerId::RenderTextureLayerB_Transition},
    };
    // The match is exact and case-sensitive, so "water" is not found.
    for (const Entry& e : kLayers)
        if (e.name == name) return e.layer;
    // Test for -1 before passing the result to LayerMaskOf, as a shift by a negative count is
    // undefined.
    return -1;
}
// Covers the last row of the table and a miss, so the scan is checked to its end.
static_assert(NameToLayer("RenderTextureLayerB_Transition") == 31 && NameToLayer("Nope") == -1);

}  // namespace Brinvale::Constants
