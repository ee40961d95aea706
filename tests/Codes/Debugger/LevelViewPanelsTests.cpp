// The view check's panels: a panel that shows a view (L017's car window, L025's strip of cards)
// clips it, and a view drawn past its panel is named; what a render camera films (L012's field,
// L024's yard) is placed on the screen through the picture that shows it, where its pixels are.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Codes/Debugger/LevelViewCheck.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L025/Container/App/BrowserAppShopPages.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/frame/FrameRender.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"

namespace {

using Codes::Debugger::ViewFinding;
using Codes::Debugger::ViewRect;

class LevelViewPanels : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        engine::Screen::SetResolution(1280, 720, false);
    }
    void ToPlay(const char* level, double seconds) {
        LoadLevel(level);
        ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 30));
        StepSeconds(seconds);
    }
    static std::vector<ViewFinding> PanelFindings() { return Codes::Debugger::CheckViewPanels(Codes::Debugger::ReadLevelView()); }
    static std::string Text(const std::vector<ViewFinding>& findings) {
        std::string s;
        for (const auto& f : findings) s += f.object + ": " + f.what + "\n";
        return s;
    }
    static bool Names(const std::vector<ViewFinding>& findings, const std::string& fragment) {
        return std::any_of(findings.begin(), findings.end(), [&](const auto& f) { return f.object.find(fragment) != std::string::npos; });
    }
};

// L017: the cars passing the car's window show only in the window's opening. Drawn as the car's
// inside is drawn (clipped to the car's panel alone, not to the window), a car entering at the
// window's left edge spills onto the door and is named.
TEST_F(LevelViewPanels, ACarDrawnPastTheCarWindowIsNamed) {
    ToPlay("L017", 0.5);
    auto* street = engine::GameObject::Find("WindowStreetView");
    ASSERT_NE(street, nullptr);
    engine::Transform* car = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            car = street->transform().childCount() > 0 ? street->transform().GetChild(0) : nullptr;
            return car != nullptr;
        },
        10))
        << "a car passes";
    auto* left = engine::GameObject::Find("WindowViewLeftMost");
    ASSERT_NE(left, nullptr);
    car->SetPosition(left->transform().position());  // half in the opening, half over the door
    EXPECT_TRUE(PanelFindings().empty()) << Text(PanelFindings());

    auto* upholstery = engine::GameObject::Find("l017_car_upholstery_beige");
    ASSERT_NE(upholstery, nullptr);
    const auto insideTheCar = upholstery->GetComponent<engine::Renderer>()->sharedMaterial();
    for (auto* r : car->gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) r->SetSharedMaterial(insideTheCar);
    const auto findings = PanelFindings();
    EXPECT_TRUE(Names(findings, car->gameObject().name())) << Text(findings);
    for (const auto& f : findings) EXPECT_NE(f.what.find("CarWindowOpening"), std::string::npos) << f.what;
}

// L025: mid-slide, the cards passing the arrows are cut at the strip's edges; cards that are not
// masked draw over the arrows and the browser's frame, and the ones that do are named.
class CarouselSlide : public LevelViewPanels, public ::testing::WithParamInterface<bool> {};

TEST_P(CarouselSlide, CardsSlidingPastTheStripAreNamed) {
    using Codes::Levels::L025::Container::App::BrowserAppMainPage;
    const bool masked = GetParam();
    ToPlay("L025", 0.5);
    auto& page = Find<BrowserAppMainPage>();
    if (!masked)
        for (auto* r : page.itemSetGroup->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            r->SetMaskInteraction(engine::SpriteMaskInteraction::None);
    EXPECT_TRUE(PanelFindings().empty()) << "at rest the cards lie inside the strip: " << Text(PanelFindings());
    page.ShowNextItemSet();
    StepSeconds(0.25);
    ASSERT_TRUE(page.itemSetInTween);
    const auto findings = PanelFindings();
    if (masked) {
        EXPECT_TRUE(findings.empty()) << Text(findings);
    } else {
        ASSERT_FALSE(findings.empty());
        EXPECT_TRUE(Names(findings, "ItemLink_")) << Text(findings);
        for (const auto& f : findings) EXPECT_NE(f.what.find("ItemStripMask"), std::string::npos) << f.what;
    }
    // The check leaves the frame as it was: what it hid draws again.
    for (auto* r : page.itemSetGroup->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(false))
        EXPECT_TRUE(r->enabled()) << r->gameObject().name();
}

INSTANTIATE_TEST_SUITE_P(L025, CarouselSlide, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Masked" : "Unmasked"); });

// The box of pixels a game object's pictures change in the drawn frame (empty: none).
ViewRect ChangedBy(engine::GameObject& go) {
    auto words = [] {
        engine::FrameRender::Render();
        return engine::Graphics::ScreenBuffer()->CpuWords();
    };
    const std::vector<uint32_t> with = words();
    std::vector<engine::Renderer*> shown;
    for (auto* r : go.GetComponentsInChildren<engine::Renderer>(false))
        if (r->enabled()) shown.push_back(r);
    for (auto* r : shown) r->SetEnabled(false);
    const std::vector<uint32_t> without = words();
    for (auto* r : shown) r->SetEnabled(true);
    const int w = engine::Screen::width(), h = engine::Screen::height();
    ViewRect box;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w);
            if (with[i] == without[i]) continue;
            const ViewRect px{static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 1), static_cast<float>(y + 1)};
            box = box.United(px);
        }
    return box;
}

struct FilmedCase {
    const char* level;
    double seconds;  // into "Interaction"
    std::vector<const char*> targets;  // must be placed and seen
};

// Each placed target of a level seen through a render camera covers the pixels its pictures
// change in the frame; the named ones are placed (seen looking straight ahead).
class FilmedTargets : public LevelViewPanels, public ::testing::WithParamInterface<FilmedCase> {};

TEST_P(FilmedTargets, LieWhereTheirPicturesShow) {
    const FilmedCase& c = GetParam();
    ToPlay(c.level, c.seconds);
    const auto view = Codes::Debugger::ReadLevelView();
    for (const char* name : c.targets)
        EXPECT_TRUE(std::any_of(view.targets.begin(), view.targets.end(), [&](const auto& t) { return t.name == name; })) << name;
    int seen = 0;
    for (const auto& t : view.targets) {
        SCOPED_TRACE(t.name + " at " + t.rect.Text());
        auto* go = engine::GameObject::Find(t.name);
        if (!go || !go->GetComponent<ViewTarget>()) continue;
        const ViewRect drawn = ChangedBy(*go);
        if (drawn.Empty()) continue;  // (behind another picture)
        ++seen;
        EXPECT_TRUE(drawn.Inside(t.rect, 4.0f)) << "its pixels at " << drawn.Text();
        EXPECT_TRUE(t.rect.Inside(view.frame.Empty() ? view.screen : view.frame, 2.0f));
    }
    EXPECT_GE(seen, std::max<int>(1, static_cast<int>(c.targets.size())));
}

INSTANTIATE_TEST_SUITE_P(Levels, FilmedTargets,
                         ::testing::Values(FilmedCase{"L012", 1.0, {"CloudGun", "SpecialCloud"}}, FilmedCase{"L024", 6.0, {}}),
                         [](const auto& info) { return std::string(info.param.level); });

// L012: a target the eyes turn away from is not placed (off the picture, or behind the camera).
TEST_F(LevelViewPanels, AFilmedTargetOffThePictureIsNotPlaced) {
    ToPlay("L012", 1.0);
    auto placed = [](const char* name) {
        const auto view = Codes::Debugger::ReadLevelView();
        return std::any_of(view.targets.begin(), view.targets.end(), [&](const auto& t) { return t.name == name; });
    };
    ASSERT_TRUE(placed("CloudGun"));
    auto* pivot = engine::GameObject::Find("ViewPivot");
    ASSERT_NE(pivot, nullptr);
    for (float yaw : {-60.0f, 180.0f}) {
        SCOPED_TRACE(yaw);
        pivot->transform().SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
        EXPECT_FALSE(placed("CloudGun"));
    }
}

}  // namespace
