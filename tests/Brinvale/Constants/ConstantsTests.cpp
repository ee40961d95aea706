/*
 * Pins the layer, scene and sorting-layer constants to values written out by hand, so a changed
 * number or name fails here. The layer and scene tests need nothing but the constants and these
 * literals. The sorting-layer test also asks the engine, because those ids are only useful if the
 * engine's own table maps them to the same names. The tables do not grow by themselves: a new
 * constant goes unchecked until a row is added for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SceneConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "engine/render/Renderer.h"

using namespace Brinvale::Constants;

TEST(GeneratedConstants, LayersAndMasksHaveTheProjectsValues) {
    struct Row {
        const char* name;
        int id, mask;
        int expectedId;
        // Wider than the int mask so that the last row can be written as a plain negative number:
        // 2147483648 does not fit a 32-bit int, and the minus sign is applied only after the
        // literal has its type. In the comparison the int mask is widened with its sign, so bit 31
        // still matches.
        long long expectedMask;  // as the project lists it
    };
    // Each expected mask is 1 shifted left by the expected id, for example id 10 gives 1024. Both
    // are spelled out rather than computed, so a wrong id cannot hide behind a mask derived from
    // it. The ids have gaps (3, 8, 9, 11, 22 and 24 are absent), so a row's position is not its
    // id.
    const Row rows[] = {
        {"Default", LayerId::Default, LayerMaskValue::Default, 0, 1},
        {"TransparentFX", LayerId::TransparentFX, LayerMaskValue::TransparentFX, 1, 2},
        {"IgnoreRaycast", LayerId::IgnoreRaycast, LayerMaskValue::IgnoreRaycast, 2, 4},
        {"Water", LayerId::Water, LayerMaskValue::Water, 4, 16},
        {"UI", LayerId::UI, LayerMaskValue::UI, 5, 32},
        {"Interactables", LayerId::Interactables, LayerMaskValue::Interactables, 6, 64},
        {"Player", LayerId::Player, LayerMaskValue::Player, 7, 128},
        {"CloseUp", LayerId::CloseUp, LayerMaskValue::CloseUp, 10, 1024},
        {"L018CharacterCollider", LayerId::L018CharacterCollider, LayerMaskValue::L018CharacterCollider, 12, 4096},
        {"L018ItemCollider", LayerId::L018ItemCollider, LayerMaskValue::L018ItemCollider, 13, 8192},
        {"L018EdgeCollider", LayerId::L018EdgeCollider, LayerMaskValue::L018EdgeCollider, 14, 16384},
        {"L026Ball", LayerId::L026Ball, LayerMaskValue::L026Ball, 15, 32768},
        {"L035Wire", LayerId::L035Wire, LayerMaskValue::L035Wire, 16, 65536},
        {"L087IceSuitcase", LayerId::L087IceSuitcase, LayerMaskValue::L087IceSuitcase, 17, 131072},
        {"OnlySelfAndWater", LayerId::OnlySelfAndWater, LayerMaskValue::OnlySelfAndWater, 18, 262144},
        {"TableTopStuffOnly", LayerId::TableTopStuffOnly, LayerMaskValue::TableTopStuffOnly, 19, 524288},
        {"IgnoreAllCollision", LayerId::IgnoreAllCollision, LayerMaskValue::IgnoreAllCollision, 20, 1048576},
        {"IgnoreEachOther", LayerId::IgnoreEachOther, LayerMaskValue::IgnoreEachOther, 21, 2097152},
        {"TransitionSprite", LayerId::TransitionSprite, LayerMaskValue::TransitionSprite, 23, 8388608},
        {"SpecialCameraRigLayer", LayerId::SpecialCameraRigLayer, LayerMaskValue::SpecialCameraRigLayer, 25, 33554432},
        {"TransitionCameraRigLayerA", LayerId::TransitionCameraRigLayerA, LayerMaskValue::TransitionCameraRigLayerA, 26,
         67108864},
        {"TransitionCameraRigLayerB", LayerId::TransitionCameraRigLayerB, LayerMaskValue::TransitionCameraRigLayerB, 27,
         134217728},
        {"RenderTextureLayerA", LayerId::RenderTextureLayerA, LayerMaskValue::RenderTextureLayerA, 28, 268435456},
        {"RenderTextureLayerB", LayerId::RenderTextureLayerB, LayerMaskValue::RenderTextureLayerB, 29, 536870912},
        {"RenderTextureLayerA_Transition", LayerId::RenderTextureLayerA_Transition,
         LayerMaskValue::RenderTextureLayerA_Transition, 30, 1073741824},
        // bit 31: negative as a signed int
        {"RenderTextureLayerB_Transition", LayerId::RenderTextureLayerB_Transition,
         LayerMaskValue::RenderTextureLayerB_Transition, 31, -2147483648LL},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.id, r.expectedId) << r.name;
        EXPECT_EQ(r.mask, r.expectedMask) << r.name;
    }
}

TEST(GeneratedConstants, ScenesOfTheBuild) {
    // The position in this list is the expected id, so the order matters: L005 stands sixth and
    // must have id 5. The number in a scene's name says nothing about its id.
    const std::vector<std::pair<int, std::string>> scenes{
        {SceneId::Launch, SceneName::Launch},     {SceneId::Persistent, SceneName::Persistent},
        {SceneId::L000, SceneName::L000},         {SceneId::L000GameStart, SceneName::L000GameStart},
        {SceneId::L001, SceneName::L001},         {SceneId::L005, SceneName::L005},
        {SceneId::L006, SceneName::L006},         {SceneId::L017, SceneName::L017},
        {SceneId::L018, SceneName::L018},         {SceneId::L034, SceneName::L034},
        {SceneId::L060, SceneName::L060},         {SceneId::L065, SceneName::L065},
        {SceneId::L069, SceneName::L069},         {SceneId::L075, SceneName::L075},
    };
    const std::vector<std::string> paths{ScenePath::Launch, ScenePath::Persistent, ScenePath::L000, ScenePath::L000GameStart,
                                         ScenePath::L001,   ScenePath::L005,       ScenePath::L006, ScenePath::L017,
                                         ScenePath::L018,   ScenePath::L034,       ScenePath::L060, ScenePath::L065,
                                         ScenePath::L069,   ScenePath::L075};
    // The literal side of the check, in the same order as the two lists above. The first two names
    // carry a leading underscore that their constants' identifiers lack.
    const std::vector<std::string> names{"_Launch", "_Persistent", "L000", "L000GameStart", "L001", "L005", "L006",
                                         "L017",    "L018",        "L034", "L060",          "L065", "L069", "L075"};
    // The loop is bounded by the first list alone and indexes the other two unchecked, so a scene
    // must be added to all three at the same position.
    for (size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_EQ(scenes[i].first, static_cast<int>(i));
        EXPECT_EQ(scenes[i].second, names[i]);
        // A path must be exactly folder, name and extension joined, with no separator added here,
        // so any slash or dot has to be part of kFolder or kExtension.
        EXPECT_EQ(paths[i], std::string(ScenePath::kFolder) + names[i] + ScenePath::kExtension);
    }
}

TEST(GeneratedConstants, SortingLayerIdsAreTheEngines) {
    const std::vector<std::pair<const char*, int>> layers{
        {SortingLayerName::Default, SortingLayerId::Default()},     {SortingLayerName::Background, SortingLayerId::Background()},
        {SortingLayerName::Middle, SortingLayerId::Middle()},       {SortingLayerName::Front, SortingLayerId::Front()},
        {SortingLayerName::Overlay, SortingLayerId::Overlay()},     {SortingLayerName::Foremost, SortingLayerId::Foremost()},
        {SortingLayerName::Foremost2, SortingLayerId::Foremost2()},
    };
    std::vector<std::string> table;
    for (auto& l : engine::SortingLayer::layers()) table.push_back(l.name);
    // An assertion rather than an expectation, because the loop below indexes the engine's table
    // by position and would read past its end if it were shorter. Extra engine layers after these
    // seven are accepted.
    ASSERT_GE(table.size(), layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        // Compares text, not addresses, since the table holds std::string. It also fixes the
        // order: Default first, Foremost2 seventh.
        EXPECT_EQ(table[i], layers[i].first);
        // Checks the id in both directions, name to id and id back to name, so two layers sharing
        // one id would fail on the way back.
        EXPECT_EQ(layers[i].second, engine::SortingLayer::NameToID(layers[i].first));
        EXPECT_EQ(engine::SortingLayer::IDToName(layers[i].second), layers[i].first);
    }
    EXPECT_EQ(SortingLayerId::Default(), 0);
}
