#pragma once
// The pointer over the phone's mail app, the level's main actor, which also ends the level.
//
// Three cursor pictures, one shown at a time: the arrow (defaultCursor), the hand over anything
// clickable (handCursor) and the busy cursor (busyCursor). Every frame, in this order, TickCursor:
//   1. drags the bar held since a press on it: the phishing page's slider bar while that page is
//      in front, else the mailbox's scrollbar thumb while the mailbox is in front;
//   2. unless busy, shows the hand when the first collider under the pointer (the nearest in
//      world z, the pointer's own colliders left out) carries an interactable, else the arrow;
//   3. once armed, clicks when the first collider under the pointer carries a mail row: a press
//      of the interact input (PerformInteraction(true)), then "End" to the current flow;
//   4. once, in the first frame in which the admission notice has been received, the mailbox is
//      in front and the admission row lies inside the visible part of the list: sends
//      FinalEmailIsVisibleCommand, switches the player's input off (to the level's end) and, on
//      the next timer tick, glides onto the row in 1 s (linear), then arms itself.
//
// A press squashes the pointer (clickScale over clickDownDuration, back to 1 over clickUpDuration
// with out-back, even while busy); unless busy it clicks what the pointer is on and takes the bar
// under the pointer into a drag (the slider bar on the phishing page, the scrollbar thumb on the
// mailbox; no other page has one); a release ends the drag,
// but not while busy: a drag started before the busy time goes on, and the first release after it
// ends the drag. Each puzzle-virus start shows the busy cursor for busyHoldDuration (a start while
// busy starts another timer; the first timer to run out ends the busy time).
//
// The admission row is kept as a liveness reference: a row that was deleted reads as none. The
// mailbox refuses to delete the admission notice (its delete button does nothing), so the level
// always has its way to "End".
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L031/Container/WaitForAdmissionNoticeContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Codes::Levels::L031 {

namespace Container::ViewController::WaitMailApp {
class WaitMailItem;
class WaitMailBoxScrollbar;
class PhishingWebSliderBar;
}  // namespace Container::ViewController::WaitMailApp

class WaitForAdmissionNoticeMainActorController : public Common::Characters::Base::AbstractMouseMainActorController,
                                                  public Container::WaitForAdmissionNoticeContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForAdmissionNoticeMainActorController)
    static constexpr float kGlideDuration = 1.0f;

    // Scene data.
    engine::Ref<engine::Transform> defaultCursor;
    engine::Ref<engine::Transform> handCursor;
    engine::Ref<engine::Transform> busyCursor;
    float busyHoldDuration = 5.0f;
    float clickScale = 0.95f;
    float clickDownDuration = 0.1f;
    float clickUpDuration = 0.2f;

    // Run time.
    bool isBusy = false;
    bool finalEmailReported = false;
    bool isAutoClickArmed = false;
    engine::Ref<Container::ViewController::WaitMailApp::PhishingWebSliderBar> draggedSliderBar;
    engine::Ref<Container::ViewController::WaitMailApp::WaitMailBoxScrollbar> draggedScrollbar;
    engine::Ref<Container::ViewController::WaitMailApp::WaitMailItem> admissionMailItem;


    void PerformInteraction(bool isPressed) override;
    void TickCursor();
    bool IsAdmissionMailInView();
    // The first collider under the pointer: the nearest in world z, the pointer's own left out.
    engine::Collider2D* FirstColliderUnderPointer() const;

    void ShowDefaultCursor();
    void ShowHandCursor();
    void ShowBusyCursor();

protected:
    void InitActor() override;

private:
    void DragActiveBar();
    void UpdateHoverCursor();
    void TryAutoClickAdmissionMail();
    void CheckFinalEmailVisible();
    void StartAutoMoveToAdmissionMail();
    void MoveCursorToAdmissionMail();
    void OnPageCloseFlowTransform(const Container::Event::NotifyPageCloseFlowTransformArgs& args);
    void OnSpawnPuzzleVirus();
};

}  // namespace Codes::Levels::L031
