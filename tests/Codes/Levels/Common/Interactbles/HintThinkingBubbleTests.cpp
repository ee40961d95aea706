// The hint cloud beside the main actor: its icon by key, the staggered opening and closing,
// anchors, flipping, and hides that come while an icon still loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Interactbles/HintThinkingBubble.h"
#include "Codes/Modules/InteractableSystem/Core/InteractionManager.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "Codes/Modules/Loader/ProjectGlobalConfig.h"
#include "cfg/ByteBufWriter.h"
#include "cfg/Tables.h"
#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "support/StandInPrefabs.h"
#include "support/TestPaths.h"

using Codes::Levels::Common::Interactbles::HintThinkingBubble;
using Codes::Modules::InteractableSystem::Core::InteractionManager;
using Codes::Modules::InteractableSystem::Interactables::InteractableItemStatic;
using Codes::Modules::Loader::AssetsLoader;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The built tables with the bubble table made of (key, resUri) rows.
void LoadBubbleTable(const std::vector<std::pair<std::string, std::string>>& rows) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(MOMENTS_BUILD_DIR) / "StreamingAssets";
    cfg::ByteBufWriter bubble;
    bubble.WriteSize(static_cast<int>(rows.size()));
    int id = 1;
    for (const auto& [key, uri] : rows) {
        bubble.WriteInt(id++);
        bubble.WriteString(key);
        bubble.WriteString(uri);
    }
    auto bytes = bubble.TakeBytes();
    AssetsLoader::ConfigTables = std::make_shared<const cfg::Tables>([dir, bytes](const std::string& name) {
        if (name == "interaction_tbbubbleconfig") return std::make_shared<cfg::ByteBuf>(bytes);
        std::ifstream in(dir / Codes::Modules::Loader::DataTableLoader::TablePath(name), std::ios::binary);
        std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), {});
        return std::make_shared<cfg::ByteBuf>(std::move(data));
    });
}

// A hint whose icon loads wait until the test completes them.
class PendingHint : public HintThinkingBubble {
public:
    ENGINE_TYPE_NAME(PendingHint)
    std::vector<std::string> keys;
    std::vector<engine::TaskCompletionSource<std::shared_ptr<engine::Prefab>>> loads;

protected:
    engine::Task<std::shared_ptr<engine::Prefab>> LoadIconTemplateAsync(std::string key) override {
        keys.push_back(key);
        loads.emplace_back();
        return loads.back().task();
    }
};

struct HintBubble : ::testing::Test {
    engine::HeadlessEngine e;
    // The game's own icons come back when the test ends.
    testsupport::StandInPrefabs icons;
    float start = 0;

    std::shared_ptr<engine::Prefab> RegisterIcon(const std::string& uri) {
        const std::string folder(Codes::Modules::Loader::ProjectGlobalConfig::BubblePrefabFolder);
        return icons.Register(folder + uri + ".prefab", [](GameObject& root) {
            root.transform().SetLocalPosition(Vector3(0.5f, 0.5f, 0));
        });
    }

    void SetUp() override { InteractionManager::ResetForTests(); }
    void TearDown() override {
        AssetsLoader::ResetForTests();
        InteractionManager::ResetForTests();
    }

    // The bubble under an actor: three bubbles and their outlines (scale 1; the main bubble
    // (2, 2, 1)), the icon container (0.8) and an anchor at the left top.
    template <class Hint = HintThinkingBubble>
    Hint& MakeHint() {
        auto& actor = GameObject::Create("Actor");
        auto& go = GameObject::Create("Hint", &actor.transform());
        auto& hint = go.AddComponent<Hint>();
        auto part = [&](const char* name, const Vector3& scale) {
            auto& p = GameObject::Create(name, &go.transform());
            p.transform().SetLocalScale(scale);
            return &p.AddComponent<engine::SpriteRenderer>();
        };
        hint.subBubble0 = part("Sub0", Vector3::one());
        hint.subBubble1 = part("Sub1", Vector3::one());
        hint.mainBubble = part("Main", Vector3(2, 2, 1));
        hint.subBubble0Outline = part("Sub0Outline", Vector3::one());
        hint.subBubble1Outline = part("Sub1Outline", Vector3::one());
        hint.mainBubbleOutline = part("MainOutline", Vector3(2, 2, 1));
        auto& container = GameObject::Create("Icons", &hint.mainBubble->transform());
        container.transform().SetLocalScale(Vector3(0.8f, 0.8f, 0.8f));
        hint.inBubbleIconContainer = &container.transform();
        using Anchor = HintThinkingBubble::HintAnchor;
        hint.anchors = {Anchor{Vector3(1, 2, 0), Vector3(0, 0, 10), Anchor::PositionType::LeftTop}};
        hint.Anchor = Anchor::PositionType::LeftTop;
        e.step(1);
        return hint;
    }
    InteractableItemStatic& Item(const std::string& key) {
        auto& go = GameObject::Create("Cup");
        go.SetActive(false);  // an item that never starts: only its key is read
        auto& item = go.AddComponent<InteractableItemStatic>();
        item.hintIconKeyName = key;
        return item;
    }
    void Reset() { start = engine::Time::time(); }
    void At(float seconds) {
        e.stepUntil([&] { return engine::Time::time() - start >= seconds - 1e-4f; });
    }
    static Vector3 S(const engine::Ref<engine::SpriteRenderer>& r) { return r->transform().localScale(); }
    static std::vector<Vector3> Parts(const HintThinkingBubble& h) {
        return {S(h.subBubble0), S(h.subBubble1), S(h.mainBubble), S(h.subBubble0Outline), S(h.subBubble1Outline),
                S(h.mainBubbleOutline), h.inBubbleIconContainer->localScale()};
    }
    static void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
    }
    static bool AllZero(const HintThinkingBubble& h) {
        for (const Vector3& v : Parts(h))
            if (v != Vector3::zero()) return false;
        return true;
    }
};

}  // namespace

// An empty key shows the "Grab" icon; the bubble opens at its anchor in 0.3 s (small bubble
// first, the icon last; outlines the bubble's scale plus 0.3 on every axis) and closes in 0.3 s.
TEST_F(HintBubble, AnEmptyKeyShowsGrabAndOpensAndClosesInAThirdOfASecond) {
    auto grab = RegisterIcon("Bubble_Grab");
    LoadBubbleTable({{"Grab", "Bubble_Grab"}, {"Talk", "Bubble_Talk"}});
    auto& hint = MakeHint();
    EXPECT_TRUE(AllZero(hint)) << "invisible after start-up";
    EXPECT_EQ(hint.iconContainerScale, Vector3(0.8f, 0.8f, 0.8f));
    hint.gameObject().SetActive(false);
    Reset();
    auto task = hint.ShowHint(nullptr, &Item(""));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(hint.gameObject().activeSelf()) << "the opening switches the bubble on";
    ASSERT_NE(hint.currentIcon.get(), nullptr);
    EXPECT_EQ(hint.currentIcon->name(), "Bubble_Grab(Clone)");
    EXPECT_EQ(hint.currentIcon->transform().parent(), hint.inBubbleIconContainer.get());
    EXPECT_EQ(hint.currentIcon->transform().localPosition(), Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(hint.transform().localPosition(), Vector3(1, 2, 0));
    EXPECT_NEAR(hint.transform().localEulerAngles().z, 10.0f, 1e-3f);
    At(0.2f);
    ExpectNear(S(hint.subBubble0), Vector3::one(), "small bubble open first");
    EXPECT_NE(S(hint.mainBubble), Vector3(2, 2, 1));
    At(0.3f);
    ExpectNear(S(hint.subBubble0Outline), Vector3(1.3f, 1.3f, 1.3f), "outline");
    ExpectNear(S(hint.mainBubble), Vector3(2, 2, 1), "main");
    ExpectNear(S(hint.mainBubbleOutline), Vector3(2.3f, 2.3f, 1.3f), "main outline");
    ExpectNear(hint.inBubbleIconContainer->localScale(), Vector3(0.8f, 0.8f, 0.8f), "icon last");

    Reset();
    hint.HideHint(nullptr);
    At(0.2f);
    EXPECT_EQ(S(hint.mainBubble), Vector3::zero()) << "main bubble first";
    EXPECT_NE(S(hint.subBubble0), Vector3::zero());
    At(0.3f);
    EXPECT_TRUE(AllZero(hint));
    EXPECT_TRUE(hint.gameObject().activeSelf()) << "closing leaves the object on";
    EXPECT_EQ(hint.currentIcon->transform().parent(), hint.inBubbleIconContainer.get()) << "the icon stays";
}

// A key the table lacks: the manager reports it and the bubble opens with the icon it holds.
// The next icon replaces the old one, which is gone at the end of the frame.
TEST_F(HintBubble, AnUnknownKeyKeepsTheIconItHolds) {
    RegisterIcon("Bubble_Grab");
    RegisterIcon("Bubble_Talk");
    LoadBubbleTable({{"Grab", "Bubble_Grab"}, {"Talk", "Bubble_Talk"}});
    auto& hint = MakeHint();
    (void)hint.ShowHint(nullptr, &Item("Talk"));
    engine::Ref<GameObject> talk = hint.currentIcon;
    engine::LogCapture log;
    Reset();
    (void)hint.ShowHint(nullptr, &Item("Nope"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Bubble Config load failed"));
    EXPECT_EQ(hint.currentIcon, talk);
    At(0.3f);
    ExpectNear(S(hint.mainBubble), Vector3(2, 2, 1), "opened all the same");
    (void)hint.ShowHint(nullptr, &Item("Grab"));
    EXPECT_EQ(hint.inBubbleIconContainer->childCount(), 2) << "the old icon goes at the end of the frame";
    e.step(1);
    EXPECT_EQ(talk.get(), nullptr);
    EXPECT_EQ(hint.inBubbleIconContainer->childCount(), 1);
}

// A hide that comes while the icon still loads withdraws the show: when the load ends nothing
// opens and the icon is not put in. Without a hide the same load opens the bubble.
TEST_F(HintBubble, AHideDuringTheLoadKeepsTheHintHidden) {
    auto icon = RegisterIcon("Bubble_Grab");
    auto& hint = MakeHint<PendingHint>();
    auto& item = Item("");
    auto shown = hint.ShowHint(nullptr, &item);
    ASSERT_EQ(hint.keys, std::vector<std::string>{"Grab"});
    hint.HideHint(nullptr);
    e.step(5);
    hint.loads[0].TrySetResult(icon);
    EXPECT_TRUE(shown.IsCompleted());
    e.step(30);
    EXPECT_TRUE(AllZero(hint));
    EXPECT_EQ(hint.currentIcon.get(), nullptr);
    EXPECT_EQ(hint.inBubbleIconContainer->childCount(), 0);

    (void)hint.ShowHint(nullptr, &item);
    e.step(5);
    EXPECT_TRUE(AllZero(hint)) << "nothing opens before the icon";
    hint.loads[1].TrySetResult(icon);
    ASSERT_NE(hint.currentIcon.get(), nullptr);
    e.step(30);
    ExpectNear(S(hint.mainBubble), Vector3(2, 2, 1), "opened");
}

// Two shows without a hide between them: each installs its icon and opens, in the order their
// loads end.
TEST_F(HintBubble, OverlappingShowsEachOpen) {
    auto grab = RegisterIcon("Bubble_Grab");
    auto talk = RegisterIcon("Bubble_Talk");
    auto& hint = MakeHint<PendingHint>();
    (void)hint.ShowHint(nullptr, &Item("Grab"));
    (void)hint.ShowHint(nullptr, &Item("Talk"));
    hint.loads[1].TrySetResult(talk);
    EXPECT_EQ(hint.currentIcon->name(), "Bubble_Talk(Clone)");
    hint.loads[0].TrySetResult(grab);
    EXPECT_EQ(hint.currentIcon->name(), "Bubble_Grab(Clone)");
    e.step(30);
    ExpectNear(S(hint.mainBubble), Vector3(2, 2, 1), "opened");
}

// A show during a closing stops the closing at once; the parts grow from where they stopped
// once the icon is there.
TEST_F(HintBubble, AShowDuringAClosingGrowsFromThePartialScales) {
    auto icon = RegisterIcon("Bubble_Grab");
    auto& hint = MakeHint<PendingHint>();
    (void)hint.ShowHint(nullptr, &Item(""));
    hint.loads[0].TrySetResult(icon);
    e.step(30);
    Reset();
    hint.HideHint(nullptr);
    At(0.1f);
    const std::vector<Vector3> partial = Parts(hint);
    (void)hint.ShowHint(nullptr, &Item(""));
    e.step(3);
    EXPECT_EQ(Parts(hint), partial) << "the closing stopped; the opening waits for the icon";
    hint.loads[1].TrySetResult(icon);
    e.step(9);
    EXPECT_GT(S(hint.mainBubble).x, partial[2].x) << "grows from its partial scale";
    e.step(30);
    ExpectNear(S(hint.mainBubble), Vector3(2, 2, 1), "open again");
}

// A hide on a bubble switched off only stops its tweens; without an item the show logs and
// does nothing.
TEST_F(HintBubble, HidingAnInactiveBubbleOnlyStopsItsTweens) {
    auto icon = RegisterIcon("Bubble_Grab");
    auto& hint = MakeHint<PendingHint>();
    (void)hint.ShowHint(nullptr, &Item(""));
    hint.loads[0].TrySetResult(icon);
    e.step(6);
    hint.gameObject().SetActive(false);
    const std::vector<Vector3> partial = Parts(hint);
    hint.HideHint(nullptr);
    e.step(30);
    EXPECT_EQ(Parts(hint), partial);
    EXPECT_FALSE(hint.gameObject().activeSelf());

    engine::LogCapture log;
    auto task = hint.ShowHint(nullptr, nullptr);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "[Thinking Bubble] - touched Value is null or item's icon key name is null"));
    EXPECT_EQ(hint.keys.size(), 1u);
}

// Flip mirrors the bubble; twice restores it.
TEST_F(HintBubble, FlipMirrorsAndRestores) {
    auto& hint = MakeHint();
    hint.transform().SetLocalScale(Vector3(1.5f, 1, 1));
    EXPECT_TRUE(hint.IsPointLeft());
    hint.Flip();
    EXPECT_FALSE(hint.IsPointLeft());
    EXPECT_EQ(hint.transform().localScale(), Vector3(-1.5f, 1, 1));
    hint.Flip();
    EXPECT_TRUE(hint.IsPointLeft());
    EXPECT_EQ(hint.transform().localScale(), Vector3(1.5f, 1, 1));
}

// A bubble destroyed while its icon loads takes nothing from the load when it ends.
TEST_F(HintBubble, ABubbleDestroyedDuringTheLoadIgnoresIt) {
    auto icon = RegisterIcon("Bubble_Grab");
    auto& hint = MakeHint<PendingHint>();
    auto task = hint.ShowHint(nullptr, &Item(""));
    auto load = hint.loads[0];
    engine::Destroy(hint.gameObject().transform().parent()->gameObject());
    e.step(1);
    load.TrySetResult(icon);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    e.step(30);
}
