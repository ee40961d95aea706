// The levels' notebook as the persistent canvas holds it: hidden or half-open, none of its
// pictures and texts (a sticker line, the right-side options) reaches into the screen, at any
// window size; open, the sticker line is on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuConfig.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/StandInPicture.h"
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

    // A part of the notebook's look along its top edge: under its "PageEdges", "Binding" or
    // "CoverLabel".
    static bool IsTopEdgeLook(const engine::Transform& t) {
        for (const engine::Transform* p = t.parent(); p; p = p->parent()) {
            const std::string& name = p->gameObject().name();
            if (name == "PageEdges" || name == "Binding" || name == "CoverLabel") return true;
        }
        return false;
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
                // Half-open, the notebook's body (its pages and cover) and the look along its top
                // edge (the pages' edges, the cover's label tab, the binding's rings) show.
                const bool body = &graphic->transform() == menu->menuLocator.get() ||
                                  &graphic->transform() == menu->noteBookLeft.get() || IsTopEdgeLook(graphic->transform());
                if (halfOpen && body) continue;
                ++checked;
                EXPECT_LT(Top(*rect), 0.0f) << pose.name << ": '" << graphic->gameObject().name() << "' reaches into the screen";
            }
            EXPECT_GT(checked, 5) << pose.name;
            // The half-open notebook still shows its top edge, in the notebook's look: the binding's
            // top ring, the pages' edges and the cover's label tab reach into the screen.
            if (std::string(pose.name) == "half-open") {
                EXPECT_GT(Top(*menu->menuLocator.get()), 0.0f);
                for (const char* part : {"Binding", "PageEdges", "CoverLabel"}) {
                    float top = -1e9f;
                    for (auto* graphic : menu->menuLocator->gameObject().GetComponentsInChildren<engine::Graphic>())
                        if (auto* rect = dynamic_cast<engine::RectTransform*>(&graphic->transform());
                            rect && graphic->transform().parent() && graphic->transform().parent()->gameObject().name() == part)
                            top = std::max(top, Top(*rect));
                    EXPECT_GT(top, 0.0f) << "half-open, the notebook's " << part << " shows";
                }
                // And no part of it rises into a level's frame, whose bottom line lies about 20
                // canvas units above the screen's bottom edge: the top edge and its look keep to
                // the strip under it, the cover shut (on its way) or turned open (at rest).
                const float reach = 18.0f * static_cast<float>(s.height) / 720.0f + 0.5f;
                for (const engine::Vector3 cover : {menu->bookCloseRotation, menu->bookOpenRotation}) {
                    menu->noteBookLeft->SetLocalEulerAngles(cover);
                    e.step(1);
                    for (auto* graphic : menu->menuLocator->gameObject().GetComponentsInChildren<engine::Graphic>()) {
                        if (auto* rect = dynamic_cast<engine::RectTransform*>(&graphic->transform())) {
                            EXPECT_LE(Top(*rect), reach) << "half-open, cover at " << cover.y << " degrees: '"
                                                         << graphic->gameObject().name() << "' rises into the level's frame";
                        }
                    }
                }
                menu->noteBookLeft->SetLocalEulerAngles(menu->bookCloseRotation);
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

// A top-bar sticker, bent as the bar bends it, drawn over a ground of one colour at many tilts
// and places (the bar's stickers settle at random tilts): no pixel inside the sticker's shape
// shows the ground through it.
TEST(TopBarSticker, TheBentStickerCoversItsShapeWhole) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(1280, 720, false);
    auto& canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("UICanvas");
    canvasObject.AddComponent<engine::Canvas>().SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    const engine::Color groundColour(0.1f, 0.2f, 0.9f, 1);
    auto& ground = engine::GameObject::CreateWith<engine::RectTransform>("Ground", &canvasObject.transform());
    static_cast<engine::RectTransform&>(ground.transform()).SetSizeDelta({1280, 720});
    ground.AddComponent<engine::Image>().SetColor(groundColour);
    auto unitTemplate = engine::Prefab::Find(Address("Stickers/TopStickerUnit.prefab"));
    ASSERT_TRUE(unitTemplate);
    auto& unitObject = engine::Instantiate(*unitTemplate, &canvasObject.transform(), false);
    auto* unit = unitObject.GetComponent<AS::GeneralTopStickerUnit>();
    ASSERT_TRUE(unit && unit->stickerMesh && unit->stickerMesh->material());
    unit->stickerMesh->material()->SetTexture(unit->texturePropertyName, engine::StandInPicture("sticker_L001_A1", 128, 128));
    e.step(1);

    int checked = 0;
    for (float degrees = -30.0f; degrees <= 30.0f; degrees += 2.5f) {
        for (float shift : {0.0f, 0.3f, 0.5f, 0.8f}) {
            const engine::Vector3 centre(-200.0f + shift, 100.0f + shift * 0.7f, 0);
            unitObject.transform().SetLocalPosition(centre);
            unitObject.transform().SetLocalEulerAngles({0, 0, degrees});
            e.step(1);
            engine::FrameRender::Render();
            const auto screen = engine::Graphics::ScreenBuffer();
            // The sticker's middle (a disc of a third of its width, well inside its rounded
            // shape at any tilt) in screen pixels, y up from the bottom.
            const float cx = 640.0f + centre.x, cy = 360.0f + centre.y, radius = 38.0f;
            int holes = 0;
            for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y)
                for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
                    const engine::Color c = screen->DevicePixel(x, y);
                    holes += std::fabs(c.r - groundColour.r) + std::fabs(c.g - groundColour.g) + std::fabs(c.b - groundColour.b) < 0.15f;
                }
            EXPECT_EQ(holes, 0) << "at " << degrees << " degrees, shifted by " << shift;
            ++checked;
        }
    }
    EXPECT_GT(checked, 80);
}

}  // namespace
