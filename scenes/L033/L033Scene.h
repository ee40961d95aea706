#pragma once
// The layout of "L033" (world units; the main virtual camera at the origin, half-height 9, the
// frame 31 x 17) and the parts its builder is made of.
//
// Adam's view from his seat: the seat back in front of him fills the middle, with the screen in
// its upper half, the Home and call buttons under the screen and the tray table with the cup at
// the bottom; the cabin wall and its window on the left, the aisle on the right, down which the
// flight attendant comes. The close-up cup waits below the view (it rises into the bottom of the
// view while Adam drinks); the landing hangs before the camera, parked off the right edge, and
// slides in on "End".
//
// The seat-back screen's pages sit under "PlaneScreen", parked far off to the right (each 20
// units further); an open page snaps to the screen's "PageTarget". The Game page is built by
// BuildGamePage (scenes/L033/L033GamePage.cpp): the battleship's part of the builder goes there.
#include <string>

#include "Codes/Levels/L033/PlaneScreen/PlaneScreenApp.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimationClip.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Scenes::L033 {

// The screen (its glass), the page parking and the buttons below it.
inline constexpr engine::Vector3 kScreen{-1.0f, 1.0f, 0};
inline constexpr engine::Vector2 kScreenSize{10.0f, 6.0f};
inline constexpr float kPageParkX = 60.0f;
inline constexpr float kPageParkStep = 20.0f;
inline constexpr engine::Vector3 kHomeButton{-2.4f, -3.1f, 0};
inline constexpr engine::Vector3 kCallButton{0.4f, -3.1f, 0};
inline constexpr engine::Vector2 kBelowButtonSize{1.6f, 1.1f};
// The home page's three buttons (page-local), 0 the movies, 1 the game, 2 the map.
inline constexpr float kHomeButtonX = 3.2f;
inline constexpr engine::Vector2 kHomeButtonSize{2.4f, 2.6f};

// The tray, the cup, the bucket (it stands where the cup stood and reaches up over the screen's
// lower left corner) and the touch area the bucket leaves of the screen.
inline constexpr engine::Vector3 kTray{0, -6.4f, 0};
inline constexpr engine::Vector3 kCup{-5.0f, -5.6f, 0};
inline constexpr engine::Vector3 kBucket{-5.0f, -2.8f, 0};
inline constexpr engine::Vector2 kBucketSize{3.6f, 6.6f};
inline constexpr engine::Vector3 kScreenUnblocked{0.6f, 1.0f, 0};
inline constexpr engine::Vector2 kScreenUnblockedSize{6.8f, 6.0f};
// The close-up cup: below the view, it rises 5 into it.
inline constexpr engine::Vector3 kCloseUpCup{3.0f, -12.5f, 0};

// The hand: where it starts and the rectangle it stays in.
inline constexpr engine::Vector3 kHandStart{5.0f, -4.0f, 0};
inline constexpr float kHandMinX = -9.0f, kHandMaxX = 9.0f, kHandMinY = -7.5f, kHandMaxY = 6.0f;

// The aisle and the attendant: far down the aisle, walked up beside the seat.
inline constexpr engine::Vector3 kAttendant{12.5f, 0, 0};
inline constexpr engine::Vector3 kFarAttendantAway{0, 0.8f, 0};
inline constexpr engine::Vector3 kFarAttendantNear{0, -5.5f, 0};
inline constexpr engine::Vector3 kCloseAttendant{-1.5f, -8.5f, 0};
// Leaving the walk-up state ends the walk: R, 1.5 s after the call (after the cup's 1 s fall).
inline constexpr float kWalkUpTime = 1.5f;

// The cameras.
inline constexpr engine::Vector3 kZoomCam{-1.0f, 1.6f, -10};
inline constexpr float kZoomSize = 6.2f;
inline constexpr engine::Vector3 kAttendantCam{9.0f, 0.5f, -10};
inline constexpr float kAttendantCamSize = 8.0f;
// Where the peek at the neighbour's screen looks (the game page's cheat zoom).
inline constexpr engine::Vector3 kCheatZoomCam{-24.0f, 2.0f, -10};
inline constexpr float kCheatZoomSize = 5.0f;

// The flight: 140 s across the map; the landing: "Exit" 12 s after "End".
inline constexpr float kFlightTime = 140.0f;
inline constexpr float kEndingParkX = 34.0f;

// ---- the builder's parts

engine::GameObject& Place(const std::string& name, engine::Transform* parent, const engine::Vector3& at);
engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const engine::Vector3& at, const engine::Vector2& size,
                             int order, const engine::Color& color = {1, 1, 1, 1});

// An animator on `go` with the given controller.
engine::Animator& AddAnimator(engine::GameObject& go, std::shared_ptr<engine::AnimatorController> controller);
// A clip whose keys hold each listed child (path) shown (1) or hidden (0) for `length`.
std::shared_ptr<engine::AnimationClip> ShowClip(const std::string& name, float length, bool loop,
                                                std::initializer_list<std::pair<const char*, float>> actives);

// The object of a page of the screen: under `screen`, parked at its slot, with its snap effect
// onto `target` and its background (the screen's size). Add the page component after this (a
// page finds its effect when it is created).
engine::GameObject& PageObject(const std::string& name, engine::Transform& screen, engine::Transform& target, int slot,
                               const engine::Color& background);
// A button of a page: a box collider of `size`, its push look and its index.
Codes::Levels::L033::PlaneScreen::PlaneScreenAppClickableItem& PageButton(const std::string& name, engine::Transform& page,
                                                                          const engine::Vector3& at, const engine::Vector2& size,
                                                                          int index, const engine::Color& color);

// The pages. The Game page is the battleship's: BuildGamePage is its part of the builder.
struct ScreenParts {
    engine::Transform* screen = nullptr;       // "PlaneScreen", at kScreen
    engine::Transform* pageTarget = nullptr;   // "PageTarget", where an open page shows
    engine::Transform* cheatZoomView = nullptr;  // what the cheat zoom camera looks at
};
Codes::Levels::L033::PlaneScreen::PlaneScreenAppPage& BuildHomePage(const ScreenParts& parts);
Codes::Levels::L033::PlaneScreen::PlaneScreenAppPage& BuildMoviePage(const ScreenParts& parts);
Codes::Levels::L033::PlaneScreen::PlaneScreenAppPage& BuildMapPage(const ScreenParts& parts);
Codes::Levels::L033::PlaneScreen::PlaneScreenAppPage& BuildGamePage(const ScreenParts& parts);

}  // namespace Scenes::L033
