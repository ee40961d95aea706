// The view check's reading of the main actors and the things it measures, in real levels: the
// part the player steers where the level marks one (a hand at the end of an arm drawn in from
// beyond the frame), an actor whose input the level keeps off (not steered, so not held in the
// frame), and a thing drawn only inside a screen's glass (shown only there).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Debugger/LevelViewCheck.h"
#include "Codes/Debugger/ViewSteeredPart.h"
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L091/L091LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/Screen.h"
#include "engine/text/WorldText.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using Codes::Debugger::LevelView;
using Codes::Debugger::ReadLevelView;
using Codes::Levels::Common::Characters::Base::LevelMainActorController;

const LevelView::Target* TargetNamed(const LevelView& view, const std::string& name) {
    for (const auto& t : view.targets)
        if (t.name == name) return &t;
    return nullptr;
}

// A sticker laid over the lower half of `r` and below it (the scenario runs without the pause
// menu's bar).
void LayStickerOver(LevelView& view, const Codes::Debugger::ViewRect& r) {
    view.stickerBar = {{r.x0 - 10, r.y0 + 0.5f * (r.y1 - r.y0), r.x1 + 10, r.y1 + 40}};
    view.stickerShapes.clear();
}

class LevelViewCheckTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // L022 at 1280x720, a second into "Interaction", its goal title up.
    LevelView L022InPlay() {
        engine::Screen::SetResolution(1280, 720, false);
        LoadLevel("L022");
        EXPECT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 30));
        StepSeconds(1.0);
        return ReadLevelView();
    }
    // A patch a shade off `ink` on the page, over what the title lies on.
    static void PatchAShadeOff(const char* name, const engine::Vector2& at, const engine::Vector2& size, const engine::Color& ink) {
        Scenes::Templates::PlainArea(name, nullptr, {at.x, at.y, 0}, size, {ink.r + 0.05f, ink.g + 0.05f, ink.b + 0.05f, 1}, 700,
                                     Scenes::Templates::kPageSortingLayer);
    }
};

// A hand steered at the end of a long arm (L002's sleeve from below the frame), a thumb on a
// phone held from below (L036's palm and wrist) and a story world steered under a match held
// still (L082, whose mark names the match): measured by the marked part they lie inside the
// frame; measured whole, as they were before the mark, the limb (the world) reaches past it.
TEST_F(LevelViewCheckTest, TheSteeredPartIsWhatIsMeasured) {
    const struct {
        const char* scene;
        const char* actor;
    } cases[] = {{"L002", "PrepareBreakfastHand"}, {"L036", "RightHand"}, {"L082", "StoryWorld"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        LoadLevel(c.scene);
        StepSeconds(6.0);
        LevelView view = ReadLevelView();
        ASSERT_EQ(view.scene, c.scene);
        ASSERT_FALSE(view.frame.Empty());
        const auto* marked = TargetNamed(view, c.actor);
        ASSERT_TRUE(marked) << c.actor << " is read as a main actor";
        EXPECT_TRUE(marked->mainActor) << "the player steers it";
        EXPECT_TRUE(marked->rect.Inside(view.frame, 2.0f)) << marked->rect.Text() << " in " << view.frame.Text();
        for (const auto& f : Codes::Debugger::CheckViewGeometry(view, true)) EXPECT_NE(f.object, c.actor) << f.what;

        auto* actor = engine::GameObject::Find(c.actor);
        ASSERT_TRUE(actor);
        for (auto* part : actor->GetComponentsInChildren<Codes::Debugger::ViewSteeredPart>(true)) part->SetEnabled(false);
        view = ReadLevelView();
        const auto* whole = TargetNamed(view, c.actor);
        ASSERT_TRUE(whole);
        EXPECT_FALSE(whole->rect.Inside(view.frame, 2.0f)) << "unmarked, the limb drawn in from off the frame counts: " << whole->rect.Text();
    }
}

// L028's phone hand waits out of view, its input off, while the player steers Adam at the table:
// it is not held in the frame then; with its input on it is, and out of view it is a finding.
TEST_F(LevelViewCheckTest, AMainActorWhoseInputIsOffIsNotHeldInTheFrame) {
    LoadLevel("L028");
    StepSeconds(6.0);
    LevelView view = ReadLevelView();
    ASSERT_EQ(view.scene, "L028");
    const auto* hand = TargetNamed(view, "Hand");
    ASSERT_TRUE(hand);
    EXPECT_FALSE(hand->mainActor) << "its input is off until the phone";
    EXPECT_FALSE(hand->rect.Inside(view.frame, 2.0f)) << "it waits out of view: " << hand->rect.Text();
    for (const auto& f : Codes::Debugger::CheckViewGeometry(view, true)) EXPECT_NE(f.object, "Hand") << f.what;

    auto* actor = engine::GameObject::Find("Hand")->GetComponent<LevelMainActorController>();
    ASSERT_TRUE(actor && actor->inputController);
    actor->inputController->SwitchInputEnabled(true);
    view = ReadLevelView();
    hand = TargetNamed(view, "Hand");
    ASSERT_TRUE(hand);
    EXPECT_TRUE(hand->mainActor);
    bool found = false;
    for (const auto& f : Codes::Debugger::CheckViewGeometry(view, true)) found = found || f.object == "Hand";
    EXPECT_TRUE(found) << "steered and out of view, it is a finding";
}

// L091's Adam shows as his tracing hand while the tracing camera is up, and the player steers
// him there only while the hand's own input is on (Adam's input stays on and takes nothing): in
// the studio he is measured by his body and steered; with the tracing view up he is measured by
// the hand, not steered while its input is off (no finding as it waits below the sheets), and
// steered, out of view, a finding once it is on.
TEST_F(LevelViewCheckTest, AMarkShownWhileAViewIsUpMeasuresByThePartAndItsInput) {
    LoadLevel("L091");
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 30));
    StepSeconds(1.0);
    LevelView view = ReadLevelView();
    const auto* adam = TargetNamed(view, "Adam");
    ASSERT_TRUE(adam);
    EXPECT_TRUE(adam->mainActor);
    EXPECT_TRUE(adam->rect.Inside(view.frame, 2.0f)) << "at his desk: " << adam->rect.Text();
    const Codes::Debugger::ViewRect atDesk = adam->rect;

    auto* flow = engine::FindObjectOfType<Codes::Levels::L091::L091LevelFlow>();
    ASSERT_TRUE(flow && flow->lockTracingCam);
    engine::GameObject* tracingCam = &flow->lockTracingCam->gameObject();
    auto* hand = engine::GameObject::Find("AdamTracingHand");
    ASSERT_TRUE(hand);
    auto* handInput = hand->GetComponent<Codes::Modules::InputSystem::GameInput>();
    ASSERT_TRUE(handInput);
    ASSERT_FALSE(handInput->IsInGameInputEnabled());
    tracingCam->SetActive(true);
    StepSeconds(3.0);
    view = ReadLevelView();
    adam = TargetNamed(view, "Adam");
    ASSERT_TRUE(adam);
    EXPECT_FALSE(adam->mainActor) << "the hand's input is off";
    EXPECT_FALSE(adam->rect.Meets(atDesk)) << "measured by the hand, not his body: " << adam->rect.Text();
    EXPECT_FALSE(adam->rect.Inside(view.frame, 2.0f)) << "the hand waits below the sheets: " << adam->rect.Text();
    for (const auto& f : Codes::Debugger::CheckViewGeometry(view, true)) EXPECT_NE(f.object, "Adam") << f.what;

    handInput->SwitchInputEnabled(true);
    view = ReadLevelView();
    adam = TargetNamed(view, "Adam");
    ASSERT_TRUE(adam);
    EXPECT_TRUE(adam->mainActor);
    bool found = false;
    for (const auto& f : Codes::Debugger::CheckViewGeometry(view, true)) found = found || f.object == "Adam";
    EXPECT_TRUE(found) << "steered and out of view, it is a finding";
}

// L089's ending: the tablecloth under the level camera covers the kitchen, the tongs among it.
// With a sticker over them (the scenario runs without the pause menu's bar: one is laid on the
// view), the tongs are a finding while they show; with the cloth drawn over them the player sees
// nothing of them there, and the finding goes. The frame is drawn as it was after.
TEST_F(LevelViewCheckTest, AThingAPictureHidesWhollyLiesUnderNothing) {
    engine::Screen::SetResolution(1280, 720, false);
    LoadLevel("L089");
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 60));
    StepSeconds(2.0);
    auto* cloth = engine::GameObject::Find("EndingView");
    ASSERT_TRUE(cloth);
    auto underBar = [](const std::vector<Codes::Debugger::ViewFinding>& findings) {
        for (const auto& f : findings)
            if (f.object == "Tongs" && f.what.find("lies under the sticker bar") != std::string::npos) return true;
        return false;
    };
    for (const bool covered : {true, false}) {
        SCOPED_TRACE(covered ? "the cloth over them" : "no cloth");
        cloth->SetActive(covered);
        LevelView view = ReadLevelView();
        const auto* tongs = TargetNamed(view, "Tongs");
        ASSERT_TRUE(tongs);
        ASSERT_TRUE(tongs->rect.Inside(view.frame, 2.0f)) << tongs->rect.Text();
        LayStickerOver(view, tongs->rect);
        engine::FrameRender::Render();
        std::vector<Codes::Debugger::ViewFinding> findings = Codes::Debugger::CheckViewGeometry(view, true);
        ASSERT_TRUE(underBar(findings)) << "the sticker lies over half of them";
        auto buffer = engine::Graphics::ScreenBuffer();
        ASSERT_TRUE(buffer);
        const std::vector<uint32_t> before = buffer->CpuWords();
        findings = Codes::Debugger::CheckViewGeometryAsDrawn(view, true);
        EXPECT_EQ(underBar(findings), !covered);
        EXPECT_TRUE(buffer->CpuWords() == before) << "the frame is drawn as it was";
    }
}

// L006's flying coin is drawn only inside the phone's screen: lifted above the screen (as its
// flight off the screen at the battle's end takes it) it shows nowhere; drawn unclipped, it
// would show there, above the phone.
TEST_F(LevelViewCheckTest, AThingDrawnOnlyInsideAScreenShowsOnlyThere) {
    LoadLevel("L006");
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("InGame"); }, 60.0));
    StepSeconds(1.0);
    auto* coin = engine::GameObject::Find("FlyingCoin");
    ASSERT_TRUE(coin);
    LevelView view = ReadLevelView();
    const auto* onScreen = TargetNamed(view, "FlyingCoin");
    ASSERT_TRUE(onScreen) << "on the screen it shows";
    const float top = onScreen->rect.y1;

    auto* spawner = engine::GameObject::Find("FlyingCoinSpawner");
    ASSERT_TRUE(spawner);
    spawner->transform().SetPosition(spawner->transform().position() + engine::Vector3(0, 8.0f, 0));
    e.step(1);
    view = ReadLevelView();
    EXPECT_FALSE(TargetNamed(view, "FlyingCoin")) << "above the screen's glass it is not drawn";

    for (auto* r : coin->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetSharedMaterial(std::make_shared<engine::Material>());
    view = ReadLevelView();
    const auto* unclipped = TargetNamed(view, "FlyingCoin");
    ASSERT_TRUE(unclipped) << "unclipped, it would show above the phone";
    EXPECT_GT(unclipped->rect.y0, top);
}

// The title's ink is read against what lies under its letters: on L022's wall it reads; a patch
// a shade off its dark ink laid under its words (what a night window is under the title) makes
// it unreadable, though it is far from the page's light colour and close to the ink, which a
// look at the colours around the letters alone passes. The title's words show again after.
TEST_F(LevelViewCheckTest, TheTitleInkIsReadAgainstWhatLiesUnderItsLetters) {
    LevelView view = L022InPlay();
    ASSERT_TRUE(view.hasTitle);
    ASSERT_FALSE(view.titleWords.empty());
    engine::FrameRender::Render();
    EXPECT_TRUE(Codes::Debugger::CheckTitleInk(view).what.empty()) << Codes::Debugger::CheckTitleInk(view).what;

    engine::WorldText* words = view.titleWords.front().get();
    ASSERT_TRUE(words);
    const engine::Bounds b = words->bounds();
    const engine::Color ink = words->color();
    PatchAShadeOff("DarkPatchUnderTitle", {b.center.x, b.center.y}, {b.size().x + 1.0f, b.size().y + 1.0f}, ink);
    view = ReadLevelView();
    engine::FrameRender::Render();
    const Codes::Debugger::ViewFinding dark = Codes::Debugger::CheckTitleInk(view);
    EXPECT_EQ(dark.object, "the goal title");
    EXPECT_NE(dark.what.find("less than 3"), std::string::npos) << dark.what;
    EXPECT_TRUE(words->enabled()) << "the words show again after the check";
}

// The title reads word by word: a patch a shade off the ink under the end of its last word alone
// (what a dark screen is under the end of a title) leaves most of its letters readable, yet that
// word is lost, and the title is unreadable; the check and the frame check both say so, naming
// where the word lies.
TEST_F(LevelViewCheckTest, TheTitleIsUnreadableWhenOneOfItsWordsIs) {
    LevelView view = L022InPlay();
    ASSERT_TRUE(view.hasTitle);
    engine::WorldText* words = view.titleWords.front().get();
    ASSERT_TRUE(words);
    const engine::Bounds b = words->bounds();
    const engine::Color ink = words->color();
    // The last 15 % of the words' width: the end of "Night", far less than a quarter of the
    // title's letters.
    const float width = 0.15f * b.size().x;
    PatchAShadeOff("DarkPatchUnderTitleEnd", {b.max().x - 0.5f * width, b.center.y}, {width, b.size().y + 1.0f}, ink);
    view = ReadLevelView();
    engine::FrameRender::Render();
    const Codes::Debugger::ViewFinding title = Codes::Debugger::CheckTitleInk(view);
    EXPECT_EQ(title.object, "the goal title");
    EXPECT_NE(title.what.find("less than 3"), std::string::npos) << title.what;
    EXPECT_NE(title.what.find("of its word at x"), std::string::npos) << title.what;
    bool inkFound = false;
    for (const auto& f : Codes::Debugger::CheckInk(view)) inkFound = inkFound || (f.object == "the goal title" && f.what.find("less than 3") != std::string::npos);
    EXPECT_TRUE(inkFound) << "the moment's ink check reads the title word by word too";
}

// At L023's "End" Adam's panel fills the frame over the card table: Dylan's dealing hand lies
// under the goal title's band by its rectangle (and under a sticker laid over it: the scenario
// has no pause menu's bar), but nothing of it shows, so it is no finding of the bar or the
// title. With the panel's pictures off the hand shows there, and it is one.
TEST_F(LevelViewCheckTest, AThingDrawnOverWholeIsNotHiddenByTheBars) {
    engine::Screen::SetResolution(1280, 720, false);
    LoadLevel("L023");
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 60.0));
    StepSeconds(0.5);
    LevelView view = ReadLevelView();
    const auto* hand = TargetNamed(view, "dylanHand");
    ASSERT_TRUE(hand) << "the dealing hand's trigger is read";
    ASSERT_TRUE(hand->rect.Meets(view.title)) << hand->rect.Text() << " and the band " << view.title.Text();
    LayStickerOver(view, hand->rect);
    auto handFound = [](const std::vector<Codes::Debugger::ViewFinding>& findings) {
        return std::any_of(findings.begin(), findings.end(), [](const auto& f) { return f.object == "dylanHand"; });
    };
    engine::FrameRender::Render();
    ASSERT_TRUE(handFound(Codes::Debugger::CheckViewGeometry(view, true))) << "by its rectangle it lies under the sticker";
    std::vector<std::string> covered;
    EXPECT_FALSE(handFound(Codes::Debugger::CheckViewGeometryAsDrawn(view, true, &covered))) << "the panel covers the table";
    EXPECT_EQ(std::count(covered.begin(), covered.end(), "dylanHand"), 1);

    auto* panel = engine::GameObject::Find("AdamPanel");
    ASSERT_TRUE(panel);
    for (auto* r : panel->GetComponentsInChildren<engine::Renderer>(false)) r->SetEnabled(false);
    view = ReadLevelView();
    hand = TargetNamed(view, "dylanHand");
    ASSERT_TRUE(hand);
    LayStickerOver(view, hand->rect);
    engine::FrameRender::Render();
    covered.clear();
    EXPECT_TRUE(handFound(Codes::Debugger::CheckViewGeometryAsDrawn(view, true, &covered))) << "with the panel off the hand shows";
    EXPECT_TRUE(covered.empty());
}

}  // namespace

namespace {

// The things the player watches or aims at that are no interactable and no main actor, marked by
// their levels, are in the must-see set while the player plays: with them the check looks at
// more than the hero (a level that marked none of them was checked with its hero alone).
TEST_F(LevelViewCheckTest, TheThingsALevelIsPlayedForAreLookedAtBesideTheHero) {
    const struct {
        const char* level;
        std::vector<const char*> marked;
    } cases[] = {
        {"L018", {"Carousel", "RubbishBin"}},
        {"L024", {"AdamFigure", "IconPeter", "IconDylan", "IconJessi"}},
        {"L031", {"Mom", "Adam", "Dad", "ThinkingBubble"}},
        {"L038", {"HandleLeft", "HandleRight", "HandleFree", "Seat", "SeatTaker"}},
        {"L083", {"l083_doorway_dark_hall", "WineCabinet", "FallingVase", "Vickey", "Julia"}},
        {"L096", {"StairLiftChair"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LoadLevel(c.level);
        ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 60));
        StepSeconds(2.0);
        const LevelView view = ReadLevelView();
        ASSERT_EQ(view.scene, c.level);
        for (const char* name : c.marked) {
            const auto* target = TargetNamed(view, name);
            ASSERT_TRUE(target) << name << " is not looked at";
            EXPECT_EQ(target->kind, LevelView::Kind::Marked) << name;
            EXPECT_TRUE(target->rect.Meets(view.frame)) << name << " shows: " << target->rect.Text();
        }
        EXPECT_EQ(Codes::Debugger::NothingElseShown(view), "") << "the view shows more than the hero";
    }
}

// Where a moment shows nothing but the hero, the check says why none is missing: L096's chair
// taken away leaves the look point alone, the chair switched off; moved off the frame, it lies
// outside it; with the look point's input off as well (an ending's picture) the player steers
// nothing.
TEST_F(LevelViewCheckTest, AMomentWithTheHeroAloneSaysWhyNoneIsMissing) {
    LoadLevel("L096");
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 60));
    StepSeconds(1.0);
    auto* chair = engine::GameObject::Find("StairLiftChair");
    ASSERT_TRUE(chair);

    chair->SetActive(false);
    LevelView view = ReadLevelView();
    ASSERT_TRUE(TargetNamed(view, "LookPoint") && TargetNamed(view, "LookPoint")->mainActor);
    EXPECT_EQ(Codes::Debugger::NothingElseShown(view), "1 marked switched off");

    chair->SetActive(true);
    const engine::Vector3 at = chair->transform().position();
    chair->transform().SetPosition(at + engine::Vector3(0, 200, 0));
    view = ReadLevelView();
    EXPECT_EQ(Codes::Debugger::NothingElseShown(view), "1 marked outside the frame");

    auto* actor = engine::GameObject::Find("LookPoint")->GetComponent<LevelMainActorController>();
    ASSERT_TRUE(actor && actor->inputController);
    actor->inputController->SwitchInputEnabled(false);
    view = ReadLevelView();
    EXPECT_EQ(Codes::Debugger::NothingElseShown(view), "the player steers nothing now, 1 marked outside the frame");

    chair->transform().SetPosition(at);
    view = ReadLevelView();
    EXPECT_EQ(Codes::Debugger::NothingElseShown(view), "") << "the chair shows again";
}

// A run that stops half a second into L023's "End" (a route ending on the ending's picture)
// still has its ending looked at, once, as it stops; before that the moment had not come.
TEST_F(LevelViewCheckTest, ARunStoppingInsideTheEndingLooksAtIt) {
    engine::Screen::SetResolution(1280, 720, false);
    LoadLevel("L023");
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 60.0));
    auto& check = Codes::Debugger::LevelViewCheck::Install(true, "");
    StepSeconds(0.5);
    const char* end = "at \"End\" 1280x720 checked (";
    ASSERT_FALSE(Logged(end)) << "the ending's moment is 2 s into it";
    check.OnApplicationQuit();
    EXPECT_TRUE(Logged(end));
}

}  // namespace
