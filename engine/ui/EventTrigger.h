#pragma once
// A component holding (event kind, callback) entries: every UI event of a kind that reaches its
// object runs the callbacks of that kind's entries, in entry order, with the event (a
// PointerEvent for pointer kinds, an AxisEventData for Move; cast as needed). Being a handler
// of every kind, it stops the events that reach it from going on to the objects above.
#include <functional>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, BeginDrag, EndDrag,
    Select, Deselect, Move, Submit, Cancel
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IDragHandler,
                     public IBeginDragHandler,
                     public IEndDragHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
public:
    ENGINE_TYPE_NAME(EventTrigger)

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<BaseEventData&> callback;
    };
    std::vector<Entry> triggers;

    // Appends an entry whose callback runs `fn` (run-time listener); with an owner (or a handler
    // bound to one), only while the owner lives.
    Entry& AddEntry(EventTriggerType type, LiveHandler<void(BaseEventData&)> fn);
    Entry& AddEntry(EventTriggerType type, Object& owner, std::function<void(BaseEventData&)> fn);

    void OnPointerEnter(PointerEvent& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEvent& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEvent& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEvent& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEvent& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnDrag(PointerEvent& e) override { Run(EventTriggerType::Drag, e); }
    void OnBeginDrag(PointerEvent& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnEndDrag(PointerEvent& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnSelect(BaseEventData& e) override { Run(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Run(EventTriggerType::Deselect, e); }
    void OnMove(AxisEventData& e) override { Run(EventTriggerType::Move, e); }
    void OnSubmit(BaseEventData& e) override { Run(EventTriggerType::Submit, e); }
    void OnCancel(BaseEventData& e) override { Run(EventTriggerType::Cancel, e); }

private:
    void Run(EventTriggerType type, BaseEventData& data);
};

}  // namespace engine
