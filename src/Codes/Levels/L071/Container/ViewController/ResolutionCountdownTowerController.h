#pragma once
// The countdown tower: the level's seconds left, from initialTime (145) at "Entry" down to 0,
// shown rounded up ("145" in the first frame, "1" through the last second, "0" at zero or less).
// At zero it sends "End" to the game manager's current flow, once, and stands at "0"; the level
// ends by the tower alone, whatever the minigames are doing.
//
// It joins the flow's state callbacks when it starts and counts from its "Entry" callback. The
// scene makes it before every other component that joins the flow, so it is wired first, before
// the graph's first update enters "Entry". Should it still be wired after "Entry" was entered
// (which would leave the level without an end), it starts counting on its first update once the
// flow is past "Entry"'s start, so the level always ends.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L071/Container/NewYearResolutionContainer.h"
#include "engine/core/Ref.h"
#include "engine/text/TextElement.h"

namespace Codes::Levels::L071::Container::ViewController {

class ResolutionCountdownTowerController : public NewYearResolutionViewController, public FlowMachine::IOnEntryEnter {
public:
    ENGINE_TYPE_NAME(ResolutionCountdownTowerController)

    // Scene data.
    engine::Ref<engine::TextElement> towerText;
    float initialTime = 145.0f;
    // Run time.
    float currentTime = 0.0f;

    void Start() override;
    void Update() override;
    void OnEntryEnter() override;
    void TickCountdown(float deltaTime);

    bool IsCounting() const { return counting_; }
    bool HasSentEnd() const { return endSent_; }
    // What the tower shows for a number of seconds left.
    static std::string DisplayFor(float secondsLeft);

private:
    void Show(const std::string& text);
    bool counting_ = false;
    bool endSent_ = false;
    bool countedThisFrame_ = false;
    std::string shown_;
};

}  // namespace Codes::Levels::L071::Container::ViewController
