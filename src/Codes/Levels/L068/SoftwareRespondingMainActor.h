#pragma once
// The mouse pointer over the frozen application, the level's main actor. Every press plays the
// click sound and a short press of the pointer (to 0.85 in 0.1 s, back to 1 in 0.1 s after a
// 0.1 s delay). A click on an item of the alert or the report makes that window the active one
// and nothing more. Any other click (on the application or on nothing) makes no window active
// and, while the application is frozen, counts towards a burst: a burst goes on while no pause
// between two counted clicks is longer than 0.3 s; its fifth click opens the alert when it was
// never shown, and a fifteenth the report while it is not open (each opening starts the count
// again). After the recovery clicks count nothing: the pop-ups are gone, and an alert opened
// then would force "Fail" with nothing on the screen.
//
// While the interaction is held over a pop-up's title bar and the application is frozen, the
// pop-up follows the pointer; press and release over a title bar set and clear its dragging flag
// (a release elsewhere leaves it set, which is harmless: the drag also needs the held press and
// the hover). The pointer shows the hourglass while the application is frozen, the arrow else.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L068/Container/WaitForPhotoShopContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L068 {

class SoftwareRespondingMainActor : public Common::Characters::Base::AbstractMouseMainActorController,
                                    public Container::WaitForPhotoShopContainerUser {
public:
    ENGINE_TYPE_NAME(SoftwareRespondingMainActor)
    // Scene data.
    engine::Ref<engine::SpriteRenderer> arrow;
    engine::Ref<engine::SpriteRenderer> hourGlass;
    int alertWindowShowClickCount = 5;
    int bugReportWindowShowClickCount = 15;
    float multiClickTimeLimit = 0.3f;
    float clickScale = 0.85f;
    float clickDuration = 0.1f;
    // Run time.
    int rapidClickCount = 0;
    float timeSinceLastClick = 0.0f;

    void PerformInteraction(bool pressed) override;
    void OnPhotoShopFrozen(bool isFrozen);
    void DragHoveredWindow();
    void TickRapidClickTimer();
    // The counted-click rules of a press on a window of the given key (Other: the application or nothing).
    void CountClick(EPage clicked);

protected:
    void InitActor() override;
};

// Plays the click sound from an animation event of the level ("MouseClick").
class L068AnimationSounds : public engine::Component {
public:
    ENGINE_TYPE_NAME(L068AnimationSounds)
    void MouseClick();
};

}  // namespace Codes::Levels::L068
