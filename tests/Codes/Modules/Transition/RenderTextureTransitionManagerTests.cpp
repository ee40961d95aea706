/*
 * Checks how the render texture manager separates two loaded scenes that draw into the same
 * texture assets, and how it undoes that. The fixture makes the shared textures, loads a leaving
 * and an arriving scene from one builder, and puts the manager on a loader object outside both
 * builders. A test calls Swap with a scene name, looks at cameras, sources and users by object
 * name, then calls ResetChanges and looks again. The textures sit in statics because the scene
 * builders read them while a scene loads, so they have to be set before the first load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Modules/Transition/RenderTextureTransitionManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

using Brinvale::Constants::LayerId;
using Brinvale::Constants::LayerMaskOf;
using Codes::Modules::Transition::RenderTextureTransitionManager;

namespace {

// Two scenes built alike: each has sub-cameras, sources and users of the same texture assets.
struct Pipeline {
    // Both scenes and the expectations refer to these same two objects, so comparing pointers is
    // enough to tell an original from a copy.
    static inline std::shared_ptr<engine::RenderTexture> sharedTexture;
    static inline std::shared_ptr<engine::RenderTexture> ownTexture;
};

// Makes a tagged camera in the active scene. A null texture is allowed and gives a sub-camera
// without a target.
engine::Camera& SubCamera(const std::string& name, int mask, std::shared_ptr<engine::RenderTexture> texture) {
    auto& go = engine::GameObject::Create(name);
    go.SetTag("SubCamera");
    auto& camera = go.AddComponent<engine::Camera>();
    camera.SetCullingMask(mask);
    camera.SetTargetTexture(std::move(texture));
    return camera;
}

// Each user gets a material of its own, so a texture set on one cannot show up on another. The
// parameter is the base texture type, which lets a test pass something that is no render texture.
engine::SpriteRenderer& User(const std::string& name, std::shared_ptr<engine::Texture> shown) {
    auto& go = engine::GameObject::Create(name);
    go.SetTag("RenderTextureUser");
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default"));
    material->SetTexture("_RenderTex", std::move(shown));
    r.SetSharedMaterial(material);
    return r;
}

// Takes a layer number, not a mask: the cameras' culling masks are built from such numbers with
// LayerMaskOf.
engine::GameObject& Source(const std::string& name, int layer) {
    auto& go = engine::GameObject::Create(name);
    go.SetTag("RenderTextureSource");
    go.SetLayer(layer);
    return go;
}

// Covers the combinations the swap has to tell apart: a pipeline layer beside an ordinary one,
// both pipeline layers at once, two cameras on one texture, a camera without a target, and a
// source on an unrelated layer. The prefix keeps object names distinct while both scenes are
// loaded, since the tests look objects up by name.
void BuildPipelineScene(const std::string& prefix) {
    const int a = LayerMaskOf(LayerId::RenderTextureLayerA), b = LayerMaskOf(LayerId::RenderTextureLayerB);
    SubCamera(prefix + "CamA", a | LayerMaskOf(LayerId::Default), Pipeline::sharedTexture);
    SubCamera(prefix + "CamAB", a | b, Pipeline::sharedTexture);
    SubCamera(prefix + "CamOwn", b, Pipeline::ownTexture);
    SubCamera(prefix + "CamNone", LayerMaskOf(LayerId::Default), nullptr);
    Source(prefix + "SourceA", LayerId::RenderTextureLayerA);
    Source(prefix + "SourceB", LayerId::RenderTextureLayerB);
    Source(prefix + "SourceOther", LayerId::Water);
    User(prefix + "UserShared", Pipeline::sharedTexture);
    User(prefix + "UserOwn", Pipeline::ownTexture);
}

class RenderTextureSwap : public ::testing::Test {
protected:
    void SetUp() override {
        // The two textures differ in size and depth, so a copy made with the wrong measurements
        // can be noticed.
        Pipeline::sharedTexture = std::make_shared<engine::RenderTexture>(32, 16, 16);
        Pipeline::sharedTexture->name = "SharedRT";
        Pipeline::ownTexture = std::make_shared<engine::RenderTexture>(8, 8, 0);
        Pipeline::ownTexture->name = "OwnRT";
        engine::SceneRegistry::Register("RtLeaving", [](engine::Scene) { BuildPipelineScene("Leaving"); });
        engine::SceneRegistry::Register("RtArriving", [](engine::Scene) { BuildPipelineScene("Arriving"); });
        engine::SceneManager::LoadSceneNow("RtLeaving");
        // Additive loading keeps the leaving scene in place, so both pipelines exist at once.
        engine::SceneManager::LoadSceneNow("RtArriving", engine::LoadSceneMode::Additive);
        auto& loader = engine::GameObject::Create("Loader");
        engine::DontDestroyOnLoad(loader);
        manager = &loader.AddComponent<RenderTextureTransitionManager>();
    }
    void TearDown() override {
        // The statics outlive the fixture, so they are released here. TearDown runs before the
        // fixture's members are destroyed, so the engine object still exists at this point.
        Pipeline::sharedTexture.reset();
        Pipeline::ownTexture.reset();
    }
    // The name must belong to an existing object, since the result of Find is used directly.
    static engine::Camera* Cam(const std::string& name) { return engine::GameObject::Find(name)->GetComponent<engine::Camera>(); }
    static engine::GameObject* Obj(const std::string& name) { return engine::GameObject::Find(name); }
    static std::shared_ptr<engine::Texture> Shown(const std::string& name) {
        return Obj(name)->GetComponent<engine::SpriteRenderer>()->material()->GetTexture("_RenderTex");
    }

    // As a member it is constructed before SetUp runs, so the engine is there when the textures
    // and scenes are made.
    engine::HeadlessEngine e;
    RenderTextureTransitionManager* manager = nullptr;
};

}  // namespace

// The leaving scene's pipeline moves to the transition layers and to copies (one per texture),
// the arriving scene's is never touched, and the reset gives every camera, source and user its
// exact earlier state and frees the copies.
TEST_F(RenderTextureSwap, IsolatesTheLeavingSceneAndResetsExactly) {
    const int a = LayerMaskOf(LayerId::RenderTextureLayerA), b = LayerMaskOf(LayerId::RenderTextureLayerB);
    const int at = LayerMaskOf(LayerId::RenderTextureLayerA_Transition), bt = LayerMaskOf(LayerId::RenderTextureLayerB_Transition);
    engine::LogCapture log;
    manager->Swap("RtLeaving");

    // CamA, CamAB and CamOwn give three entries; CamNone has no target and adds none. The shared
    // texture is listed twice but copied once, hence two copies below.
    EXPECT_EQ(manager->foundRenderTextures.size(), 3u) << "a texture shared by two cameras is listed twice";
    ASSERT_EQ(manager->textureCopies.size(), 2u) << "one copy per texture";
    // The copies are keyed by the original texture, which is how a camera and a user of the same
    // original end up with the same copy.
    auto sharedCopy = manager->textureCopies.at(Pipeline::sharedTexture);
    EXPECT_EQ(sharedCopy->width(), 32);
    EXPECT_EQ(sharedCopy->height(), 16);
    EXPECT_EQ(sharedCopy->depth(), 16);
    EXPECT_EQ(log.Count(engine::LogType::Info), 2u);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Cloning render texture: SharedRT"));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Cloning render texture: OwnRT"));

    EXPECT_EQ(Cam("LeavingCamA")->targetTexture(), sharedCopy);
    EXPECT_EQ(Cam("LeavingCamAB")->targetTexture(), sharedCopy) << "both cameras draw into the one copy";
    // Only the pipeline bit is exchanged; the Default bit stays in the mask.
    EXPECT_EQ(Cam("LeavingCamA")->cullingMask(), at | LayerMaskOf(LayerId::Default));
    EXPECT_EQ(Cam("LeavingCamAB")->cullingMask(), at | bt);
    EXPECT_EQ(Cam("LeavingCamOwn")->cullingMask(), bt);
    EXPECT_EQ(Obj("LeavingSourceA")->layer(), LayerId::RenderTextureLayerA_Transition);
    EXPECT_EQ(Obj("LeavingSourceB")->layer(), LayerId::RenderTextureLayerB_Transition);
    // A source outside the two pipeline layers keeps its layer despite its tag.
    EXPECT_EQ(Obj("LeavingSourceOther")->layer(), LayerId::Water);
    EXPECT_EQ(Shown("LeavingUserShared"), sharedCopy);
    EXPECT_EQ(Shown("LeavingUserOwn"), manager->textureCopies.at(Pipeline::ownTexture));
    // The arriving scene's objects with the same tags are left alone.
    EXPECT_EQ(Cam("ArrivingCamAB")->targetTexture(), Pipeline::sharedTexture);
    EXPECT_EQ(Cam("ArrivingCamAB")->cullingMask(), a | b);
    EXPECT_EQ(Obj("ArrivingSourceA")->layer(), LayerId::RenderTextureLayerA);
    EXPECT_EQ(Shown("ArrivingUserShared"), Pipeline::sharedTexture);

    // The weak pointer watches the copy without owning it. The local strong pointer has to go
    // first, or it would keep the copy alive and expired() would be false after the reset.
    std::weak_ptr<engine::RenderTexture> copy = sharedCopy;
    sharedCopy.reset();
    log.Clear();
    manager->ResetChanges();
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Released and destroyed all cloned render textures."));
    EXPECT_TRUE(copy.expired()) << "no copy is left";
    EXPECT_FALSE(manager->HasChanges());
    EXPECT_EQ(Cam("LeavingCamA")->targetTexture(), Pipeline::sharedTexture);
    EXPECT_EQ(Cam("LeavingCamA")->cullingMask(), a | LayerMaskOf(LayerId::Default));
    EXPECT_EQ(Cam("LeavingCamAB")->cullingMask(), a | b) << "the exact earlier mask";
    EXPECT_EQ(Cam("LeavingCamOwn")->targetTexture(), Pipeline::ownTexture);
    EXPECT_EQ(Obj("LeavingSourceA")->layer(), LayerId::RenderTextureLayerA);
    EXPECT_EQ(Obj("LeavingSourceB")->layer(), LayerId::RenderTextureLayerB);
    EXPECT_EQ(Shown("LeavingUserShared"), Pipeline::sharedTexture);
    EXPECT_EQ(Shown("LeavingUserOwn"), Pipeline::ownTexture);
}

// The three reports: a user without a renderer is skipped with a warning; a user whose
// "_RenderTex" is no render texture, or one no found camera draws, keeps it with an error; the
// rest of the swap goes on.
TEST_F(RenderTextureSwap, UsersThatCannotBeSwappedAreReportedAndKept) {
    // Objects made now join the active scene: the leaving one.
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("RtLeaving"));
    // Carries the user tag but gets no renderer, which leads to the warning.
    auto& bare = engine::GameObject::Create("BareUser");
    bare.SetTag("RenderTextureUser");
    User("PlainUser", std::make_shared<engine::Texture2D>(4, 4));
    // This is a real render texture, but no sub-camera targets it, so no copy exists to put in its
    // place.
    auto stray = std::make_shared<engine::RenderTexture>(4, 4);
    stray->name = "StrayRT";
    User("StrayUser", stray);
    // Swap works on the named scene, so an object created elsewhere would not be reported and the
    // checks below would miss their subject.
    ASSERT_EQ(Obj("StrayUser")->scene().name(), "RtLeaving");
    engine::LogCapture log;
    manager->Swap("RtLeaving");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "RT user BareUser has no renderer."));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Failed to cast render texture for user PlainUser."));
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "Render texture user (StrayUser) is using non cloned render texture: StrayRT"));
    EXPECT_EQ(Shown("StrayUser"), stray);
    EXPECT_EQ(Shown("LeavingUserShared"), manager->textureCopies.at(Pipeline::sharedTexture)) << "the rest goes on";
    manager->ResetChanges();
    EXPECT_EQ(Shown("LeavingUserShared"), Pipeline::sharedTexture);
}

// A scene with nothing of the pipeline records nothing; the reset then only logs.
TEST_F(RenderTextureSwap, NothingToSwap) {
    engine::LogCapture log;
    // Both pipeline scenes are loaded, but neither has this name, so their objects must not be
    // picked up.
    manager->Swap("NoSuchScene");
    EXPECT_FALSE(manager->HasChanges());
    manager->ResetChanges();
    // One line for both calls together: the swap logs nothing, and the reset writes its line even
    // when there was no copy to release.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Released and destroyed all cloned render textures."));
}
