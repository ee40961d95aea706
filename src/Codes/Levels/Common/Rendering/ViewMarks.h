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
//
// ViewLook: on an interactable that draws nothing of its own (a zone on the floor where the
// player works a thing drawn elsewhere: the curtains on the wall above it, the stool beside it),
// the objects whose pictures show that thing: the check reads there what the player sees of it
// where it is one of the things to choose from (its look, and a word on or beside it).
//
// ViewMoment: a part of the level that, shown, is a moment of its own that no state of the
// level's flow marks (a minigame's view, a panel the level plays in): the check looks at it,
// under its object's name, once it has settled in play. It keeps when it was shown.
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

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

class ViewLook : public engine::Component {
public:
    ENGINE_TYPE_NAME(ViewLook)

    std::vector<engine::Ref<engine::Transform>> pictures;
};

class ViewMoment : public engine::Component {
public:
    ENGINE_TYPE_NAME(ViewMoment)

    // The marks shown now, each with the time (unscaled) it was shown at.
    static std::vector<ViewMoment*>& Shown() {
        static std::vector<ViewMoment*> shown;
        return shown;
    }
    double shownAt() const { return shownAt_; }

    void OnEnable() override {
        shownAt_ = engine::Time::unscaledTimeAsDouble();
        auto& shown = Shown();
        if (std::find(shown.begin(), shown.end(), this) == shown.end()) shown.push_back(this);
    }
    void OnDisable() override { Forget(); }
    void OnDestroy() override { Forget(); }

private:
    void Forget() {
        auto& shown = Shown();
        shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
    }
    double shownAt_ = 0;
};
