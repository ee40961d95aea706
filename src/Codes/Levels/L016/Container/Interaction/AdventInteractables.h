#pragma once
// What the hand touches in the wait for the holidays: the advent boxes, and the toys and bells
// that drop out of them.
//
// A box (AdventBoxInteractable) is made of a "Cover" child (whose first child's name carries the
// sign's digit: 1 Sock, 2 Ginger, 3 Tree, 4 Cane, 5 Leaves, anything else Lantern; the digits are
// tested in that order, so "12" is a Sock), a "Toy" child with a picture (cleared when the box is
// created, and lifted 0.01 in z) and a number label. Its creation takes the place of the shared
// interactable's: its interaction type stays Null and it has no interact event.
//
// Touched while closed it runs the shared interaction, calls the hand to its grab point and asks
// the calendar rules for its toy (the answers arrive before the ask returns); 0.5 s later it
// slides out (0.5 s, out-cubic, to its local x and y minus 0.54 at z 0; it counts as drawn out
// from the start of the slide, and a later touch does nothing); then its cover shrinks (0.2 s,
// in-cubic), the hand is let go and the toy tumbles (a further 180 to 270 degrees and (-1, -1)
// over 1 s); then the toy moves to its row's holder keeping its place, takes the holder's layer,
// sorts at minus its row, falls (gravity 10) and gets a shadow. So from the touch: drawn out at
// 0.5 s, the hand free at 1.0 s, the toy falling at 2.0 s.
//
// Each toy answer picks a random picture of the toy's kind, replaces the toy's polygon collider
// (one path per physics shape of the picture) and replaces the toy's interactable with one of
// its kind (a bell for a bell, a plain toy otherwise), so a box told twice (a wrong date and then
// the sign rule) ends with the last answer alone. A row without a holder keeps its toy in the
// box (the level's scene gives every row one), with an error line naming the box.
#include <memory>
#include <vector>

#include "Codes/Levels/L016/Container/WaitForHolidayContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L016::Container::ViewController {
class AdventCalendarManager;
}

namespace Codes::Levels::L016::Container::Interaction {

// A box coordinate: x the row (1 to 3), y the column (1 to 4).
struct BoxCoordinate {
    int x = 0;
    int y = 0;
    bool operator==(const BoxCoordinate&) const = default;
};

class AdventBoxInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                              public WaitForHolidayContainerUser {
public:
    ENGINE_TYPE_NAME(AdventBoxInteractable)

    // Scene data.
    engine::Ref<engine::Transform> grabPoint;
    // Set up by the calendar and its manager.
    BoxCoordinate coordinate;
    int boxIndex = 0;
    // Run time.
    bool isDrawnOut = false;
    engine::Ref<ViewController::AdventCalendarManager> calendarManager;
    engine::Ref<engine::WorldText> numberLabel;
    engine::Ref<engine::Transform> cover;
    engine::Ref<engine::Transform> toy;
    engine::Ref<engine::SpriteRenderer> toyRenderer;
    engine::Ref<engine::Rigidbody2D> toyBody;
    engine::Ref<engine::PolygonCollider2D> toyCollider;
    std::vector<engine::Ref<engine::Transform>> dropHolders;
    engine::Vector2 drawnOutPosition;
    ESignType signType = ESignType::Sock;
    const std::vector<std::shared_ptr<engine::Sprite>>* goodToySprites = nullptr;
    const std::vector<std::shared_ptr<engine::Sprite>>* normalToySprites = nullptr;
    const std::vector<std::shared_ptr<engine::Sprite>>* badToySprites = nullptr;
    std::shared_ptr<engine::Sprite> bellSprite;

    void Awake() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

    void SetIndex(int index, ViewController::AdventCalendarManager* manager);
    void SetToySprites(const std::vector<std::shared_ptr<engine::Sprite>>& good, const std::vector<std::shared_ptr<engine::Sprite>>& normal,
                       const std::vector<std::shared_ptr<engine::Sprite>>& bad, std::shared_ptr<engine::Sprite> bell);
    void SetToyRigidBody(std::shared_ptr<engine::PhysicsMaterial2D> material);
    void SetDropHolder(const std::vector<engine::Ref<engine::Transform>>& holders) { dropHolders = holders; }
    void SetCoordinate(BoxCoordinate c) { coordinate = c; }

    static ESignType ParseSignType(const std::string& name);
    // "01" to "09", then "10" and up.
    static std::string NumberText(int index);

    // The steps (public for tests).
    void OnSetBoxToy(const Event::NotifySetBoxToyArgs& args);
    void DrawOut();
    void OpenCover();
    void DropToy();
    void OnToyDropped();

private:
    void FindParts();
};

// A dropped toy: a touch makes it wobble (its tweens killed, scale 1, a punch of 0.2 over 0.3 s,
// then scale 1 again). It runs no shared interaction: no sound, no event, no freeze.
class ToyInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                        public WaitForHolidayContainerUser {
public:
    ENGINE_TYPE_NAME(ToyInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void ResetScale();
};

// A bell: when it starts it takes a note no bell of this play has (told to the model), is named
// "Bell: <note>" and takes the note's colour from the calendar manager above it (white when the
// manager has none for it). A touch wobbles it and rings its note.
//
// The draw is bounded: a random note is drawn up to kMaxDraws times until it is free, then the
// first free note is taken; with no note free (more bells than notes) the bell logs an error and
// keeps the last draw, so a start never hangs.
class BellInteractable : public ToyInteractable {
public:
    ENGINE_TYPE_NAME(BellInteractable)
    static constexpr int kMaxDraws = 64;

    ESolfegeType solfege = ESolfegeType::Do;
    int solfegeCount = 0;
    engine::Ref<ViewController::AdventCalendarManager> calendarManager;
    engine::Ref<engine::SpriteRenderer> bellRenderer;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    ESolfegeType PickFreeSolfege();
};

}  // namespace Codes::Levels::L016::Container::Interaction
