#pragma once
// What a level tells the view check (moments --view-check, Codes::Debugger::LevelViewCheck)
// about what it shows; neither changes how anything draws or plays.
//
// ViewPanel: a panel or window that shows a view (a car's window, a browser's strip of cards, a
// phone's screen, the picture a render camera films). Its rectangle is `size` (local units of
// its object, its scale included) centred on the object; `content` lists the objects shown in
// it: what is drawn inside its rectangle, or the world its `camera` films into the picture the
// rectangle is (the camera's whole target stretched over it). What it shows draws no pixel
// outside the rectangle. With a camera, what that camera films of the level's targets is placed
// on the screen through the picture.
//
// ViewTarget: something the player must see or aim at that is no interactable and no main
// actor (a cloud the player turns the eyes to, a friend the player looks for): the check keeps
// it, as it keeps the interactables, clear of the sticker bar and the goal title.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class ViewPanel : public engine::Component {
public:
    ENGINE_TYPE_NAME(ViewPanel)

    engine::Vector2 size{0, 0};
    std::vector<engine::Ref<engine::Transform>> content;
    engine::Ref<engine::Camera> camera;  // the render camera whose picture the panel shows (or none)
};

class ViewTarget : public engine::Component {
public:
    ENGINE_TYPE_NAME(ViewTarget)
};
