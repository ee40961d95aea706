#pragma once
// The pupil's desk of level L004, built under a parent that sits at the world origin (the desk
// hand's grabbing points are world positions used as its local ones): the desk top with the
// pupil's hand, the pencil, the eraser, the two drawing canvases (the inner book's with its
// connectivity anchors, the text book's), the desk border and the hand-area triggers; and the
// inside of the desk with the falling-block grid, its two waves, the desk hand and the phone.
//
// Layout (world units). Desk top: the hand starts at (0, -35) and stays in x -42..42, y -50..0
// (-50..-20 with the pencil); the pencil lies at (12, -32), the eraser at (-12, -32); the inner
// book's drawable area is x -12..12, y -22..-14 with its anchors at (-8, -18) and (8, -18)
// (the pencil tip is 5 above the hand); the Top trigger covers y -8..0, the Down trigger x
// -40..-32, y -50..-46; the border strips are x beyond +-40. Inside the desk: the grid (10 x 4
// cells of 2.05 x 1.8) has its bottom-left corner at (-10.25, -103.6); the desk hand starts at
// (0, -95) and stays in x -11..11, y -104..-92; the trigger back to the desk top lies above
// y -92.5. Wave 0: [0,3) [3,6) [7,10) on row 0 and a one-cell block at (4, 1) that fills the
// gap when moved to column 6; wave 1: a 2 x 2 block at (0, 0), [2,5) and [5,10) on row 0, [2,6)
// on row 1 and a four-wide block at (3, 2) that fills row 1 when moved to column 6.
#include <string>

#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Levels/L004/Desk/MovableObjectsManager.h"
#include "Codes/Levels/L004/Gameplay/ClassGameplay.h"
#include "Codes/Levels/L004/Desk/TetrisHandController.h"
#include "Codes/Levels/L004/Hands/InClassHandMainActorController.h"
#include "Codes/Levels/L004/Hands/PencilInteractable.h"
#include "Codes/Modules/ConnectivityCheck/DrawingConnectivityChecker.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace Scenes::L004 {

struct DeskLayout {
    static constexpr engine::Vector3 kHandStart{0, -35, 0};
    static constexpr engine::Vector3 kPencilOnDesk{12, -32, 0};
    static constexpr engine::Vector3 kEraserOnDesk{-12, -32, 0};
    static constexpr engine::Vector3 kPencilTipOffset{0, 5, 0};
    static constexpr engine::Vector3 kStartAnchor{-8, -18, 0};
    static constexpr engine::Vector3 kEndAnchor{8, -18, 0};
    static constexpr engine::Vector3 kGridPosition{0, -100, 0};
    static constexpr engine::Vector3 kDeskHandStart{0, -95, 0};
};

struct DeskParts {
    engine::GameObject* root = nullptr;  // "Desk"
    Codes::Levels::L004::Hands::InClassHandMainActorController* hand = nullptr;
    Codes::Modules::InputSystem::GameInput* handInput = nullptr;
    Codes::Levels::L004::Hands::PencilInteractable* pencil = nullptr;
    engine::GameObject* eraser = nullptr;  // tagged "L004Eraser", at its place on the desk
    engine::GameObject* handAreaTriggers = nullptr;
    engine::GameObject* innerBookDrawableArea = nullptr;  // tagged "L004DrawableArea"
    engine::GameObject* textBookDrawableArea = nullptr;   // tagged "L004DrawableArea", inactive
    Codes::Modules::ScratchPaint::ScratchManager* innerBookCanvas = nullptr;
    Codes::Modules::ScratchPaint::ScratchManager* textBookCanvas = nullptr;
    Codes::Modules::ConnectivityCheck::DrawingConnectivityChecker* checker = nullptr;
    engine::SpriteRenderer* drawingBackground = nullptr;
    Codes::Levels::L004::Gameplay::DeskBookView* bookView = nullptr;
    Codes::Levels::L004::Desk::MovableObjectsManager* grid = nullptr;
    Codes::Levels::L004::Desk::TetrisHandController* deskHand = nullptr;
    Codes::Modules::InputSystem::GameInput* deskHandInput = nullptr;
    Codes::Levels::L004::Desk::PhoneInteractable* phone = nullptr;
};

// A block of the desk grid under a book group, with its picture, ghost and authored grab tween.
struct DeskBlock {
    const char* name;
    Codes::Levels::L004::Desk::int2 at;
    int sizeX, sizeY;
};
Codes::Levels::L004::Desk::TetrisObjectInteractable& AddDeskBlock(const DeskBlock& shape, engine::Transform& group);

// Where the desk goes and which of the classroom's own objects it uses; what is left empty is
// built here. The desk top's objects live in the hand's space (the space of its screen ranges):
// its origin is a world point, its scale the world size of one of its units.
struct DeskHooks {
    engine::Vector3 handSpaceOrigin;
    float handSpaceScale = 1.0f;
    engine::Vector3 handStart = DeskLayout::kHandStart;     // hand space
    engine::Vector3 pencilAt = DeskLayout::kPencilOnDesk;   // hand space
    engine::Vector3 preInside{-36, -47, 0};                 // hand space
    engine::Vector3 inside{-36, -50, 0};                    // hand space
    engine::Vector3 raise{25, -26, 0};                      // hand space
    float handX = 42;                                       // the hand's x range, +-
    engine::Vector3 gridAt = DeskLayout::kGridPosition;     // world
    engine::GameObject* eraser = nullptr;                   // tagged "L004Eraser"; its EraserInteractable gets the hand's points
    engine::GameObject* handAreaTriggers = nullptr;
    engine::GameObject* innerBookArea = nullptr;            // a box trigger tagged "L004DrawableArea"
    engine::GameObject* textBookArea = nullptr;
    Codes::Levels::L004::Gameplay::DeskBookView* bookView = nullptr;
};

// Builds the desk under `parent`. `camera` is the camera the canvases turn world points with;
// `drawingCamera` the close-up the hand shows in the drawing view (may be null).
DeskParts BuildDeskAndHands(engine::Transform& parent, engine::Camera* camera, engine::VirtualCamera* drawingCamera,
                            const DeskHooks& hooks = {});

}  // namespace Scenes::L004
