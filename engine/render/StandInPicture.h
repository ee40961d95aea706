#pragma once
// Stand-in pictures as data: a picture that has no art yet is named, and drawn as the
// renderer's honest stand-in of that name (DrawContext::DrawPlaceholder's rounded shape in the
// name's colour, outlined), so objects that show pictures by texture still tell apart.
//
// Resource format (registered for engine::Texture by RegisterStandInPictureLoader):
//   {"standIn": "sticker_L001_A0", "width": 128, "height": 128, "outline": false}
// "standIn" is required and not empty; "width" and "height" (1 to 1024, default 128); "outline"
// (default false) draws only the shape's rim, an eighth of its size wide, in the name's colour
// (the same colour as the filled picture of that name), clear inside: the place of a picture
// still to come.
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

// A w x h picture of the stand-in named `name` (no mipmaps, clamped, bilinear); with `outline`
// only its rim.
std::shared_ptr<Texture2D> StandInPicture(std::string_view name, int width, int height, bool outline = false);

// Lets Resources read stand-in pictures as textures. Safe to call more than once.
void RegisterStandInPictureLoader();

}  // namespace engine
