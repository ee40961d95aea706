// Item hints, the actor hint's anchor table and the bubble icon loads of the interaction manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Codes/Modules/InteractableSystem/Core/InteractionManager.h"
#include "Codes/Modules/InteractableSystem/Hints/InteractableActorHint.h"
#include "Codes/Modules/InteractableSystem/Hints/InteractableHint.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "Codes/Modules/Loader/ProjectGlobalConfig.h"
#include "cfg/ByteBufWriter.h"
#include "cfg/Tables.h"
#include "engine/animator/Animation.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/StandInPrefabs.h"
#include "support/TestPaths.h"

using Codes::Modules::InteractableSystem::Core::InteractionManager;
using Codes::Modules::InteractableSystem::Hints::InteractableActorHint;
using Codes::Modules::InteractableSystem::Hints::InteractableAnimationHint;
using Codes::Modules::InteractableSystem::Hints::InteractableHint;
using Codes::Modules::Loader::AssetsLoader;
using engine::Vector3;

namespace {

std::shared_ptr<Codes::Scriptables::InteractableHintData> Marker(int* builds) {
    auto data = std::make_shared<Codes::Scriptables::InteractableHintData>();
    data->hintPrefab = std::make_shared<engine::Prefab>("Marker", [builds](engine::GameObject& root) {
        ++*builds;
        root.transform().SetLocalPosition(Vector3(1, 2, 3));
    });
    return data;
}

}  // namespace

// Shown twice, the hint makes one marker; hidden, it stays; shown again it is reused at local
// position zero. Without hint data nothing shows.
TEST(InteractableHints, OneMarkerMadeOnFirstShowAndReused) {
    engine::HeadlessEngine e;
    int builds = 0;
    auto& hint = engine::GameObject::Create("Cup").AddComponent<InteractableHint>();
    hint._hintData = Marker(&builds);
    hint.ShowHint();
    hint.ShowHint();
    EXPECT_EQ(builds, 1);
    ASSERT_NE(hint.hintObject.get(), nullptr);
    EXPECT_EQ(hint.hintObject->transform().parent(), &hint.transform());
    hint.hintObject->transform().SetLocalPosition(Vector3(7, 7, 7));
    hint.HideHint();
    EXPECT_FALSE(hint.hintObject->activeSelf());
    hint.ShowHint();
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(hint.hintObject->activeSelf());
    EXPECT_EQ(hint.hintObject->transform().localPosition(), Vector3(0, 0, 0));

    engine::Destroy(*hint.hintObject);
    e.step(1);
    hint.ShowHint();
    EXPECT_EQ(builds, 2) << "a destroyed marker is made again";

    auto& bare = engine::GameObject::Create("Bare").AddComponent<InteractableHint>();
    bare.ShowHint();
    bare.HideHint();
    EXPECT_EQ(bare.hintObject.get(), nullptr);
}

// The marker is laid out in the item's space: made on an item drawn at another scale (or
// mid-way through a page's opening, at almost none), it keeps the template's own local scale
// and rotation, so it is as large as the item it marks.
TEST(InteractableHints, TheMarkerKeepsTheTemplatesLocalLayoutOnAScaledItem) {
    engine::HeadlessEngine e;
    auto data = std::make_shared<Codes::Scriptables::InteractableHintData>();
    data->hintPrefab = std::make_shared<engine::Prefab>("Marker", [](engine::GameObject& root) {
        root.transform().SetLocalScale(Vector3(1.5f, 1.5f, 1));
    });
    for (const float scale : {2.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        auto& item = engine::GameObject::Create("Item");
        item.transform().SetPosition(Vector3(3, -1, 0));
        item.transform().SetLocalScale(Vector3(scale, scale, 1));
        auto& hint = item.AddComponent<InteractableHint>();
        hint._hintData = data;
        hint.ShowHint();
        ASSERT_NE(hint.hintObject.get(), nullptr);
        EXPECT_EQ(hint.hintObject->transform().localScale(), Vector3(1.5f, 1.5f, 1));
        EXPECT_EQ(hint.hintObject->transform().position(), Vector3(3, -1, 0));
    }
}

// The animated hint plays its clip only when playable; the marker shows either way.
TEST(InteractableHints, TheAnimatedHintPlaysOnlyWhenPlayable) {
    for (bool playable : {false, true}) {
        engine::HeadlessEngine e;
        int builds = 0;
        auto& go = engine::GameObject::Create("Cup");
        auto& animation = go.AddComponent<engine::Animation>();
        animation.clip = std::make_shared<engine::AnimationClip>("Bounce", 0.5f);
        auto& hint = go.AddComponent<InteractableAnimationHint>();
        hint._hintData = Marker(&builds);
        hint.animation = &animation;
        hint.isAnimationPlayable = playable;
        hint.ShowHint();
        EXPECT_EQ(animation.isPlaying(), playable);
        EXPECT_TRUE(hint.hintObject->activeSelf());
        e.step(40);
        EXPECT_FALSE(animation.isPlaying()) << "a clip that does not loop stops at its end";
    }
}

// The anchor table is built when the hint starts; two anchors of one type fail the build.
TEST(InteractableHints, TheAnchorTableIsBuiltAtStart) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    using Anchor = InteractableActorHint::HintAnchor;
    auto& hint = engine::GameObject::Create("Bubble").AddComponent<InteractableActorHint>();
    hint.anchors = {Anchor{Vector3(1, 1, 0), Vector3(), Anchor::PositionType::LeftTop},
                    Anchor{Vector3(-1, 1, 0), Vector3(0, 180, 0), Anchor::PositionType::RightTop}};
    auto& broken = engine::GameObject::Create("Broken").AddComponent<InteractableActorHint>();
    broken.anchors = {Anchor{Vector3(), Vector3(), Anchor::PositionType::LeftDown},
                      Anchor{Vector3(), Vector3(), Anchor::PositionType::LeftDown}};
    EXPECT_TRUE(hint.anchorTable.empty());
    e.step(1);
    ASSERT_EQ(hint.anchorTable.size(), 2u);
    EXPECT_EQ(hint.anchorTable.at(Anchor::PositionType::RightTop).relativePosition, Vector3(-1, 1, 0));
    EXPECT_FALSE(broken.anchorTableBuilt);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "same type"));
}

namespace {

struct Row {
    int id;
    const char* key;
    const char* uri;
};

// The built tables with the bubble table replaced by `rows`.
void LoadTables(std::vector<Row> rows) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(MOMENTS_BUILD_DIR) / "StreamingAssets";
    cfg::ByteBufWriter bubble;
    bubble.WriteSize(static_cast<int>(rows.size()));
    for (const Row& r : rows) {
        bubble.WriteInt(r.id);
        bubble.WriteString(r.key);
        bubble.WriteString(r.uri);
    }
    auto bubbleBytes = bubble.TakeBytes();
    AssetsLoader::ConfigTables = std::make_shared<const cfg::Tables>([dir, bubbleBytes](const std::string& name) {
        if (name == "interaction_tbbubbleconfig") return std::make_shared<cfg::ByteBuf>(bubbleBytes);
        std::ifstream in(dir / Codes::Modules::Loader::DataTableLoader::TablePath(name), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        return std::make_shared<cfg::ByteBuf>(std::move(bytes));
    });
}

struct BubbleLoads : ::testing::Test {
    // The test's icon templates; the game's own come back when the test ends.
    testsupport::StandInPrefabs prefabs;

    void SetUp() override { InteractionManager::ResetForTests(); }
    void TearDown() override {
        AssetsLoader::ResetForTests();
        InteractionManager::ResetForTests();
    }
    // Runs the load to its end; the template, or null; `failed` tells a failed task.
    std::shared_ptr<engine::Prefab> Load(engine::HeadlessEngine& e, const std::string& key, bool* failed = nullptr) {
        auto task = InteractionManager::Instance()->LoadBubbleConfigAsync(key);
        e.stepUntil([&] { return task.IsCompleted(); }, 10);
        if (failed) *failed = task.IsFaulted();
        if (task.IsFaulted()) {
            (void)task.Exception();
            return nullptr;
        }
        return task.Result();
    }
};

}  // namespace

// A key with a row gives the template of its resUri in the bubble template folder.
TEST_F(BubbleLoads, AKeyGivesItsTemplate) {
    engine::HeadlessEngine e;
    const std::string folder(Codes::Modules::Loader::ProjectGlobalConfig::BubblePrefabFolder);
    auto grab = prefabs.Register(folder + "Bubble_Grab.prefab", [](engine::GameObject&) {});
    LoadTables({{1, "Grab", "Bubble_Grab"}});
    EXPECT_EQ(Load(e, "Grab"), grab);
    engine::LogCapture log;
    EXPECT_EQ(Load(e, "Talk"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Bubble Config load failed"));
}

// Two rows sharing a keyName: reported, the first kept, and every key still loads.
TEST_F(BubbleLoads, ADuplicateKeyKeepsTheFirstRow) {
    engine::HeadlessEngine e;
    const std::string folder(Codes::Modules::Loader::ProjectGlobalConfig::BubblePrefabFolder);
    auto first = prefabs.Register(folder + "Grab_A.prefab", [](engine::GameObject&) {});
    prefabs.Register(folder + "Grab_B.prefab", [](engine::GameObject&) {});
    auto talk = prefabs.Register(folder + "Talk.prefab", [](engine::GameObject&) {});
    LoadTables({{1, "Grab", "Grab_A"}, {2, "Grab", "Grab_B"}, {3, "Talk", "Talk"}});
    engine::LogCapture log;
    EXPECT_EQ(Load(e, "Grab"), first);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"Grab\" of row 2"));
    EXPECT_EQ(Load(e, "Talk"), talk);
    EXPECT_EQ(Load(e, "Grab"), first);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << "the map is built once";
}

// No tables yet: the load fails and the next one, with tables, builds the map.
TEST_F(BubbleLoads, AFailedBuildIsTriedAgain) {
    engine::HeadlessEngine e;
    bool failed = false;
    EXPECT_EQ(Load(e, "Grab", &failed), nullptr);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(InteractionManager::Instance()->bubbleUriByKey.has_value());
    const std::string folder(Codes::Modules::Loader::ProjectGlobalConfig::BubblePrefabFolder);
    auto grab = prefabs.Register(folder + "G.prefab", [](engine::GameObject&) {});
    LoadTables({{1, "Grab", "G"}});
    EXPECT_EQ(Load(e, "Grab", &failed), grab);
    EXPECT_FALSE(failed);
}

// An address from the table that would leave the template folder is refused.
TEST_F(BubbleLoads, AnAddressLeavingTheFolderIsRefused) {
    struct Case {
        const char* uri;
        bool plain;
    };
    for (const Case& c : {Case{"Bubble_Grab", true}, Case{"Icons/Grab", true}, Case{"../Secrets/Key", false},
                          Case{"Icons/../../X", false}, Case{"/etc/passwd", false}, Case{"C:\\x", false},
                          Case{"", false}, Case{"./X", false}}) {
        SCOPED_TRACE(c.uri);
        EXPECT_EQ(InteractionManager::IsPlainAddress(c.uri), c.plain);
    }
    engine::HeadlessEngine e;
    LoadTables({{1, "Evil", "../../Assets/Other"}});
    engine::LogCapture log;
    bool failed = true;
    EXPECT_EQ(Load(e, "Evil", &failed), nullptr);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "leaves the bubble template folder"));
}
