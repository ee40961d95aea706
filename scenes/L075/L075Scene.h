#pragma once
// The places and scene values of the photo shoot on the hike (world units; the page is 32 x 18
// about the origin). Tests and routes read them.
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Scenes::L075 {

// The framing box: where it starts, its size and the range it moves in.
inline constexpr engine::Vector3 kBoxStart{0.0f, 0.0f, 0.0f};
inline constexpr float kBoxWidth = 4.0f, kBoxHeight = 3.0f;
inline constexpr float kBoxMinX = -13.0f, kBoxMaxX = 13.0f, kBoxMinY = -5.5f, kBoxMaxY = 4.0f;
// The five sights, apart enough that the box leaves each before it meets the next on the way
// cabin, castle, portal, otter, lone tree (a contact that ends resets the photo's target).
inline constexpr engine::Vector3 kCabin{-12.0f, -0.5f, 0.0f};
inline constexpr engine::Vector3 kCastle{-4.0f, 3.2f, 0.0f};
inline constexpr engine::Vector3 kPortal{4.0f, 2.8f, 0.0f};
inline constexpr engine::Vector3 kOtter{13.0f, -3.0f, 0.0f};
// The lone tree stands on the horizon, its crown below the sticker bar over the view's top right.
inline constexpr engine::Vector3 kLoneTree{11.0f, 2.4f, 0.0f};
// The crime scene, in the woods at the lower left; the bear comes from the right.
inline constexpr engine::Vector3 kCrimeScene{-9.0f, -4.5f, 0.0f};
inline constexpr engine::Vector3 kBearHome{20.0f, -5.5f, 0.0f};
inline constexpr float kBearWalkX = -2.0f;
// The introduction's split page: the frame's clip value and Vickey's panel at the right.
inline constexpr float kIntroClipValue = 0.66f;
inline constexpr float kIntroPanelX = 11.0f;
// The bear sign the introduction opens on, below the landscape.
inline constexpr engine::Vector3 kBearSign{0.0f, -30.0f, 0.0f};
// The sign's shot (orthographic size 5) stands this far right of the sign, so the sign lies in the
// middle of the split's left panel.
inline constexpr float kBearSignShotOffsetX = 3.0f;

// The camera's gallery: on the camera's screen over the middle of the view, photos 4 a row in
// rows 4 apart that scroll a row at a time; the pictures the framing box takes are 128 x 96.
// The screen (21 x 14.8 in its own units) is drawn at kGalleryScale, a little low in the view, so
// that its top bar (the back button, the title and the counter) lies below the goal title and
// beside the sticker bar, not under them.
inline constexpr engine::Vector3 kGallery{0.0f, -0.4f, 0.0f};
inline constexpr float kGalleryScale = 0.8f;
inline constexpr int kPhotoLimit = 16;
inline constexpr int kPhotosPerRow = 4;
inline constexpr int kPhotoWidthPixels = 128, kPhotoHeightPixels = 96;
// The photos on the camera when the level starts, in gallery order: the five pieces of the
// figure with one photo between the arms and the legs (one photo taken puts the head in the
// second column with its arms beside it and its legs below), then the wedding photo.
inline constexpr const char* kInitialPhotos[] = {"PhotoRightArm", "PhotoHead", "PhotoLeftArm", "PhotoMountain",
                                                 "PhotoRightLeg", "PhotoLeftLeg", "PhotoWedding",  "PhotoPicnic"};
inline constexpr int kWeddingPhotoIndex = 6;

// Builds the camera's gallery, its cursor and its pop-ups, and the camera under the framing box
// that takes the pictures.
void BuildGallery(engine::Transform* framingBox);

}  // namespace Scenes::L075
