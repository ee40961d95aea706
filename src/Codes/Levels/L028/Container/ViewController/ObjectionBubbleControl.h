#pragma once
// A small pop-up that opens and closes by scaling its own object (it shows whatever the object
// carries). No code of the level calls it: the scene's events do. Every call first stops the
// transform's running tweens, so a later call replaces an earlier one. It starts closed.
//   Show: scale 1 in 0.2 s (out-back); Hide: scale 0 in 0.2 s (in-cubic); Reset: scale 0 at once;
//   ShowAndHide(showTime, delay): open after delay, close after delay + 0.2 + showTime.
#include "engine/scene/Component.h"

namespace Codes::Levels::L028::Container::ViewController {

class ObjectionBubbleControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(ObjectionBubbleControl)

    void Start() override { Reset(); }
    void Show();
    void Hide();
    void ShowAndHide(float showTime, float delay);
    void Reset();
};

}  // namespace Codes::Levels::L028::Container::ViewController
