#pragma once
// Stand-in pictures as data: a picture that has no art yet is named, and drawn as the
// renderer's honest stand-in of that name (DrawContext::DrawPlaceholder's rounded shape in the
// name's colour, outlined), so objects that show pictures by texture still tell apart.
//
// Resource format (registered for engine::Texture by RegisterStandInPictureLoader):
//   {"standIn": "sticker_L001_A0", "width": 128, "height": 128}
// "standIn" is required and not empty; "width" and "height" (1 to 1024, default 128).
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

// A w x h picture of the stand-in named `name` (no mipmaps, clamped, bilinear).
std::shared_ptr<Texture2D> StandInPicture(std::string_view name, int width, int height);

// Lets Resources read stand-in pictures as textures. Safe to call more than once.
void RegisterStandInPictureLoader();

}  // namespace engine
