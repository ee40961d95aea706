#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type, LiveHandler<void(BaseEventData&)> fn) {
    triggers.emplace_back();
    triggers.back().eventID = type;
    triggers.back().callback.AddListener(std::move(fn));
    return triggers.back();
}

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type, Object& owner,
                                            std::function<void(BaseEventData&)> fn) {
    triggers.emplace_back();
    triggers.back().eventID = type;
    triggers.back().callback.AddListener(owner, std::move(fn));
    return triggers.back();
}

void EventTrigger::Run(EventTriggerType type, BaseEventData& data) {
    // Entries added or removed by a callback take effect from the next event.
    for (size_t i = 0, n = triggers.size(); i < n && i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        // The entry itself forgets listeners whose owner is gone; the copy runs.
        triggers[i].callback.DropDeadListeners();
        UIEvent<BaseEventData&> callback = triggers[i].callback;
        callback.Invoke(data);
    }
}

}  // namespace engine
