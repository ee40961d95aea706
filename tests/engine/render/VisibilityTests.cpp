/*
 * Checks when components beside a sprite are told that it has entered or left the cameras' view.
 * Build sets up one orthographic camera and one sprite, with a component next to the sprite that
 * appends each callback to the fixture's log. The tests then move, hide or disable objects, step
 * the engine so that visibility is judged again, and compare the log with the expected sequence.
 * Each change needs a step before its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Visibility.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

// The log pointer is null until Build sets it and the callbacks use it unchecked, so no frame may
// run before that.
struct Watcher : Component, VisibilityReceiver {
    ENGINE_TYPE_NAME(Watcher)
    std::vector<std::string>* log = nullptr;
    void OnBecameVisible() override { log->push_back(name() + " visible"); }
    void OnBecameInvisible() override { log->push_back(name() + " invisible"); }
};

std::shared_ptr<Sprite> Square() { return Sprite::CreatePlaceholder("Box", {100, 100}, {0.5f, 0.5f}, 100.0f); }

struct Fixture {
    Camera* camera;
    SpriteRenderer* box;
    std::vector<std::string> log;
};

void Build(Fixture& s, const char* boxName = "Box") {
    // The aspect fixes the view's half width at 5 * 160 / 90 = 8.89, on which the positions in the
    // tests depend.
    Screen::SetResolution(160, 90, false);
    auto& camGo = GameObject::Create("Main Camera");
    camGo.transform().SetPosition({0, 0, -10});
    s.camera = &camGo.AddComponent<Camera>();
    s.camera->SetOrthographicSize(5);  // sees x in about [-8.9, 8.9], y in [-5, 5]
    auto& box = GameObject::Create(boxName);
    s.box = &box.AddComponent<SpriteRenderer>();
    s.box->SetSprite(Square());
    // The watcher keeps the address of the fixture's log, so the fixture must not be moved or
    // copied elsewhere while frames run.
    box.AddComponent<Watcher>().log = &s.log;
}

}  // namespace

TEST(Visibility, OncePerChangeAsTheObjectLeavesAndReturns) {
    HeadlessEngine e;
    Fixture s;
    Build(s);
    e.step();
    EXPECT_EQ(s.log, (std::vector<std::string>{"Box visible"})) << "in view at the first test";
    e.step(3);
    EXPECT_EQ(s.log.size(), 1u) << "staying in view says nothing more";

    s.box->transform().SetPosition({20, 0, 0});
    e.step(3);
    EXPECT_EQ(s.log, (std::vector<std::string>{"Box visible", "Box invisible"}));
    // The left edge is at 9.3 - 0.5 = 8.8, inside 8.89, so the later move to the origin must not
    // add a second entry.
    s.box->transform().SetPosition({9.3f, 0, 0});  // half a unit wide: its left edge still in view
    e.step();
    s.box->transform().SetPosition({0, 0, 0});
    e.step(2);
    EXPECT_EQ(s.log, (std::vector<std::string>{"Box visible", "Box invisible", "Box visible"}));

    // The camera moving away counts as well; so does a camera whose mask leaves the layer out.
    s.camera->transform().SetPosition({50, 0, -10});
    e.step();
    EXPECT_EQ(s.log.back(), "Box invisible");
    s.camera->transform().SetPosition({0, 0, -10});
    e.step();
    EXPECT_EQ(s.log.back(), "Box visible");
    s.camera->SetCullingMask(0);
    e.step();
    EXPECT_EQ(s.log.back(), "Box invisible");
    EXPECT_EQ(s.log.size(), 6u);
}

TEST(Visibility, HidingAloneReportsNothing) {
    HeadlessEngine e;
    Fixture s;
    Build(s);
    e.step();
    ASSERT_EQ(s.log.size(), 1u);
    s.box->gameObject().SetActive(false);
    e.step(2);
    s.box->gameObject().SetActive(true);
    e.step(2);
    s.box->SetEnabled(false);
    e.step();
    s.box->SetEnabled(true);
    e.step();
    EXPECT_EQ(s.log.size(), 1u) << "hidden and shown in view: no event";

    // Moved out while hidden: shown again, it reports the change once.
    s.box->gameObject().SetActive(false);
    // The last reported state is still visible, so the move shows up as a change only when the box
    // is active again.
    s.box->transform().SetPosition({30, 0, 0});
    e.step();
    EXPECT_EQ(s.log.size(), 1u);
    s.box->gameObject().SetActive(true);
    e.step(2);
    EXPECT_EQ(s.log, (std::vector<std::string>{"Box visible", "Box invisible"}));
}

TEST(Visibility, AnyOfSeveralCamerasKeepsItVisibleAndOutOfViewAtStartIsSilent) {
    HeadlessEngine e;
    Fixture s;
    Build(s);
    s.box->transform().SetPosition({30, 0, 0});
    auto& second = GameObject::Create("Side Camera");
    second.transform().SetPosition({60, 0, -10});
    auto& side = second.AddComponent<Camera>();
    // This view spans x from about 51.1 to 68.9, so x = 30 lies in neither view, while 55 and 60
    // lie in this one only.
    side.SetOrthographicSize(5);
    e.step(2);
    EXPECT_TRUE(s.log.empty()) << "out of every view from the start: nothing to report";
    s.box->transform().SetPosition({55, 0, 0});  // the side camera sees it
    e.step();
    EXPECT_EQ(s.log, (std::vector<std::string>{"Box visible"}));
    side.SetEnabled(false);  // no enabled camera sees it any more
    e.step();
    EXPECT_EQ(s.log.back(), "Box invisible");
    side.SetEnabled(true);
    e.step();
    // A watcher that is disabled hears nothing; the renderer's state still follows.
    s.box->gameObject().GetComponent<Watcher>()->SetEnabled(false);
    s.box->transform().SetPosition({30, 0, 0});
    e.step();
    EXPECT_EQ(s.log, (std::vector<std::string>{"Box visible", "Box invisible", "Box visible"}));
    s.box->gameObject().GetComponent<Watcher>()->SetEnabled(true);
    s.box->transform().SetPosition({60, 0, 0});
    e.step();
    EXPECT_EQ(s.log.back(), "Box visible");
    // The fourth entry appears only because the unheard exit was still recorded; otherwise the
    // return would be no change and the log would stay at three.
    EXPECT_EQ(s.log.size(), 4u);
}
