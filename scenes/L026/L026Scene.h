#pragma once
// The layout of "L026" (world units), shared by the scene builder and the level's tests.
//
// The house is seen from the side at night, its floor's top at y 0 (Adam's feet stand on it, so
// the cut-away's world heights 12 to 2 run from above his head down to his knees). From left to
// right: Adam's start at the left wall with the phone on a side table, the hall box, the hall
// door, the parents' bedroom with its open door and their sight area in front of it, and the
// front door; the end walk goes out through the front door. The view is 32 x 18 around
// (0, 5.5), the frame 31 x 17.
#include "engine/math/Vector3.h"

namespace Scenes::L026 {

inline constexpr float kViewCentreY = 5.5f;
// The hall floor runs from -kHallHalfLength to kHallHalfLength, a wall past each end.
inline constexpr float kHallHalfLength = 15.5f;
// Adam's start, the end of his walk-in (where a catch puts him back) and of the end walk.
inline constexpr engine::Vector3 kAdamStart{-14.0f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kWalkInEnd{-11.0f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kEndWalkTarget{14.5f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kPhone{-12.5f, 1.6f, 0.0f};
// The hall box's resting place (its object's origin is its bottom middle).
inline constexpr engine::Vector3 kHallBox{-7.0f, 0.0f, 0.0f};
// The bedroom (its middle at the floor) and the parents' sight in front of its door.
inline constexpr float kBedroomX = 3.0f;
// The lit room's (and its closed door's) left and right edges.
inline constexpr float kBedroomLeftX = 0.5f;
inline constexpr float kBedroomRightX = 6.7f;
inline constexpr engine::Vector3 kParentsSight{3.0f, 0.0f, 0.0f};
inline constexpr float kSightHalfWidth = 1.6f;
// The doors (their hinges) and their triggers, just before each door.
inline constexpr engine::Vector3 kHallDoor{-3.5f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kHallDoorTrigger{-4.7f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kFrontDoor{12.5f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kFrontDoorTrigger{11.3f, 0.0f, 0.0f};
// Adam's figure scale; his trigger circle's middle above his feet.
inline constexpr float kAdamScale = 2.2f;
inline constexpr float kAdamTriggerY = 1.4f;
// The worn box on Adam: resting and hovering local heights of its object.
inline constexpr float kCoverIdleY = 1.7f;
inline constexpr float kCoverHoverY = 2.0f;
// The physics layer of the floors (Adam's feet and the platform mover's probe look for it).
inline constexpr int kFloorLayer = 11;
// Walking speed of the scripted walks.
inline constexpr float kWalkSpeed = 4.0f;

// The hall pot (its object's origin at the floor; the pot stands at local x 0 under it), where
// Adam climbs into it and where the climb starts: past the hall door, under the cube's shelf.
inline constexpr engine::Vector3 kHallPot{-1.7f, 0.0f, 0.0f};
// The question cube (its middle) and the shelf its shells roll on (the top's height; between
// two turning walls, above the top of Adam's jump, which reaches the cube); the spot right of the cube where Adam jumps into it.
inline constexpr engine::Vector3 kQuestionCube{-1.0f, 9.4f, 0.0f};
inline constexpr float kShelfTopY = 10.1f;
inline constexpr float kShelfFromX = -3.4f;
inline constexpr float kShelfToX = 1.4f;
inline constexpr engine::Vector3 kCubeSpot{-0.2f, 0.0f, 0.0f};
// The climb's course is the hall floor on both sides of the pot. Levered left, towards the hall
// door, the pot meets the eligibility zone first, then the zone where it breaks by itself; levered
// right, nothing stops it before the parents' sight (from kParentsSight.x - kSightHalfWidth).
inline constexpr float kEligibleZoneX = -2.5f;
inline constexpr float kAutoShatterZoneX = -2.8f;
// The course's three stretches under the climb's close views (their edges, left to right): the
// zones' side, the pot's start, the way to the parents' sight.
inline constexpr float kClimbStretchFromX[4] = {-5.0f, -2.4f, 0.0f, 2.6f};
// Where the climb's hammer head rests at the start, under the rig (at the hall pot).
inline constexpr engine::Vector3 kClimbHammerStart{2.0f, 0.3f, 0.0f};
// Dad at rest in the bedroom (his last way point), and where he crouches to mend the pot.
inline constexpr engine::Vector3 kDadRest{5.4f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kFixPotPos = kHallPot;
// The physics layers of the climb (the pot, the hammer and the shards) and of the shells' shelf.
inline constexpr int kClimbLayer = 22;
inline constexpr int kShelfLayer = 24;

}  // namespace Scenes::L026
