// "L004": a school lesson seen from the pupil's desk. The flow object runs the five level
// states. The flow moves "Introduction" on to "Interaction" itself (after its 4 s camera blend);
// the wall clock triggers "End" when it shows twelve. No code moves "End" on, so the graph does:
// "End" to "Exit" 5 s later (the class bell shows for 2.1 s of it).
//
// Layout (see scenes/L004/L004Scene.h): the desk top around (0, 0), the classroom's front with
// the teacher, the blackboard and the clock around (0, 30), the inside of the desk around
// (0, -30). Four virtual cameras: the desk camera (lowest priority, never switched), the top
// and down cameras the flow switches by view, and the introduction camera on the classroom's
// front, live until "Introduction" (the blend then carries the view down to the desk top). Every
// camera frames a view of the main camera's size, which the level frame outlines. The main
// camera's brain carries the blend-time control. The pupil's hand, the pencil, the drawing pages and the puzzle inside the desk come
// from scenes/L004/DeskScene.h, placed at "Desk/HandPlace" and "DeskInside/DeskPuzzle" and
// using the classroom's eraser, hand-area triggers, drawable areas and book picture; a close-up
// camera over the inner book serves the drawing view; the main camera's ScaleWithCameraZoom (the
// template's, with the bell added) keeps the frame, the title, the page number and the bell on
// the screen in that close-up. No art exists: every picture is a stand-in named
// after what it shows.
#include "Codes/Levels/L004/Container/ViewController/ClassViewControllers.h"
#include "Codes/Levels/L004/L004LevelFlow.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "engine/camera/CameraBrain.h"
#include "engine/text/WorldText.h"
#include "engine/tween/TweenAnimation.h"
#include "scenes/L004/DeskScene.h"
#include "scenes/L004/L004Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L004;
using Scenes::Templates::AddProp;

}  // namespace

MOMENTS_LEVEL_SCENE("L004") {
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L004LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = 5.0f});
    auto& flow = flowObject.AddComponent<L004LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L004_A0", "L004_A1", "L004_A2"});

    // ---- cameras
    auto rig = Scenes::Templates::AddLevelCameraRig(10.0f, engine::Color(0.93f, 0.9f, 0.84f, 1));
    rig.camera->gameObject().AddComponent<Container::ViewController::CinemachineBrainController>();
    rig.frame->width = 34.5f;
    rig.frame->height = 19.0f;
    auto levelPage = Scenes::Templates::AddLevelTexts(rig, flow, {});
    flow.frameOutlineControl = rig.frame;

    auto& bell = AddProp("l004_class_bell", &rig.camera->transform(), {13, 6, 10}, {3, 3}, 950);
    bell.SetSortingLayerName(Scenes::Templates::kPageSortingLayer);
    bell.gameObject().SetActive(false);
    flow.classBell = &bell.transform();
    // The drawing view's close-up (half-height 4.5) keeps the frame, the title, the page number
    // (the template's zoom follower) and the bell where they are on the screen.
    levelPage.zoom->parts.emplace_back(&bell.transform());

    Scenes::Templates::AddVirtualCamera(rig, "VcamMiddle", {0, -0.5f, -10}, 10.0f).SetPriority(10);
    auto& top = Scenes::Templates::AddVirtualCamera(rig, "VcamTop", {0, 30, -10}, 10.0f);
    top.SetPriority(20);
    // The shake of an objection.
    top.gameObject().AddComponent<engine::TweenAnimation>().Add(
        {.id = "Objection", .kind = engine::TweenAnimation::Kind::ShakePosition, .value = {0.6f, 0.4f, 0}, .duration = 0.5f,
         .autoPlay = false, .vibrato = 20});
    top.gameObject().SetActive(false);
    auto& down = Scenes::Templates::AddVirtualCamera(rig, "VcamDown", {0, -30, -10}, 10.0f);
    down.SetPriority(20);
    down.gameObject().SetActive(false);
    auto& intro = Scenes::Templates::AddVirtualCamera(rig, "VcamIntro", Scenes::L004::kClassFrontCentre + engine::Vector3(0, 0, -10), 10.0f);
    intro.SetPriority(30);
    flow.cameraTop = &top;
    flow.cameraDown = &down;
    flow.cameraIntro = &intro;

    // ---- the classroom
    Scenes::L004::BuildClassFront(rig);
    engine::GameObject& desk = Scenes::L004::BuildDesk();

    // ---- the pupil's hand, the pencil, the drawing pages and the puzzle inside the desk
    engine::GameObject* inside = engine::GameObject::Find("DeskInside");
    auto at = [](engine::Transform* parent, std::string_view path) -> engine::GameObject* {
        engine::Transform* t = parent ? parent->Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    };
    Scenes::L004::DeskHooks hooks;
    // The hand's ranges (x -44..44, y -50..0) cover the desk top from its lower edge to its upper;
    // at either end of x the whole hand stays inside the frame (at 46 half of it left it).
    hooks.handSpaceOrigin = {0, 9.2f, 0};
    hooks.handSpaceScale = 0.372f;
    auto toHand = [&hooks](const engine::Vector3& world) {
        return engine::Vector3((world.x - hooks.handSpaceOrigin.x) / hooks.handSpaceScale,
                               (world.y - hooks.handSpaceOrigin.y) / hooks.handSpaceScale, 0);
    };
    if (auto* place = at(&desk.transform(), "HandPlace")) hooks.handStart = toHand(place->transform().position());
    hooks.pencilAt = toHand({3, -6.5f, 0});
    hooks.preInside = toHand({-2, -7.5f, 0});
    hooks.inside = toHand({-2, -9.2f, 0});
    hooks.raise = {30, -24, 0};
    hooks.handX = 44;
    hooks.eraser = at(&desk.transform(), "Eraser");
    hooks.handAreaTriggers = at(&desk.transform(), "HandAreaTriggerGroup");
    hooks.innerBookArea = at(&desk.transform(), "Books/InnerBookUpright/InnerBookDrawableArea");
    hooks.textBookArea = at(&desk.transform(), "Books/TextBookDrawableArea");
    if (auto* view = at(inside ? &inside->transform() : nullptr, "DeskBookView")) hooks.bookView = view->GetComponent<Gameplay::DeskBookView>();
    if (auto* puzzle = at(inside ? &inside->transform() : nullptr, "DeskPuzzle")) hooks.gridAt = puzzle->transform().position();
    const engine::Vector3 page = hooks.innerBookArea ? hooks.innerBookArea->transform().position() : engine::Vector3();
    auto& drawing = Scenes::Templates::AddVirtualCamera(rig, "VcamDrawing", {page.x, page.y, -10}, 4.5f);
    drawing.SetPriority(25);
    drawing.gameObject().SetActive(false);
    auto& hands = engine::GameObject::Create("DeskHands");
    Scenes::L004::BuildDeskAndHands(hands.transform(), rig.camera, &drawing, hooks);
}
