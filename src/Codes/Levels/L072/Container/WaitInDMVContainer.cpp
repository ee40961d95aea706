/*
 * Judges whether the forms are answered correctly. On init the scene's fillable items are grouped
 * by pair index, and the check later reads each item's state at that moment, so an item created
 * after init counts only if it is passed to Add.
 */
#include "Codes/Levels/L072/Container/WaitInDMVContainer.h"

#include "Codes/Levels/L072/Container/ViewController/FormControllers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L072::Container::Model {

void AchievementModel::Add(engine::Object& object, IFormFill& fill) {
    const int key = fill.PairIndex();
    auto group = std::find_if(formFillsByPair.begin(), formFillsByPair.end(), [key](const Group& g) { return g.pairIndex == key; });
    if (group == formFillsByPair.end()) {
        formFillsByPair.push_back(Group{key, {}});
        // push_back may move the groups, so the iterator is taken afresh.
        group = formFillsByPair.end() - 1;
    }
    // The fill pointer cannot tell when its target is gone, so readers test the Ref beside it
    // first.
    group->items.push_back(Item{engine::Ref<engine::Object>(&object), &fill});
}

void AchievementModel::OnInit() {
    for (auto* item : engine::FindObjectsOfType<Interaction::FormInteractableItem>()) Add(*item, *item);
}

bool AchievementModel::IsFormCorrectlyFilled() const {
    for (const auto& group : formFillsByPair) {
        if (group.pairIndex != -1) {
            int filled = 0;
            for (const auto& item : group.items)
                if (item.object && item.fill->IsFilled()) ++filled;
            // A pair with both boxes filled counts 2 and fails, as does a blank pair at 0.
            if (filled != 1) return false;
        } else {
            // Only the first unpaired item found is judged.
            const Item* first = nullptr;
            for (const auto& item : group.items) {
                if (item.object) {
                    first = &item;
                    break;
                }
            }
            if (first && !first->fill->IsFilled()) return false;
        }
    }
    return true;
}

}  // namespace Codes::Levels::L072::Container::Model
