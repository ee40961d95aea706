#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SceneConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "engine/render/Renderer.h"

using namespace Brinvale::Constants;

TEST(GeneratedConstants, EveryMaskIsOneShiftedByItsLayer) {
    const std::vector<std::pair<int, int>> layers{
        {LayerId::Default, LayerMaskValue::Default},
        {LayerId::TransparentFX, LayerMaskValue::TransparentFX},
        {LayerId::IgnoreRaycast, LayerMaskValue::IgnoreRaycast},
        {LayerId::Water, LayerMaskValue::Water},
        {LayerId::UI, LayerMaskValue::UI},
        {LayerId::Interactables, LayerMaskValue::Interactables},
        {LayerId::Player, LayerMaskValue::Player},
        {LayerId::CloseUp, LayerMaskValue::CloseUp},
        {LayerId::L018CharacterCollider, LayerMaskValue::L018CharacterCollider},
        {LayerId::L018ItemCollider, LayerMaskValue::L018ItemCollider},
        {LayerId::L018EdgeCollider, LayerMaskValue::L018EdgeCollider},
        {LayerId::L026Ball, LayerMaskValue::L026Ball},
        {LayerId::L035Wire, LayerMaskValue::L035Wire},
        {LayerId::L087IceSuitcase, LayerMaskValue::L087IceSuitcase},
        {LayerId::OnlySelfAndWater, LayerMaskValue::OnlySelfAndWater},
        {LayerId::TableTopStuffOnly, LayerMaskValue::TableTopStuffOnly},
        {LayerId::IgnoreAllCollision, LayerMaskValue::IgnoreAllCollision},
        {LayerId::IgnoreEachOther, LayerMaskValue::IgnoreEachOther},
        {LayerId::TransitionSprite, LayerMaskValue::TransitionSprite},
        {LayerId::SpecialCameraRigLayer, LayerMaskValue::SpecialCameraRigLayer},
        {LayerId::TransitionCameraRigLayerA, LayerMaskValue::TransitionCameraRigLayerA},
        {LayerId::TransitionCameraRigLayerB, LayerMaskValue::TransitionCameraRigLayerB},
        {LayerId::RenderTextureLayerA, LayerMaskValue::RenderTextureLayerA},
        {LayerId::RenderTextureLayerB, LayerMaskValue::RenderTextureLayerB},
        {LayerId::RenderTextureLayerA_Transition, LayerMaskValue::RenderTextureLayerA_Transition},
        {LayerId::RenderTextureLayerB_Transition, LayerMaskValue::RenderTextureLayerB_Transition},
    };
    ASSERT_EQ(layers.size(), 26u);
    for (auto [id, mask] : layers) EXPECT_EQ(static_cast<unsigned>(mask), 1u << id) << "layer " << id;
    EXPECT_EQ(LayerId::CloseUp, 10);
    EXPECT_EQ(LayerMaskValue::Interactables, 64);
    EXPECT_EQ(LayerMaskValue::RenderTextureLayerA_Transition, 1073741824);
    // Layer 31 is the sign bit of a signed mask.
    EXPECT_LT(LayerMaskValue::RenderTextureLayerB_Transition, 0);
    EXPECT_EQ(LayerMaskValue::RenderTextureLayerB_Transition, -2147483647 - 1);
}

TEST(GeneratedConstants, ScenesOfTheBuild) {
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
    const std::vector<std::string> names{"_Launch", "_Persistent", "L000", "L000GameStart", "L001", "L005", "L006",
                                         "L017",    "L018",        "L034", "L060",          "L065", "L069", "L075"};
    for (size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_EQ(scenes[i].first, static_cast<int>(i));
        EXPECT_EQ(scenes[i].second, names[i]);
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
    ASSERT_GE(table.size(), layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        EXPECT_EQ(table[i], layers[i].first);
        EXPECT_EQ(layers[i].second, engine::SortingLayer::NameToID(layers[i].first));
        EXPECT_EQ(engine::SortingLayer::IDToName(layers[i].second), layers[i].first);
    }
    EXPECT_EQ(SortingLayerId::Default(), 0);
}
