#pragma once
// The view controllers of the wait for the holidays: the day cycle in the window, the tear-off
// calendar, the advent-calendar rules, the toys' shadows and the bells' melody check.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L016/Container/WaitForHolidayContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L016::Container::Interaction {
class AdventBoxInteractable;
}
namespace Codes::Levels::L016::Gameplay {
class BoxListInitializer;
}

namespace Codes::Levels::L016::Container::ViewController {

// The sky, the sun, the moon and the view of the home run one day after another from the moment
// the flow enters "Introduction". A day of length L (the model's dayLength, read anew each day)
// has three colour phases, dusk L/5, night 2L/5 and day 2L/5, each starting its tints when it
// starts: dusk tints the other sprites; night tints them, shows the moon at once and fades the
// sun (and every renderer of the sun's object) over the dusk length; day tints them, shows the
// sun at once and fades the moon out over the second half of the day phase. The home view goes
// dusk, night, then white. The sun-and-moon pivot turns 180 degrees (in-out sine) over L/2, the
// date goes up by one ("One day has passed, the current date is: December <n>"), and it turns
// another 180 degrees; then the next day starts, or, at the close of December 25, the current
// flow is sent to "End". Colour tweens use the tween library's default ease.
class SunMoonController : public WaitForHolidayViewController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(SunMoonController)

    // Scene data.
    engine::Ref<engine::Transform> sunAndMoonPivot;
    engine::Ref<engine::Transform> otherSpritesHolder;
    engine::Ref<engine::SpriteRenderer> sky;
    engine::Ref<engine::SpriteRenderer> homeView;
    engine::Ref<engine::SpriteRenderer> sunRenderer;
    engine::Ref<engine::SpriteRenderer> moonRenderer;
    engine::Color dayColor, duskColor, nightColor;
    engine::Color otherSpritesDayColor, otherSpritesDuskColor, otherSpritesNightColor;
    // Run time.
    std::vector<engine::Ref<engine::SpriteRenderer>> sunRenderers;
    std::vector<engine::Ref<engine::SpriteRenderer>> otherSpriteRenderers;
    engine::Sequence skySequence, homeViewSequence, sunMoonSequence;
    float duskDuration = 0, nightDuration = 0, dayDuration = 0;

    void Start() override;
    void OnIntroductionEnter() override { StartDayCycle(); }

    void StartDayCycle();
    void PassOneDay();
    void FinishDay();

private:
    void TintOtherSprites(const engine::Color& colour, float duration);
    void OnDuskStart();
    void OnNightStart();
    void OnDayStart();

    std::string dayLine_ = std::string(64, ' ');  // the room of the line told as a day passes
};

// The two digit renderers of a calendar page.
struct DateNumberRendererPair {
    engine::Ref<engine::SpriteRenderer> tenPlaceRenderer;
    engine::Ref<engine::SpriteRenderer> onePlaceRenderer;
};

// The tear-off calendar: the front page shows the date ("31" for the day before December 1);
// each new date shows the torn page with yesterday's date falling away (to its rest position
// plus (-4.5, -10) over 1 s, in-cubic, then hidden and put back) while the front page already
// shows the new one. The change to 1 also slides the calendar to interactionX over 2 s (in-out
// cubic). Every ShowDate starts a flight of the torn page, so a date change starts two (both to
// the same place, ending together) and the start one (with the page hidden).
class DateCalendarController : public WaitForHolidayViewController {
public:
    ENGINE_TYPE_NAME(DateCalendarController)

    // Scene data.
    engine::Ref<engine::Transform> tearedPage;
    engine::Ref<engine::Transform> frontPage;
    DateNumberRendererPair tearedPageDate;
    DateNumberRendererPair frontPageDate;
    std::vector<std::shared_ptr<engine::Sprite>> numberSprites;
    float interactionX = 0.0f;
    // Run time.
    engine::Vector3 tearedPageRestPosition;

    void Start() override;
    void OnDateChanged(int date);
    void ShowDate(DateNumberRendererPair& pair, int day);
    // The two digits a day shows (0 shows as 31): {tens, ones}.
    static std::pair<int, int> Digits(int day);

private:
    void ResetTearedPage();
};

// One note's bell colour.
struct SolfegeColorPair {
    ESolfegeType solfegeType = ESolfegeType::Do;
    engine::Color bellColor = engine::Color::white();
};

// The owner of the 24 boxes and the two rules that choose their toys.
//
// At start it numbers the boxes 1 to 24 (the left calendar's row by row, then the right one's)
// and hands each its toy sprites, the toy's physics material and the row holders. When a box is
// drawn out (OnBoxMoveOut) it logs "Box moved out! Location: <n>, sign type: <sign>" and asks
// the date rule, then the sign rule:
//  - date order: box N on December N gives a normal toy ("You've made today's date order!"),
//    box 24 on December 24 a good one ("Achieved date order!"); the first box on a wrong day
//    gives a bad toy ("Wrong order! You missed the date order achievement") and ends the rule;
//  - sign order: a sign's run grows while its boxes are drawn one after another; its fourth box
//    gives a bell ("4 same sign streak! Get a bell") unless the sign is marked; when every sign
//    has its four the last box logs "Achieved sign order!" and gives a bell. Leaving a run of 2
//    or 3 for a new sign gives a bad toy and marks the new sign ("Broke streak! You missed the
//    sign order achievement"); coming back to a sign left earlier marks it and gives a bad toy
//    after a run of 3 or more ("Broke a 2-streak, spawn bad toy"), a normal one otherwise
//    ("Broke a 1-streak, spawn bad toy"). These two quirks (the new sign is marked; the wording
//    says 2 for runs of 3 or more) are kept as the game has always played.
// While the date rule set the toy of the box being drawn, the sign rule still counts and logs
// but its toy is suppressed.
class AdventCalendarManager : public WaitForHolidayViewController {
public:
    ENGINE_TYPE_NAME(AdventCalendarManager)

    // Scene data.
    engine::Ref<Gameplay::BoxListInitializer> leftCalendar;
    engine::Ref<Gameplay::BoxListInitializer> rightCalendar;
    std::shared_ptr<engine::PhysicsMaterial2D> toyPhysicsMaterial;
    std::vector<engine::Ref<engine::Transform>> droppedObjectsHolder;
    std::vector<std::shared_ptr<engine::Sprite>> goodToys, normalToys, badToys;
    std::shared_ptr<engine::Sprite> bell;
    std::vector<SolfegeColorPair> solfegeColorPairs;
    // Run time.
    std::vector<engine::Ref<Interaction::AdventBoxInteractable>> boxes;
    std::map<ESignType, int> signCounts;
    std::map<ESignType, bool> isSignBroken;
    ESignType lastSign = ESignType::Sock;
    bool isSignOrderAchieved = false;
    bool isDateOrderBroken = false;
    bool isDateOrderAchieved = false;
    bool isToySetByDate = false;

    void Start() override;
    void OnBoxMoveOut(int boxIndex, ESignType sign);
    engine::Color GetSolfegeColor(ESolfegeType note) const;

    void CheckDateOrder(int boxIndex);
    void CheckSignOrder(int boxIndex, ESignType sign);
    bool AllSignsComplete() const;

private:
    void SendToy(EToyType toy, int boxIndex, bool suppressed);
};

// A row layer's shadow height.
struct LayerYPair {
    engine::Ref<engine::GameObject> layerReference;
    float yPosition = 0.0f;
};

// A faint black shadow under every dropped toy: a copy of the shadow template (its picture,
// sorting and scale) made at the world origin under this controller, shown, starting clear and
// fading to alpha 0.2 over 1 s. Every frame each shadow takes the local y of its toy's row
// layer (0 for a layer with no entry), then its toy's world x.
class ToyShadowController : public WaitForHolidayViewController {
public:
    ENGINE_TYPE_NAME(ToyShadowController)

    // Scene data.
    engine::Ref<engine::GameObject> shadowTemplate;
    std::vector<LayerYPair> layerYPairs;
    // Run time.
    std::vector<engine::Ref<engine::Transform>> shadows;
    std::vector<engine::Ref<engine::Transform>> shadowedToys;

    void Start() override;
    void Update() override { UpdateShadows(); }
    void OnCreateToyShadow(const Event::NotifyCreateToyShadowArgs& args);
    void UpdateShadows();
    float GetLayerY(int layer) const;
};

// Follows the rung bells against the tune musicNumbers (one digit a note, 1 = Do to 6 = Ra):
// every note logs "<note> is Played"; the expected note moves the position on, and the last one
// logs "Played twinkle star!" once; a wrong note starts again (at 1 when it is the tune's first
// note). After the tune was played notes are only logged.
class SolfegeSoundController : public WaitForHolidayViewController {
public:
    ENGINE_TYPE_NAME(SolfegeSoundController)

    // Scene data.
    std::string musicNumbers;
    int musicSolfegeIndex = 0;
    // Run time.
    std::vector<ESolfegeType> melody;
    bool isMelodyPlayed = false;

    void Start() override;
    void ParseMelody();
    void OnSolfegePlayed(ESolfegeType note);
};

}  // namespace Codes::Levels::L016::Container::ViewController
