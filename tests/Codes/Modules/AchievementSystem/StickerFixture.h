/*
 * Builds a small world in which an unlock can be followed from the achievement manager to the
 * stickers of the pause menu. SetUp registers the catalogue and the templates, waits for the
 * manager's load and then routes each unlock event back to the manager as a sticker job. A test
 * fills lineCounts if it needs to, calls LoadPauseMenu, and only then may use MenuUnit and
 * TopUnit. Settings, statuses, resources and templates are shared by the whole process, so they
 * are cleared or unregistered around each test.
 */
#pragma once
// A persistent achievement object (manager with a four-sticker catalogue, unlock queue,
// notification stack) and a loaded pause-menu stand-in whose sticker controllers made their
// units from templates, as the UI manager does after loading a level's menu. The UI manager's
// hand-over of an unlock event to ScheduleStickerUnlockJob is wired here in its place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/AchievementSystem/FlyingStickerController.h"
#include "Codes/Modules/AchievementSystem/NotificationStack.h"
#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "Codes/Modules/AchievementSystem/UnlockStickerStack.h"
#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/ui/RawImage.h"
#include "engine/scene/RectTransform.h"

namespace sticker_test {

namespace AS = Codes::Modules::AchievementSystem;
using AS::DataModel::AchievementAssetConfig;
using AS::DataModel::AchievementInfoItem;
using AS::DataModel::AchievementStatus;

// A menu unit whose description takes a given number of lines.
class LinesMenuStickerUnit : public AS::GeneralMenuStickerUnit {
public:
    ENGINE_TYPE_NAME(LinesMenuStickerUnit)
    int lines = 1;
    // Replaces the base class's count with a set number, so a test picks the line count directly
    // and needs no real text.
    int GetLineCount() override { return lines; }
};

// The order matters: items, and the list handed to both sticker controllers, follow it. Each key
// is also the end of its item's resource path, which TearDown rebuilds to unregister it.
inline const std::vector<std::string> kKeys = {"L001_A0", "L001_A1", "L001_A2", "L001_A3"};

class StickerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before anything is created, so that the manager's load finds no statuses left by an
        // earlier test.
        Reset();
        engine::Time::SetTimeScale(1.0f);
        auto config = std::make_shared<AchievementAssetConfig>();
        for (const auto& key : kKeys) {
            auto item = std::make_shared<AchievementInfoItem>();
            item->key = key;
            item->locTermDescription = "Sticker/" + key + "_Description";
            item->stickerTexture = std::make_shared<engine::Texture2D>(4, 4);
            item->stickerOutlineTexture = std::make_shared<engine::Texture2D>(4, 4);
            items.push_back(item);
            engine::Resources::Register("Tests/Stickers/" + key, item);
            config->AchievementInfoPaths.push_back("Tests/Stickers/" + key);
        }
        // Has to be registered before the manager is added below, because the manager starts to
        // load from this path as soon as it is created.
        engine::Resources::Register(AchievementAssetConfig::kResourcePath, config);

        RegisterTemplates();
        auto& achievements = engine::GameObject::Create("AchievementSystem");
        stack = &achievements.AddComponent<AS::UnlockStickerStack>();
        manager = &achievements.AddComponent<AS::AchievementManager>();
        // An unlock made during the load is held back until its end, so tests start after it. If
        // the wait fails, the assertion ends SetUp and googletest skips the test body.
        ASSERT_TRUE(e.stepUntil([&] { return !manager->IsLoadingCatalogue(); }, 10));
        Codes::Modules::UISystem::UISystemContainer::Container()->RegisterEvent(
            MorvLib::Module::SimpleEvent::SimpleEvent<Codes::Modules::UISystem::NotifyUnlockAchievementArg>::Create(
                [](MorvLib::Module::SimpleEvent::Sender, const Codes::Modules::UISystem::NotifyUnlockAchievementArg& a) {
                    // Looks the manager up when the event arrives instead of capturing the
                    // fixture, so the handler holds no pointer that could go stale.
                    AS::AchievementManager::Instance()->ScheduleStickerUnlockJob(a.achievementKey);
                }));
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        if (Codes::Modules::UISystem::UISystemContainer::HasInstance())
            Codes::Modules::UISystem::UISystemContainer::Instance()->Clear();
        // The menu unit's builder captures this fixture, so leaving it registered would let a
        // later test call into a destroyed object. A template added to RegisterTemplates needs its
        // name here too.
        for (const char* name : {"Tests/MenuStickerUnit", "Tests/TopStickerUnit", "Tests/FlyingSticker"})
            engine::Prefab::Unregister(name);
        for (const auto& key : kKeys) engine::Resources::Unregister("Tests/Stickers/" + key);
        engine::Resources::Unregister(AchievementAssetConfig::kResourcePath);
        Reset();
    }
    static void Reset() {
        engine::SettingsStore::Current().DeleteAll();
        AchievementStatus::ResetForTests();
        Codes::Modules::AudioSystem::AudioManager::ResetForTests();
    }

    // Line counts of the menu units made next, in order.
    std::vector<int> lineCounts;

    void RegisterTemplates() {
        engine::Prefab::Register("Tests/MenuStickerUnit", [this](engine::GameObject& root) {
            auto& unit = root.AddComponent<LinesMenuStickerUnit>();
            // Each run of the builder takes the next entry, and 1 once the list runs out: with {2,
            // 3} four units get 2, 3, 1 and 1. The counter is not set back within a test, so a
            // second menu goes on where the first stopped.
            unit.lines = madeMenuUnits < lineCounts.size() ? lineCounts[madeMenuUnits] : 1;
            ++madeMenuUnits;
            auto& mesh = engine::GameObject::Create("Sticker", &root.transform());
            // Moved off the unit's root, so the position of the sticker and that of its unit
            // cannot be mistaken for each other.
            mesh.transform().SetLocalPosition({50.0f, -20.0f, 0.0f});
            unit.sticker = &mesh.AddComponent<engine::MeshRenderer>();
            // A new material for each unit, so a change to one sticker does not show on the
            // others.
            unit.sticker->SetMaterial(std::make_shared<engine::Material>());
            auto& bg = engine::GameObject::CreateWith<engine::RectTransform>("StickerBg", &root.transform());
            unit.stickerBg = &bg.AddComponent<engine::RawImage>();
        });
        // Registered ahead of the top unit's template, whose builder looks this one up by name.
        engine::Prefab::Register("Tests/FlyingSticker", [](engine::GameObject& root) {
            auto& flying = root.AddComponent<AS::FlyingStickerController>();
            auto& mesh = engine::GameObject::Create("Mesh", &root.transform());
            mesh.AddComponent<engine::MeshRenderer>().SetMaterial(std::make_shared<engine::Material>());
            flying.stickerMeshBend = &mesh.AddComponent<engine::deform::Bend>();
        });
        engine::Prefab::Register("Tests/TopStickerUnit", [](engine::GameObject& root) {
            auto& unit = root.AddComponent<AS::GeneralTopStickerUnit>();
            unit.flyingSticker = engine::Prefab::Find("Tests/FlyingSticker");
            auto& mesh = engine::GameObject::Create("Mesh", &root.transform());
            unit.stickerMesh = &mesh.AddComponent<engine::MeshRenderer>();
            unit.stickerMesh->SetMaterial(std::make_shared<engine::Material>());
            auto& bend = mesh.AddComponent<engine::deform::Bend>();
            // The top sticker's mesh starts out bent, by -20 over the region from -0.5 to 0.5,
            // while the flying template's bend is left at its defaults.
            bend.SetAngle(-20.0f);
            bend.SetRegion(-0.5f, 0.5f);
        });
    }

    // The loaded pause menu: the top controller on its own object, the page's menu controller
    // below it, both filled from the level's list.
    void LoadPauseMenu(size_t count = 4) {
        auto& menu = engine::GameObject::Create("PauseMenu");
        top = &menu.AddComponent<AS::GeneralTopStickersController>();
        // Roots and templates are set before the create calls at the end, which make the units
        // from them.
        top->topStickerRoot = &engine::GameObject::Create("TopStickers", &menu.transform()).transform();
        top->topStickerPrefab = engine::Prefab::Find("Tests/TopStickerUnit");
        auto& page = engine::GameObject::Create("Page", &menu.transform());
        // Puts the page, and the stickers below it, 10 units along z from the menu object that
        // holds the top stickers.
        page.transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
        menuController = &page.AddComponent<AS::GeneralMenuStickerController>();
        menuController->stickersRoot = &engine::GameObject::Create("Stickers", &page.transform()).transform();
        menuController->stickerUnitPrefab = engine::Prefab::Find("Tests/MenuStickerUnit");
        // Takes the first items in key order, so a count of 2 gives L001_A0 and L001_A1. The count
        // must not exceed the number of items, as the end of the range is not checked.
        std::vector<AS::InfoItemPtr> list(items.begin(), items.begin() + static_cast<long>(count));
        menuController->CreateStickerUnit(list);
        top->CreateStickers(list);
    }

    AS::GeneralMenuStickerUnit* MenuUnit(size_t i) const {
        // Valid only after LoadPauseMenu, with an index below the number of units made; neither is
        // checked. The result is null if the unit is of another type.
        return dynamic_cast<AS::GeneralMenuStickerUnit*>(menuController->stickerUnits[i].get());
    }
    AS::GeneralTopStickerUnit* TopUnit(size_t i) const {
        return dynamic_cast<AS::GeneralTopStickerUnit*>(top->topStickerUnits[i].get());
    }
    bool Collecting() const {
        return Codes::Modules::UISystem::UISystemContainer::Instance()
            ->GetModel<Codes::Modules::UISystem::UISystemModel>()
            ->isStickerCollecting.Value();
    }

    // Declared ahead of the members below, so it is destroyed after them, and it is still running
    // during TearDown.
    engine::HeadlessEngine e;
    std::vector<std::shared_ptr<AchievementInfoItem>> items;
    size_t madeMenuUnits = 0;
    // These four point to components owned by their game objects and are never deleted here. The
    // last two stay null until LoadPauseMenu.
    AS::UnlockStickerStack* stack = nullptr;
    AS::AchievementManager* manager = nullptr;
    AS::GeneralTopStickersController* top = nullptr;
    AS::GeneralMenuStickerController* menuController = nullptr;
};

}  // namespace sticker_test
