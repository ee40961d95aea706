// The levels' notebook as the persistent canvas holds it: hidden or half-open, none of its
// pictures and texts (a sticker line, the right-side options) reaches into the screen, at any
// window size; open, the sticker line is on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuConfig.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "engine/scene/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIText.h"

namespace {

namespace UI = Codes::Modules::UISystem;
namespace AS = Codes::Modules::AchievementSystem;

std::string Address(const char* name) { return std::string(UI::PauseMenuConfig::kMenuFolder) + name; }

class NotebookTemplateTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (UI::UISystemContainer::HasInstance()) UI::UISystemContainer::Instance()->Clear();
    }

    // The persistent canvas's build, the notebook under its place and one sticker line laid out
    // where the page's first line goes.
    void Build(int width, int height) {
        engine::Screen::SetResolution(width, height, false);
        auto& canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("UICanvas");
        canvas = &canvasObject;
        canvasObject.AddComponent<engine::Canvas>().SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
        auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
        scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1280, 720};
        scaler.matchWidthOrHeight = 1.0f;
        auto& place = engine::GameObject::CreateWith<engine::RectTransform>("PauseMenuRoot", &canvasObject.transform());
        auto notebookTemplate = engine::Prefab::Find(Address("DefaultStickersPauseMenu.prefab"));
        ASSERT_TRUE(notebookTemplate);
        auto& notebook = engine::Instantiate(*notebookTemplate, &place.transform(), false);
        menu = notebook.GetComponent<UI::DefaultStickersPauseMenuController>();
        ASSERT_TRUE(menu);
        auto* stickers = notebook.GetComponent<AS::GeneralMenuStickerController>();
        ASSERT_TRUE(stickers && stickers->stickersRoot.get());
        auto unitTemplate = engine::Prefab::Find(Address("Stickers/MenuStickerUnit.prefab"));
        ASSERT_TRUE(unitTemplate);
        auto& unitObject = engine::Instantiate(*unitTemplate, stickers->stickersRoot.get(), false);
        auto* unit = unitObject.GetComponent<AS::GeneralMenuStickerUnit>();
        ASSERT_TRUE(unit && unit->descriptionTextMesh.get());
        description = unit->descriptionTextMesh.get();
        description->SetText("Catapult a cereal with the spoon");
        AS::SetAnchoredPosition3D(unitObject.transform(), stickers->firstLinePoint);
        e.step(1);
    }

    void Place(const engine::Vector3& position, const engine::Vector3& rotation) {
        menu->menuLocator->SetAnchoredPosition3D(position);
        menu->menuLocator->SetLocalEulerAngles(rotation);
        e.step(1);
    }

    // The highest screen pixel row any of the rectangle's corners reaches (overlay units are pixels).
    static float Top(const engine::RectTransform& rect) {
        float top = -1e9f;
        for (const auto& c : rect.GetWorldCorners()) top = std::max(top, c.y);
        return top;
    }

    engine::HeadlessEngine e;
    engine::GameObject* canvas = nullptr;
    UI::DefaultStickersPauseMenuController* menu = nullptr;
    engine::UIText* description = nullptr;
};

TEST_F(NotebookTemplateTest, HiddenAndHalfOpenTheNotebookDrawsNothingOnTheScreen) {
    struct Screen {
        int width, height;
    };
    for (const Screen s : {Screen{1280, 720}, Screen{1600, 900}, Screen{1920, 1080}, Screen{1024, 768}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Build(s.width, s.height);
        ASSERT_TRUE(menu && description);
        struct Pose {
            const char* name;
            engine::Vector3 position, rotation;
        };
        for (const Pose& pose : {Pose{"hidden", menu->hidePosition, menu->hideRotation},
                                 Pose{"half-open", menu->showHalfPosition, menu->showHalfRotation}}) {
            Place(pose.position, pose.rotation);
            int checked = 0;
            const bool halfOpen = std::string(pose.name) == "half-open";
            for (auto* graphic : menu->menuLocator->gameObject().GetComponentsInChildren<engine::Graphic>()) {
                auto* rect = dynamic_cast<engine::RectTransform*>(&graphic->transform());
                if (!rect) continue;
                // Half-open, the notebook's body (its pages and cover) is the top edge that shows.
                const bool body = &graphic->transform() == menu->menuLocator.get() ||
                                  &graphic->transform() == menu->noteBookLeft.get();
                if (halfOpen && body) continue;
                ++checked;
                EXPECT_LT(Top(*rect), 0.0f) << pose.name << ": '" << graphic->gameObject().name() << "' reaches into the screen";
            }
            EXPECT_GT(checked, 5) << pose.name;
            // The half-open notebook still shows its top edge.
            if (std::string(pose.name) == "half-open") {
                EXPECT_GT(Top(*menu->menuLocator.get()), 0.0f);
            }
        }
        Place(menu->showPosition, menu->showRotation);
        auto* rect = dynamic_cast<engine::RectTransform*>(&description->transform());
        ASSERT_TRUE(rect);
        EXPECT_GT(Top(*rect), 0.0f) << "open, the sticker line is on the screen";
        float bottom = 1e9f;
        for (const auto& c : rect->GetWorldCorners()) bottom = std::min(bottom, c.y);
        EXPECT_LT(bottom, static_cast<float>(s.height));
        engine::Destroy(*canvas);
        e.step(1);
    }
}

// The left cover is hinged at the spine, the book's vertical middle: shut it lies over the
// right-hand page, open (half a turn) over the left one, and at every angle between, the edge at
// the spine stays put while the free edge swings (seen from the front it comes in by the cosine).
TEST_F(NotebookTemplateTest, TheCoverTurnsAboutTheSpine) {
    Build(1280, 720);
    ASSERT_TRUE(menu && menu->noteBookLeft);
    Place(menu->showPosition, menu->showRotation);
    auto* cover = dynamic_cast<engine::RectTransform*>(menu->noteBookLeft.get());
    ASSERT_TRUE(cover);
    const float spine = menu->menuLocator->position().x;
    const float width = cover->rect().width * cover->lossyScale().x;
    ASSERT_GT(width, 100.0f);
    struct Turn {
        float degrees;
        float from, to;  // the cover's span across the screen, in cover widths from the spine
    };
    for (const Turn t : {Turn{0, 0, 1}, Turn{45, 0, 0.7071f}, Turn{120, -0.5f, 0}, Turn{180, -1, 0}}) {
        SCOPED_TRACE(std::to_string(t.degrees) + " degrees");
        cover->SetLocalEulerAngles({0, t.degrees, 0});
        float x0 = 1e9f, x1 = -1e9f;
        for (const auto& c : cover->GetWorldCorners()) x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        EXPECT_NEAR(x0, spine + t.from * width, 1.0f);
        EXPECT_NEAR(x1, spine + t.to * width, 1.0f);
    }
}

}  // namespace
