#pragma once
// The classroom's desks. Every desk (InClassInteractableItem) knows its place in the grid (row
// and column from 1, four to a row; Adam's is row 2, column 2), names the aisle waypoint the
// teacher walks to ("WP_<row>-L" for columns 1 and 2, "WP_<row>-R" for 3 and 4), takes its paper
// from her (then the paper shows on the desk) and, when Adam touches it, shows its close-up
// (InClassSPCDesk, with the paper only once the desk has it) in place of the one shown before,
// and seats him (his own desk) or bends him over it (another's).
//
// The shown close-up is remembered across plays of the level; it is held by a liveness-checked
// reference, so a close-up whose scene is gone counts as none and is not touched.
#include <string>
#include <utility>

#include "Codes/Levels/L015/Container/FinalEndsContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L015::Container::Interaction {

// A desk's close-up: its object is shown while the close-up is, its child "Paper" only while the
// desk has its paper.
class InClassSPCDesk : public engine::Component {
public:
    ENGINE_TYPE_NAME(InClassSPCDesk)

    engine::Ref<engine::Transform> examPaper;
    std::pair<int, int> deskPosition{0, 0};

    // Stores the place and finds the child "Paper".
    void Initialize(int row, int col);
    void ShowDesk(bool showPaper);
    void HideAll();
};

class InClassInteractableItem : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                public FinalEndsContainerUser {
public:
    ENGINE_TYPE_NAME(InClassInteractableItem)

    // Scene data.
    engine::Ref<engine::GameObject> paperOnTable;
    // Set by Initialize.
    std::pair<int, int> deskPosition{0, 0};
    engine::Ref<InClassSPCDesk> closeUpDesk;
    bool IsHavingPaper = false;

    // The close-up shown now (at most one for the whole class).
    static engine::Ref<InClassSPCDesk>& ShownCloseUp();

    bool IsAdamDesk() const { return deskPosition.first == 2 && deskPosition.second == 2; }
    bool IsInEvenCol() const { return deskPosition.second % 2 == 0; }

    // Takes the close-up on `closeUp` and the place, and initialises the close-up with it.
    void Initialize(int row, int col, engine::Transform* closeUp);
    // "WP_<row>-" + "L" when the column is below 3, else "R".
    std::string GetPathPoint() const;
    // The teacher hands the paper over: it shows on the desk.
    void GetPaperFromTeacher();

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L015::Container::Interaction
