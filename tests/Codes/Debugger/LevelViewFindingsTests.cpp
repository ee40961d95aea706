// The view check's findings, one kind each, on a small fixture laid into a quiet level (L022's
// room, in play at 1280x720): a thing under the sticker bar or the title's band, a text cut by
// the frame's edge, a thing cut by a split's gutter (once the split stands), the bare page along a side, a text of too
// little contrast, interactables drawn alike with no word to tell them apart; each is found, and
// the same fixture placed where it shows well is not. Checking the other sizes leaves the run's
// screen as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Codes/Debugger/LevelViewCheck.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/FlyingStickerController.h"
#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuConfig.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableBase.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuConfig.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/frame/FrameRender.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/text/WorldText.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using Codes::Debugger::LevelView;
using Codes::Debugger::ReadLevelView;
using Codes::Debugger::ViewFinding;
using Codes::Debugger::ViewRect;
using Codes::Modules::InteractableSystem::Core::InteractableBase;

// A thing the player touches, doing nothing when touched.
class FixtureInteractable : public InteractableBase {
public:
    ENGINE_TYPE_NAME(FixtureInteractable)
    void OnInitialize() override {}
};

class LevelViewFindings : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        engine::Screen::SetResolution(1280, 720, false);
        LoadLevel("L022");
        ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 30));
        StepSeconds(1.0);
        camera = engine::Camera::FindEnabled("Level Main Camera");
        ASSERT_TRUE(camera);
    }

    // The world point under a screen point (on the level's plane).
    engine::Vector3 World(float x, float y) const {
        engine::Vector3 p = camera->ScreenToWorldPoint({x, y, 0});
        p.z = 0;
        return p;
    }
    // World units a screen pixel spans.
    float Unit() const { return 2.0f * camera->orthographicSize() / static_cast<float>(engine::Screen::height()); }

    // A plain box of `pixels` on the screen centred at the screen point, drawn above the room.
    engine::GameObject& Box(const std::string& name, float x, float y, engine::Vector2 pixels, engine::Color color) {
        auto& sprite = Scenes::Templates::PlainArea(name, nullptr, World(x, y), {pixels.x * Unit(), pixels.y * Unit()}, color, 900);
        return sprite.gameObject();
    }
    // The same, an interactable the player touches.
    engine::GameObject& Thing(const std::string& name, float x, float y, engine::Vector2 pixels, engine::Color color) {
        auto& go = Box(name, x, y, pixels, color);
        go.AddComponent<FixtureInteractable>();
        return go;
    }
    engine::WorldText& Words(const std::string& name, float x, float y, const std::string& text, engine::Color ink) {
        // (30 pixels high: a point is a tenth of a world unit.)
        auto& label = Scenes::Templates::Label(name, nullptr, World(x, y), text, 30 * Unit() / engine::WorldText::kUnitsPerPoint,
                                               {400 * Unit(), 60 * Unit()}, 950, ink);
        label.ForceMeshUpdate();
        return label;
    }

    static std::vector<ViewFinding> Findings(bool pixels = true) {
        const LevelView view = ReadLevelView();
        engine::FrameRender::Render();
        std::vector<ViewFinding> out = Codes::Debugger::CheckViewGeometry(view, true);
        if (pixels) {
            for (auto& f : Codes::Debugger::CheckBarePage(view)) out.push_back(f);
            for (auto& f : Codes::Debugger::CheckInk(view)) out.push_back(f);
            for (auto& f : Codes::Debugger::CheckLookAlike(view)) out.push_back(f);
        }
        return out;
    }
    static std::string Of(const std::vector<ViewFinding>& findings, const std::string& object) {
        std::string s;
        for (const auto& f : findings)
            if (f.object == object) s += f.what + "\n";
        return s;
    }
    static std::string All(const std::vector<ViewFinding>& findings) {
        std::string s;
        for (const auto& f : findings) s += f.object + ": " + f.what + "\n";
        return s;
    }
    const engine::Camera* camera = nullptr;
};

// Under the bar or the band: a box the player touches under a sticker of the bar (a tilted square
// hung over it), a text in the title's band; beside them, in the open, they are clear; a
// sticker's tip over a box's corner leaves it in sight.
TEST_F(LevelViewFindings, WhatLiesUnderTheStickerBarOrTheTitleBandIsFound) {
    LevelView view = ReadLevelView();
    ASSERT_TRUE(view.hasTitle);
    const ViewRect band = view.title, frame = view.frame;
    const float bx = frame.x1 - 200, by = frame.y1 - 150;
    Thing("FixtureUnderBar", bx, by, {60, 60}, {0.9f, 0.2f, 0.2f, 1});
    Words("FixtureInBand", 0.5f * (band.x0 + band.x1), 0.5f * (band.y0 + band.y1), "12:00", {0, 0, 0, 1});
    // A sticker as the bar hangs one: a square of 120 pixels turned by 45 degrees.
    auto sticker = [&](float cx, float cy) {
        const float r = 85;
        view.stickerBar = {{cx - r, cy - r, cx + r, cy + r}};
        view.stickerShapes = {{{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}};
    };
    auto findings = [&] {
        const LevelView read = ReadLevelView();
        view.targets = read.targets;
        return Codes::Debugger::CheckViewGeometry(view, true);
    };
    sticker(bx, by + 40);
    auto found = findings();
    EXPECT_NE(Of(found, "FixtureUnderBar").find("under the sticker bar"), std::string::npos) << All(found);
    EXPECT_NE(Of(found, "FixtureInBand").find("under the goal title's band"), std::string::npos) << All(found);
    sticker(bx + 30 + 85 - 8, by + 30 + 85 - 8);  // its bottom-left edge over the box's top-right corner
    found = findings();
    EXPECT_EQ(Of(found, "FixtureUnderBar"), "") << "a tip over a corner hides an eighth of it at most";

    engine::GameObject::Find("FixtureInBand")->transform().SetPosition(World(frame.x0 + 400, frame.y0 + 200));
    sticker(frame.x1 - 100, frame.y1 + 300);
    found = findings();
    EXPECT_EQ(Of(found, "FixtureUnderBar"), "");
    EXPECT_EQ(Of(found, "FixtureInBand"), "");
}

// A picture of the level over part of a thing leaves the rest of it in sight: a box under the
// sticker bar and a text under the title's band, each with a picture over its left half (the
// other half under the sticker, under the band) are found; covered whole, they are not.
TEST_F(LevelViewFindings, WhatAPictureCoversInPartIsStillFoundUnderTheBarOrTheBand) {
    LevelView view = ReadLevelView();
    ASSERT_TRUE(view.hasTitle);
    const ViewRect band = view.title, frame = view.frame;
    const float bx = frame.x1 - 200, by = frame.y1 - 150;
    Thing("FixtureUnderBar", bx, by, {60, 60}, {0.9f, 0.2f, 0.2f, 1});
    Words("FixtureInBand", band.x1 - 60, 0.5f * (band.y0 + band.y1), "12:00", {0, 0, 0, 1});
    ViewRect text;
    for (const auto& t : ReadLevelView().targets)
        if (t.name == "FixtureInBand") text = t.rect;
    ASSERT_TRUE(text.Meets(band)) << text.Text() << " and the band " << band.Text();
    // A sticker as the bar hangs one over the box's right half.
    view.stickerBar = {{bx, by - 40, bx + 80, by + 40}};
    view.stickerShapes.clear();
    auto findings = [&] {
        const LevelView read = ReadLevelView();
        view.targets = read.targets;
        view.title = band;
        engine::FrameRender::Render();
        return Codes::Debugger::CheckViewGeometryAsDrawn(view, true);
    };
    auto cover = [&](const std::string& name, float x0, float x1, float y, float h) {
        auto& c = Box(name, 0.5f * (x0 + x1), y, {x1 - x0, h}, {0.16f, 0.17f, 0.22f, 1});
        c.GetComponent<engine::SpriteRenderer>()->SetSortingOrder(990);
        return &c;
    };
    const float ty = 0.5f * (text.y0 + text.y1), th = text.y1 - text.y0 + 20;
    struct Case { const char* what; float boxRight, textRight; bool found; };
    for (const Case& c : {Case{"nothing over them", 0, 0, true}, Case{"a picture over their left halves", bx, 0.5f * (text.x0 + text.x1), true},
                          Case{"a picture over them whole", bx + 40, text.x1 + 10, false}}) {
        SCOPED_TRACE(c.what);
        std::vector<engine::GameObject*> covers;
        if (c.boxRight > 0) {
            covers.push_back(cover("FixtureBoxCover", bx - 40, c.boxRight, by, 80));
            covers.push_back(cover("FixtureTextCover", text.x0 - 10, c.textRight, ty, th));
        }
        const auto found = findings();
        EXPECT_EQ(Of(found, "FixtureUnderBar").find("under the sticker bar") != std::string::npos, c.found) << All(found);
        EXPECT_EQ(Of(found, "FixtureInBand").find("under the goal title's band") != std::string::npos, c.found) << All(found);
        for (auto* go : covers) go->SetActive(false);
    }
}

// Outside the frame: a text across the frame's right edge is cut; one wholly past it is not shown
// Drawn as the level shows: a box under the title's band and a text past the frame's top edge
// are found; once a picture of the level covers them whole (a list's rows scrolled under a
// phone's face), they show nothing of themselves and are not; the title itself is no cover.
TEST_F(LevelViewFindings, WhatTheLevelsOwnPicturesCoverWholeIsNotFoundUnderTheBandOrPastTheEdge) {
    const LevelView view = ReadLevelView();
    ASSERT_TRUE(view.hasTitle);
    const ViewRect band = view.title, frame = view.frame;
    const float bx = band.x0 + 60, by = 0.5f * (band.y0 + band.y1);
    Thing("FixtureUnderBand", bx, by, {60, 60}, {0.9f, 0.2f, 0.2f, 1});
    Words("FixturePastTop", band.x1 + 260, frame.y1, "Subject", {0, 0, 0, 1});
    auto findings = [] {
        const LevelView read = ReadLevelView();
        engine::FrameRender::Render();
        return Codes::Debugger::CheckViewGeometryAsDrawn(read, true);
    };
    auto found = findings();
    EXPECT_NE(Of(found, "FixtureUnderBand").find("under the goal title's band"), std::string::npos) << All(found);
    EXPECT_NE(Of(found, "FixturePastTop").find("cut by the frame's edge"), std::string::npos) << All(found);

    const float left = bx - 60, right = band.x1 + 260 + 160;
    auto& cover = Box("FixtureCover", 0.5f * (left + right), frame.y1 - 40, {right - left, 120}, {0.16f, 0.17f, 0.22f, 1});
    cover.GetComponent<engine::SpriteRenderer>()->SetSortingOrder(990);
    found = findings();
    EXPECT_EQ(Of(found, "FixtureUnderBand"), "") << All(found);
    EXPECT_EQ(Of(found, "FixturePastTop"), "") << All(found);
    EXPECT_TRUE(engine::GameObject::Find("FixtureUnderBand")->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(engine::GameObject::Find("FixturePastTop")->GetComponent<engine::WorldText>()->enabled());
}

// (counted as looked at, not a finding); the steered hero out of the frame is.
TEST_F(LevelViewFindings, ATextOrTheHeroNotWholeInsideTheFrameIsFound) {
    const ViewRect frame = ReadLevelView().frame;
    Words("FixtureCutText", frame.x1, 0.5f * (frame.y0 + frame.y1), "+1s", {0, 0, 0, 1});
    Words("FixtureAheadText", frame.x1 + 300, 0.5f * (frame.y0 + frame.y1), "later", {0, 0, 0, 1});
    auto findings = Findings(false);
    EXPECT_NE(Of(findings, "FixtureCutText").find("cut by the frame's edge"), std::string::npos) << All(findings);
    EXPECT_EQ(Of(findings, "FixtureAheadText"), "");
    const LevelView view = ReadLevelView();
    EXPECT_GE(view.notShown[static_cast<int>(LevelView::Kind::Text)], 1);
    EXPECT_NE(Codes::Debugger::ViewSummary(view).find("not shown: "), std::string::npos) << Codes::Debugger::ViewSummary(view);

    // The hero steered out of the top of the frame (Adam on the chair), not shown at all.
    LevelView steered = view;
    steered.targets.push_back({"FixtureHero", {frame.x0 + 300, frame.y1 + 40, frame.x0 + 340, frame.y1 + 120}, true, LevelView::Kind::MainActor});
    findings = Codes::Debugger::CheckViewGeometry(steered, true);
    EXPECT_NE(Of(findings, "FixtureHero").find("is not whole inside the frame"), std::string::npos) << All(findings);
    EXPECT_EQ(Of(Codes::Debugger::CheckViewGeometry(steered, false), "FixtureHero"), "") << "before play it may wait out of view";
}

// The pause menu's notebook, half-open as the level's play starts, peeks under the frame: it is
// read, and not found. Tilted as the half-open place once was, its right end over the frame's
// bottom line is a stray.
TEST_F(LevelViewFindings, TheNotebookOverTheFramesBottomLineWhileNotOpenIsFound) {
    // The persistent canvas's notebook, as the start-up lays it out.
    auto& canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("UICanvas");
    canvasObject.AddComponent<engine::Canvas>().SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    scaler.matchWidthOrHeight = 1.0f;
    auto notebook = engine::Prefab::Find(std::string(Codes::Modules::UISystem::PauseMenuConfig::kMenuFolder) + "DefaultStickersPauseMenu.prefab");
    ASSERT_TRUE(notebook);
    auto* menu = engine::Instantiate(*notebook, &canvasObject.transform(), false).GetComponent<Codes::Modules::UISystem::DefaultStickersPauseMenuController>();
    ASSERT_TRUE(menu && menu->menuLocator);
    menu->menuLocator->SetAnchoredPosition3D(menu->showHalfPosition);
    menu->menuLocator->SetLocalEulerAngles(menu->showHalfRotation);
    menu->noteBookLeft->SetLocalEulerAngles(menu->bookOpenRotation);
    engine::Canvas::ForceUpdateCanvases();
    LevelView view = ReadLevelView();
    ASSERT_FALSE(view.notebook.Empty()) << "half-open, its top edge shows";
    EXPECT_EQ(Of(Codes::Debugger::CheckViewGeometry(view, true), "the pause menu's notebook"), "") << view.notebook.Text();

    menu->menuLocator->SetAnchoredPosition3D(menu->showHalfPosition + engine::Vector3(0, 2, 0));
    menu->menuLocator->SetLocalEulerAngles({0, 0, 3});
    engine::Canvas::ForceUpdateCanvases();
    view = ReadLevelView();
    const std::string found = Of(Codes::Debugger::CheckViewGeometry(view, true), "the pause menu's notebook");
    EXPECT_NE(found.find("stray: "), std::string::npos) << view.notebook.Text() << " frame " << view.frame.Text();

    engine::Destroy(canvasObject);
}

// A split's gutter: a box the player touches that the gutter runs through is cut; the same box
// in one panel is not, nor is anything once the split is gone.
TEST_F(LevelViewFindings, WhatTheSplitsGutterRunsThroughIsFound) {
    auto* frameControl = engine::FindObjectOfType<FrameOutlineGroupControl>();
    ASSERT_TRUE(frameControl);
    frameControl->SetClipValue(0.5f);
    const LevelView view = ReadLevelView();
    ASSERT_EQ(view.gutter.size(), 4u) << "the split frame shows its gutter";
    float cx = 0, cy = 0;
    for (const auto& p : view.gutter) cx += p.x / 4, cy += p.y / 4;
    Thing("FixtureOnGutter", cx, cy, {80, 80}, {0.2f, 0.6f, 0.2f, 1});
    auto findings = Findings(false);
    EXPECT_NE(Of(findings, "FixtureOnGutter").find("cut by the split frame's gutter"), std::string::npos) << All(findings);

    engine::GameObject::Find("FixtureOnGutter")->transform().SetPosition(World(view.frame.x0 + 120, cy));
    findings = Findings(false);
    EXPECT_EQ(Of(findings, "FixtureOnGutter"), "");

    frameControl->SetClipValue(1.0f);
    EXPECT_TRUE(ReadLevelView().gutter.empty()) << "one panel fills the frame";

    // Either panel filling a slanted frame leaves the strip past a side with its line's end on
    // the frame's corner, where a rounding can put it a hair inside (a 51 x 26.978 frame at
    // slant 1 did, and every thing poking past the frame's right there was found cut).
    const struct {
        float width, height, tilt, clip;
    } filled[] = {{51.0f, 26.978f, 1.0f, 1.0f}, {51.0f, 28.7f, 1.0f, 1.0f}, {51.0f, 26.978f, -1.0f, 1.0f},
                  {51.0f, 26.978f, 1.0f, 0.0f}, {31.0f, 15.98f, 0.25f, 1.0f}, {31.0f, 15.98f, 0.25f, 0.0f}};
    for (const auto& f : filled) {
        frameControl->width = f.width;
        frameControl->height = f.height;
        frameControl->tilt = f.tilt;
        frameControl->SetClipValue(f.clip);
        EXPECT_TRUE(ReadLevelView().gutter.empty()) << f.width << " x " << f.height << " at slant " << f.tilt << ", clip " << f.clip;
    }
}

// A split on its way sweeps its gutter over whatever lies in its path: its gutter is read once
// the split stands (at its end, and before a delayed split has begun to move), and what it cuts
// then is found.
TEST_F(LevelViewFindings, ASplitsGutterIsReadWhereTheSplitStands) {
    auto* frameControl = engine::FindObjectOfType<FrameOutlineGroupControl>();
    ASSERT_TRUE(frameControl);
    frameControl->SetClipValue(0.3f);
    ASSERT_EQ(ReadLevelView().gutter.size(), 4u) << "the split stands";

    frameControl->SplitFrame(0.6f, 1.0f, 0.5f);
    StepSeconds(0.2);
    EXPECT_EQ(ReadLevelView().gutter.size(), 4u) << "a delayed split stands until it begins to move";
    StepSeconds(0.6);
    ASSERT_GT(frameControl->clipValue, 0.3f);
    ASSERT_LT(frameControl->clipValue, 0.6f);
    EXPECT_TRUE(ReadLevelView().gutter.empty()) << "the split is on its way";
    frameControl->SplitFrame(0.6f, 0.4f, 1.0f, 1.0f, 0.0f);  // its slant and width too
    StepSeconds(0.3);
    EXPECT_TRUE(ReadLevelView().gutter.empty()) << "the slant is on its way";

    StepSeconds(1.0);
    const LevelView view = ReadLevelView();
    ASSERT_EQ(view.gutter.size(), 4u) << "the split stands at its end";
    float cx = 0, cy = 0;
    for (const auto& p : view.gutter) cx += p.x / 4, cy += p.y / 4;
    Thing("FixtureOnGutter", cx, cy, {80, 80}, {0.2f, 0.6f, 0.2f, 1});
    const auto findings = Findings(false);
    EXPECT_NE(Of(findings, "FixtureOnGutter").find("cut by the split frame's gutter"), std::string::npos) << All(findings);
}

// The bare page: a strip of the page's colour along the frame's left side (a camera that shows
// past the scene's end shows just that) is found; the room as it is shows none.
TEST_F(LevelViewFindings, TheBarePageAlongASideIsFound) {
    auto findings = Findings();
    EXPECT_EQ(Of(findings, "the camera's view"), "") << All(findings);
    const LevelView view = ReadLevelView();
    const ViewRect frame = view.frame;
    Box("FixtureBarePage", frame.x0 + 60, 0.5f * (frame.y0 + frame.y1), {120, frame.y1 - frame.y0}, view.page);
    findings = Findings();
    EXPECT_NE(Of(findings, "the camera's view").find("the bare page"), std::string::npos) << All(findings);
    EXPECT_NE(Of(findings, "the camera's view").find("left side"), std::string::npos) << All(findings);
}

// Contrast: a text in ink a shade off the box it lies on is unreadable; in black on it, it reads.
TEST_F(LevelViewFindings, ATextOfTooLittleContrastIsFound) {
    const ViewRect frame = ReadLevelView().frame;
    const float x = frame.x0 + 300, y = frame.y0 + 250;
    Box("FixtureSign", x, y, {260, 90}, {0.45f, 0.45f, 0.45f, 1});
    auto& words = Words("FixtureSignWords", x, y, "OPERATING", {0.55f, 0.55f, 0.55f, 1});
    auto findings = Findings();
    EXPECT_NE(Of(findings, "FixtureSignWords").find("less than 3"), std::string::npos) << All(findings);

    words.SetColor({0, 0, 0, 1});
    findings = Findings();
    EXPECT_EQ(Of(findings, "FixtureSignWords"), "");
    EXPECT_TRUE(words.enabled()) << "the words show again after the check";
}

// A text behind a pop-up draws nothing and is not read; the pop-up's own words over it, in
// another ink, are the pop-up's letters, not its: neither is found unreadable.
TEST_F(LevelViewFindings, ATextBehindAPopUpIsNotReadByThePopUpsWords) {
    const ViewRect frame = ReadLevelView().frame;
    const float x = frame.x0 + 300, y = frame.y0 + 250;
    auto& behind = Words("FixtureRowWords", x, y, "OPERATING", {0.12f, 0.12f, 0.16f, 1});
    behind.SetSortingOrder(850);
    Box("FixturePopUp", x + 200, y, {900, 120}, {0.3f, 0.3f, 0.34f, 1});
    auto& popUpWords = Words("FixturePopUpWords", x + 200, y, "NO INTERNET CONNECTION HERE", {1, 1, 1, 1});
    popUpWords.SetRectSize({850 * Unit(), 60 * Unit()});
    popUpWords.ForceMeshUpdate();
    auto findings = Findings();
    EXPECT_EQ(Of(findings, "FixtureRowWords"), "") << All(findings);
    EXPECT_EQ(Of(findings, "FixturePopUpWords"), "") << All(findings);

    // Drawn over the pop-up (its words gone), the dark row is unreadable on its grey.
    popUpWords.SetEnabled(false);
    behind.SetSortingOrder(960);
    findings = Findings();
    EXPECT_NE(Of(findings, "FixtureRowWords").find("less than 3"), std::string::npos) << All(findings);
}

// Crossed: what the player must see meets a text it is no part of. A loose piece the physics
// moves, drawn over the caption's letters, hides them; a gold band a marked subject lies under
// the top of a white number, which reads on its dark screen everywhere else; an interactable
// nothing moves, drawn over the letters, hides them too. One the player moves over them, an
// interactable under them, the caption on the band's own face, and the band moved clear are no
// crossing.
TEST_F(LevelViewFindings, WhatCrossesATextsLettersIsFound) {
    const ViewRect frame = ReadLevelView().frame;
    const float x = frame.x0 + 320, y = frame.y0 + 250;
    Box("FixtureScreen", x, y, {420, 140}, {0.12f, 0.16f, 0.35f, 1});
    auto& caption = Words("FixtureCaption", x, y, "HAPPY NEW YEAR", {1, 0.85f, 0.3f, 1});
    auto& prop = Box("FixtureProp", x - 60, y, {36, 36}, {0.9f, 0.3f, 0.25f, 1});
    Scenes::Templates::FloatingBody(prop);
    prop.GetComponent<engine::SpriteRenderer>()->SetSortingOrder(960);
    auto findings = Findings();
    EXPECT_NE(Of(findings, "FixtureCaption").find("hidden:crossed: FixtureProp"), std::string::npos) << All(findings);

    // An interactable the level stands there, nothing moving it, hides them as well (a form's box
    // laid over the words of the row above it); one the physics or the player moves (a finger
    // over the key it presses) lies where the player puts it.
    prop.SetActive(false);
    auto& stand = Thing("FixtureStand", x - 60, y, {36, 36}, {0.9f, 0.3f, 0.25f, 1});
    stand.GetComponent<engine::SpriteRenderer>()->SetSortingOrder(960);
    findings = Findings();
    EXPECT_NE(Of(findings, "FixtureCaption").find("hidden:crossed: FixtureStand"), std::string::npos) << All(findings);
    Scenes::Templates::FloatingBody(stand).SetBodyType(engine::RigidbodyType2D::Kinematic);
    findings = Findings();
    EXPECT_EQ(Of(findings, "FixtureCaption").find("crossed"), std::string::npos) << All(findings);
    stand.SetActive(false);

    // The band under the number's top third, then above it.
    auto& number = Words("FixtureNumber", x, y + 200, "0", {1, 1, 1, 1});
    number.SetFontSize(90 * Unit() / engine::WorldText::kUnitsPerPoint);
    number.ForceMeshUpdate();
    const ViewRect digit = ReadLevelView().targets.back().rect;
    Box("FixtureBackdrop", x, y + 200, {420, 160}, {0.12f, 0.16f, 0.35f, 1});
    auto& band = Box("FixtureBand", x, y + 200 + 22, {300, 16}, {0.95f, 0.78f, 0.25f, 1});
    band.AddComponent<ViewTarget>();
    band.GetComponent<engine::SpriteRenderer>()->SetSortingOrder(940);
    findings = Findings();
    EXPECT_NE(Of(findings, "FixtureNumber").find("unreadable:crossed: its ink (1.00, 1.00, 1.00) has a contrast of 1.6"), std::string::npos)
        << digit.Text() << "\n" << All(findings);
    EXPECT_EQ(Of(findings, "FixtureNumber").find("less than 3\n"), Of(findings, "FixtureNumber").rfind("less than 3\n"))
        << "the number reads as a whole: only its crossing is found\n" << All(findings);
    band.SetActive(false);
    auto& tile = Thing("FixtureTile", x, y + 200 + 22, {300, 16}, {0.95f, 0.78f, 0.25f, 1});
    tile.GetComponent<engine::SpriteRenderer>()->SetSortingOrder(940);
    findings = Findings();
    EXPECT_EQ(Of(findings, "FixtureNumber").find("crossed"), std::string::npos) << All(findings);
    tile.SetActive(false);
    band.SetActive(true);

    // The caption on the band's own face: the band is what it is written on.
    caption.transform().SetParent(&band.transform(), true);
    band.transform().SetPosition(World(x, y));
    caption.SetColor({0.1f, 0.1f, 0.1f, 1});
    findings = Findings();
    EXPECT_EQ(Of(findings, "FixtureCaption").find("crossed"), std::string::npos) << All(findings);
    EXPECT_EQ(Of(findings, "FixtureNumber").find("crossed"), std::string::npos) << "the band moved off the number\n" << All(findings);
}

// Unlabeled: three boxes to choose from drawn alike (one size, one flat colour) are found; a word
// beside each tells them apart; boxes of different colours are told apart without.
TEST_F(LevelViewFindings, InteractablesDrawnAlikeWithNoWordAreFound) {
    const ViewRect frame = ReadLevelView().frame;
    const float y = frame.y0 + 0.45f * (frame.y1 - frame.y0);
    const char* names[] = {"FixtureBoxA", "FixtureBoxB", "FixtureBoxC"};
    for (int i = 0; i < 3; ++i) Thing(names[i], frame.x0 + 250 + 150.0f * static_cast<float>(i), y, {70, 70}, {0.8f, 0.5f, 0.1f, 1});
    auto findings = Findings();
    std::string found;
    for (const char* n : names) found += Of(findings, n);
    EXPECT_NE(found.find("unlabeled"), std::string::npos) << All(findings);
    EXPECT_NE(found.find("more (FixtureBox"), std::string::npos) << found;

    for (int i = 0; i < 3; ++i)
        engine::GameObject::Find(names[i])->GetComponent<engine::SpriteRenderer>()->SetColor(
            {0.2f + 0.3f * static_cast<float>(i), 0.4f, 0.9f - 0.3f * static_cast<float>(i), 1});
    findings = Findings();
    for (const char* n : names) EXPECT_EQ(Of(findings, n).find("unlabeled"), std::string::npos) << All(findings);

    for (int i = 0; i < 3; ++i) {
        engine::GameObject::Find(names[i])->GetComponent<engine::SpriteRenderer>()->SetColor({0.8f, 0.5f, 0.1f, 1});
        Words(std::string(names[i]) + "Label", frame.x0 + 250 + 150.0f * static_cast<float>(i), y - 50, i == 0 ? "salt" : i == 1 ? "pepper" : "sugar",
              {0, 0, 0, 1});
    }
    findings = Findings();
    for (const char* n : names) EXPECT_EQ(Of(findings, n).find("unlabeled"), std::string::npos) << All(findings);
}

// A room as L040 drew it before its curtains and stool were labelled: a flat brown block on a
// brown floor (the stool's zone beside it draws nothing; the level marks the block as its look)
// and a teal band on the wall (the curtains, worked from a zone on the floor under them), among a
// plant (pot and leaves: two colours). The block and the band are found unlabeled, the plant is
// not; a word beside each mends them; drawn as stand-in pictures of a thing (outlined), or
// lying on a thing's picture (a button on a device), they read as things and are not found.
TEST_F(LevelViewFindings, ABareFlatAreaAmongThingsToChooseIsFoundUnlabeled) {
    const ViewRect frame = ReadLevelView().frame;
    const float w = frame.x1 - frame.x0, h = frame.y1 - frame.y0, mid = frame.x0 + 0.5f * w;
    const float floorY = frame.y0 + 0.2f * h, wallY = frame.y0 + 0.55f * h;
    Box("FixtureWall", mid, wallY, {w - 40, 0.4f * h}, {0.93f, 0.84f, 0.7f, 1}).GetComponent<engine::SpriteRenderer>()->SetSortingOrder(880);
    Box("FixtureFloor", mid, floorY, {w - 40, 0.3f * h}, {0.6f, 0.44f, 0.32f, 1}).GetComponent<engine::SpriteRenderer>()->SetSortingOrder(880);
    auto zone = [&](const std::string& name, float x, float y, engine::GameObject& look) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(World(x, y));
        Scenes::Templates::Trigger(go, {90 * Unit(), 60 * Unit()});
        go.AddComponent<FixtureInteractable>();
        go.AddComponent<ViewLook>().pictures = {&look.transform()};
        return &go;
    };
    auto& stool = Box("FixtureStool", frame.x0 + 300, floorY + 20, {40, 40}, {0.62f, 0.42f, 0.25f, 1});
    zone("FixtureStoolTouch", frame.x0 + 300, floorY, stool);
    auto& curtains = Box("FixtureCurtains", frame.x0 + 800, wallY, {260, 160}, {0.2f, 0.55f, 0.55f, 1});
    zone("FixtureCurtainTouch", frame.x0 + 800, floorY, curtains);
    auto& plant = engine::GameObject::Create("FixturePlant");
    plant.transform().SetPosition(World(frame.x0 + 1000, floorY + 40));
    Scenes::Templates::PlainArea("FixturePot", &plant.transform(), {0, -30 * Unit(), 0}, {40 * Unit(), 30 * Unit()}, {0.78f, 0.42f, 0.28f, 1}, 900);
    Scenes::Templates::PlainArea("FixtureLeaves", &plant.transform(), {0, 20 * Unit(), 0}, {60 * Unit(), 70 * Unit()}, {0.25f, 0.6f, 0.3f, 1}, 900);
    plant.AddComponent<FixtureInteractable>();

    // The room's Adam as the hero the player steers among them (the fixture's input steers none).
    auto chosen = [](bool steered = true) {
        LevelView view = ReadLevelView();
        for (auto& t : view.targets) t.mainActor = steered && t.name == "Adam";
        engine::FrameRender::Render();
        return Codes::Debugger::CheckLookAlike(view);
    };
    auto findings = chosen();
    for (const char* n : {"FixtureStoolTouch", "FixtureCurtainTouch"})
        EXPECT_NE(Of(findings, n).find("unlabeled: one of the"), std::string::npos) << n << "\n" << All(findings);
    EXPECT_NE(Of(findings, "FixtureStoolTouch").find("bare flat area"), std::string::npos) << All(findings);
    EXPECT_EQ(Of(findings, "FixturePlant").find("unlabeled"), std::string::npos) << All(findings);
    // Nobody chooses while the player steers nothing (an ending's picture).
    EXPECT_EQ(All(chosen(false)).find("FixtureStoolTouch"), std::string::npos);

    // The mend: a word under each.
    auto& stoolLabel = Words("FixtureStoolLabel", frame.x0 + 300, floorY - 22, "Stool", {0.16f, 0.1f, 0.06f, 1});
    auto& curtainsLabel = Words("FixtureCurtainsLabel", frame.x0 + 800, wallY - 105, "Curtains", {0.2f, 0.14f, 0.1f, 1});
    findings = chosen();
    for (const char* n : {"FixtureStoolTouch", "FixtureCurtainTouch"}) EXPECT_EQ(Of(findings, n).find("unlabeled"), std::string::npos) << n << "\n" << All(findings);
    stoolLabel.gameObject().SetActive(false);
    curtainsLabel.gameObject().SetActive(false);

    // A stand-in picture of a thing (a rounded shape outlined in a darker shade, the outline a
    // sliver of so large a one) reads as a thing.
    // (Dark, its outline's shade is its own at the check's few bits a channel but for the corners.)
    curtains.GetComponent<engine::SpriteRenderer>()->SetSprite(Scenes::Templates::Picture("fixture_curtains", {260 * Unit(), 160 * Unit()}));
    curtains.GetComponent<engine::SpriteRenderer>()->SetColor({0.3f, 0.25f, 0.25f, 1});
    // A flat button lying on a device's body drawn under it is a part of that device.
    Box("FixtureDevice", frame.x0 + 300, floorY + 20, {120, 90}, {0.3f, 0.3f, 0.35f, 1}).GetComponent<engine::SpriteRenderer>()->SetSortingOrder(890);
    findings = chosen();
    for (const char* n : {"FixtureStoolTouch", "FixtureCurtainTouch"}) EXPECT_EQ(Of(findings, n).find("unlabeled"), std::string::npos) << n << "\n" << All(findings);
}

// A tag that reads the name in code of the thing beside it ("LoneTree" by the object "LoneTree")
// is found; the same tag in words, in markup, and a joined name that is no object's name (a
// program's "PhotoShop") are not.
TEST_F(LevelViewFindings, ATagReadingTheNameInCodeOfWhatItLabelsIsFound) {
    const ViewRect frame = ReadLevelView().frame;
    const float x = frame.x0 + 300, y = frame.y0 + 0.45f * (frame.y1 - frame.y0);
    Thing("LoneTree", x, y, {90, 90}, {0.2f, 0.5f, 0.2f, 1});
    auto& tag = Words("FixtureSightTag", x, y - 58, "LoneTree", {0, 0, 0, 1});
    auto findings = Findings();
    EXPECT_NE(Of(findings, "FixtureSightTag").find("unlabeled: its words \"LoneTree\""), std::string::npos) << All(findings);

    for (const char* words : {"Lone tree", "<b>Lone</b> tree", "PhotoShop"}) {
        tag.SetText(words);
        tag.ForceMeshUpdate();
        findings = Findings();
        EXPECT_EQ(Of(findings, "FixtureSightTag").find("unlabeled"), std::string::npos) << words << "\n" << All(findings);
    }
}

// Boxes of different colours that a picture drawn over them covers whole (an ending's sky over
// the play) show as the picture's one colour: the player sees no choice there, and none is found.
TEST_F(LevelViewFindings, InteractablesACoverHidesAreNotFoundAlike) {
    const ViewRect frame = ReadLevelView().frame;
    const float y = frame.y0 + 0.45f * (frame.y1 - frame.y0);
    const char* names[] = {"FixtureBoxA", "FixtureBoxB", "FixtureBoxC"};
    for (int i = 0; i < 3; ++i)
        Thing(names[i], frame.x0 + 250 + 150.0f * static_cast<float>(i), y, {70, 70},
              {0.2f + 0.3f * static_cast<float>(i), 0.4f, 0.9f - 0.3f * static_cast<float>(i), 1});
    auto& cover = Box("FixtureCover", frame.x0 + 400, y, {600, 200}, {0.98f, 0.75f, 0.55f, 1});
    cover.GetComponent<engine::SpriteRenderer>()->SetSortingOrder(990);
    auto findings = Findings();
    for (const char* n : names) EXPECT_EQ(Of(findings, n).find("unlabeled"), std::string::npos) << All(findings);
    for (const char* n : names) EXPECT_TRUE(engine::GameObject::Find(n)->GetComponent<engine::SpriteRenderer>()->enabled());

    // The cover moved off them, the same boxes in one colour show and are found alike.
    for (const char* n : names) engine::GameObject::Find(n)->GetComponent<engine::SpriteRenderer>()->SetColor({0.8f, 0.5f, 0.1f, 1});
    cover.transform().SetPosition(World(frame.x0 + 400, frame.y1 - 60));
    findings = Findings();
    std::string found;
    for (const char* n : names) found += Of(findings, n);
    EXPECT_NE(found.find("unlabeled"), std::string::npos) << All(findings);
}

// The check at its other sizes: each moment is checked at each, named by its size, and the
// screen, the level camera's band and the sticker bar are as they were after it.
TEST_F(LevelViewFindings, TheOtherSizesLeaveTheScreenAsItWas) {
    const LevelView before = ReadLevelView();
    const engine::Rect band = camera->rect();
    Codes::Debugger::LevelViewCheck::Install(true, "", {{1920, 1080, 60}, {600, 900, 60}});
    StepSeconds(6.0);  // its "rest", then "Interaction" settled
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    EXPECT_EQ(camera->rect(), band);
    const LevelView after = ReadLevelView();
    ASSERT_EQ(after.stickerBar.size(), before.stickerBar.size());
    for (size_t i = 0; i < after.stickerBar.size(); ++i) EXPECT_EQ(after.stickerBar[i].Text(), before.stickerBar[i].Text());
    for (const char* size : {"at \"Interaction\" 1280x720 checked (", "at \"Interaction\" 1920x1080 checked (", "at \"Interaction\" 600x900 checked ("})
        EXPECT_TRUE(Logged(size)) << size;
}

}  // namespace

// A sticker bar made in the frame the check looks at (a restarted level's first frame, its
// canvas made as the frame ends, its camera given after) has not been laid out for its camera
// yet: the frame has its sticker elsewhere (a restarted level's at a few pixels in a corner),
// where it covers nothing. At the other sizes the check lays the canvases
// out for the size; the sticker laid out there lies over a thing no frame of the run shows it
// over, and is left out of that size's look.
class FixtureLateBar : public engine::Component {
public:
    ENGINE_TYPE_NAME(FixtureLateBar)
    engine::GameObject* unit = nullptr;
    void LateUpdate() override {
        if (unit) return;
        auto unitTemplate = engine::Prefab::Find(std::string(Codes::Modules::UISystem::PauseMenuConfig::kMenuFolder) + "Stickers/TopStickerUnit.prefab");
        if (!unitTemplate) return;
        // A camera canvas given its camera after it was made: laid out as the frame's next one.
        auto& canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("FixtureNewBar");
        auto& canvas = canvasObject.AddComponent<engine::Canvas>();
        canvas.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(engine::Camera::FindEnabled("Level Main Camera"));
        unit = &engine::Instantiate(*unitTemplate, &canvasObject.transform(), false);
        unit->transform().SetLocalPosition({300, -100, 0});
    }
};

TEST_F(LevelViewFindings, AStickerNotLaidOutYetHidesNothingAtTheOtherSizes) {
    // Laid out, the canvas's middle is the screen's: the sticker 300 right of it and 100 below, a
    // thing there at 1920x1080 (the level camera shows the same at both sizes, 1.5 times larger).
    Thing("FixtureUnderNewBar", 640 + 300 / 1.5f, 360 - 100 / 1.5f, {50, 50}, {0.2f, 0.4f, 0.9f, 1});
    auto& maker = engine::GameObject::Create("FixtureBarMaker").AddComponent<FixtureLateBar>();
    Codes::Debugger::LevelViewCheck::Install(true, "", {{1920, 1080, 60}});
    StepSeconds(0.05);  // the bar made as the first frame ends, the check's "rest" then
    ASSERT_TRUE(maker.unit && maker.unit->GetComponent<Codes::Modules::AchievementSystem::GeneralTopStickerUnit>());

    EXPECT_TRUE(Logged("at \"rest\" 1920x1080 checked (")) << "the rest looked at at the other size";
    for (const auto& e : Errors()) EXPECT_EQ(e.find("FixtureUnderNewBar"), std::string::npos) << e;
    // The case is a real one: laid out at 1920x1080 the sticker lies over the thing; laid out at
    // the run's own size it stays put and is looked at.
    EXPECT_TRUE(Codes::Debugger::StickersNotLaidOut().empty());
    engine::Screen::SetResolution(1920, 1080, false);
    engine::Canvas::ForceUpdateCanvases();
    bool over = false;
    const LevelView at1920 = ReadLevelView();
    for (const auto& s : at1920.stickerBar)
        for (const auto& t : at1920.targets)
            if (t.name == "FixtureUnderNewBar" && s.Meets(t.rect)) over = true;
    engine::Screen::SetResolution(1280, 720, false);
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(over);
}

// An unlocked sticker flies from the bar to the notebook through the screen's middle, grown to
// twice its size: what lies there while it passes is hidden from the player ("hidden:sticker"),
// and the check finds it there however the level's own pictures are drawn; a thing it passes by,
// and the same thing once the sticker has landed, are clear.
namespace {

namespace AS = Codes::Modules::AchievementSystem;

class LevelViewStickerFlight : public Tests::Levels::LevelScenarioFixture {
protected:
    void TearDown() override {
        if (Codes::Modules::UISystem::UISystemContainer::HasInstance())
            for (engine::Scene scene : engine::SceneManager::LoadedScenes()) engine::SceneManager::UnloadSceneNow(scene.name());
        LevelScenarioFixture::TearDown();
    }
    engine::GameObject& Thing(const std::string& name, float x, float y, float pixels) {
        const auto* camera = engine::Camera::FindEnabled("Level Main Camera");
        engine::Vector3 p = camera->ScreenToWorldPoint({x, y, 0});
        p.z = 0;
        const float unit = 2.0f * camera->orthographicSize() / static_cast<float>(engine::Screen::height());
        auto& go = Scenes::Templates::PlainArea(name, nullptr, p, {pixels * unit, pixels * unit}, {0.9f, 0.2f, 0.2f, 1}, 900).gameObject();
        go.AddComponent<FixtureInteractable>();
        return go;
    }
    static std::string Found(const std::string& object) {
        const LevelView view = ReadLevelView();
        engine::FrameRender::Render();
        std::string s;
        for (const auto& f : Codes::Debugger::CheckViewGeometryAsDrawn(view, true))
            if (f.object == object) s += f.what + "\n";
        return s;
    }
};

TEST_F(LevelViewStickerFlight, WhatTheFlyingStickerCoversIsFoundAndWhatItPassesByIsNot) {
    engine::Screen::SetResolution(1280, 720, false);
    engine::SceneManager::LoadSceneNow("_Persistent");
    e.step(2);
    LoadLevel("L022");
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 30));
    StepSeconds(6.0);  // the notebook's debut over
    const float cx = engine::Screen::width() * 0.5f, cy = engine::Screen::height() * 0.5f;
    Thing("FixtureAtCentre", cx, cy, 60);
    const ViewRect frame = ReadLevelView().frame;
    Thing("FixturePassedBy", frame.x0 + 120, frame.y0 + 120, 60);
    ASSERT_EQ(Found("FixtureAtCentre"), "") << "nothing covers the middle before the unlock";

    ASSERT_TRUE(AS::AchievementManager::Instance()->Unlock("L022_A0"));
    // At the middle: 0.2 s over the bar, then 1.5 s to the centre (real time).
    StepSeconds(1.7);
    ASSERT_TRUE(engine::FindObjectOfType<AS::FlyingStickerController>()) << "the sticker is not in flight";
    const LevelView view = ReadLevelView();
    ASSERT_EQ(view.flyingStickers.size(), 1u);
    EXPECT_TRUE(view.flyingStickers[0].Meets({cx - 5, cy - 5, cx + 5, cy + 5})) << view.flyingStickers[0].Text();
    EXPECT_NE(Found("FixtureAtCentre").find("under the flying sticker"), std::string::npos);
    EXPECT_NE(Found("FixtureAtCentre").find("(hidden:sticker)"), std::string::npos);
    EXPECT_EQ(Found("FixturePassedBy"), "");

    ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<AS::FlyingStickerController>() == nullptr; }, 5.0));
    EXPECT_TRUE(ReadLevelView().flyingStickers.empty());
    EXPECT_EQ(Found("FixtureAtCentre"), "") << "the landed sticker covers nothing";
}

}  // namespace

// The ending shows what it is about: where the level marks subjects, the "End" picture with none
// of them and no main actor in the frame (the street the car has left, the sky the view has
// turned to) is found; one subject or a main actor in it, or a level that marks none, is not.
TEST(LevelViewEndingSubject, AnEndingThatShowsNoneOfItsMarkedSubjectsIsFound) {
    using Kind = LevelView::Kind;
    struct Thing { Kind kind; bool inFrame; };
    struct Case { const char* what; std::vector<Thing> things; int undrawn; bool found; };
    const Case cases[] = {
        {"a subject in the frame", {{Kind::Marked, true}, {Kind::Marked, false}}, 0, false},
        {"the subjects outside the frame", {{Kind::Marked, false}, {Kind::Interactable, true}, {Kind::Text, true}}, 0, true},
        {"a subject off its filmed picture", {}, 1, true},
        {"the subjects gone, a main actor in the frame", {{Kind::Marked, false}, {Kind::MainActor, true}}, 1, false},
        {"the subjects gone, a main actor outside too", {{Kind::Marked, false}, {Kind::MainActor, false}}, 0, true},
        {"no subject marked", {{Kind::Interactable, false}, {Kind::Text, true}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelView view;
        view.screen = {0, 0, 1280, 720};
        view.frame = {20, 40, 1260, 680};
        for (const Thing& t : c.things) {
            LevelView::Target target{"Fixture", t.inFrame ? ViewRect{600, 300, 700, 400} : ViewRect{1400, 300, 1500, 400}, false, t.kind};
            view.targets.push_back(target);
        }
        view.marksUndrawn = c.undrawn;
        const ViewFinding f = Codes::Debugger::CheckEndingSubject(view);
        EXPECT_EQ(!f.what.empty(), c.found) << f.what;
        if (c.found) {
            EXPECT_EQ(f.what.rfind("bare:no-subject: ", 0), 0u) << f.what;
        }
    }
}
