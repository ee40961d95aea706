// Widget listeners bound to a component: once the component is destroyed (alone, its object
// staying, or with its object) the widget's event never calls the listener again and drops it.
// The listeners write into the component, so a call after its destruction is a use after free
// that AddressSanitizer reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiTestFixture.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

struct Hearer : Component {
    int heard = 0;
};

enum class Widget { Button, Toggle, Slider, ScrollRect, EventTrigger };

struct ListenerCase {
    const char* name;
    Widget widget;
    bool persistent;   // a scene-bound listener (else a run-time one)
    bool onWidget;     // the component sits on the widget's own object (destroyed alone)
    bool wholeObject;  // the component's object is destroyed with it
};

// How a case fires its widget's event and counts the event's listeners.
struct Rig {
    std::function<void()> fire;
    std::function<int()> listeners;
};

class ListenerOwnerGone : public ui_test::UiTest, public ::testing::WithParamInterface<ListenerCase> {
protected:
    int calls = 0, control = 0;
    GameObject* owner = nullptr;   // the component's object when it is not the widget's
    Hearer* hearer = nullptr;      // the component the listener under test acts for

    Hearer* HearerOn(GameObject& widget) {
        hearer = &(owner ? *owner : widget).AddComponent<Hearer>();
        return hearer;
    }

    // The listener under test, bound to `target`, and an unbound one that counts every call.
    template <class Event>
    void Listen(Event& event, Hearer* target) {
        auto hit = [target, this](auto&&...) {
            ++target->heard;
            ++calls;
        };
        if (GetParam().persistent) event.AddPersistentListener(*target, hit);
        else event.AddListener(Event::Handler::Bind(target, hit));
        event.AddListener([this](auto&&...) { ++control; });
    }
    template <class Event>
    static int Count(const Event& event) {
        return event.persistentListenerCount() + event.runtimeListenerCount();
    }

    Rig Make() {
        switch (GetParam().widget) {
            case Widget::Button: {
                auto& button = MakeWidget<Button>("Button", {100, 50});
                Listen(button.onClick, HearerOn(button.gameObject()));
                return {[this] { Click(400, 300); }, [&button] { return Count(button.onClick); }};
            }
            case Widget::Toggle: {
                auto& toggle = MakeWidget<Toggle>("Toggle", {40, 40});
                Listen(toggle.onValueChanged, HearerOn(toggle.gameObject()));
                return {[&toggle] { toggle.SetIsOn(!toggle.isOn()); }, [&toggle] { return Count(toggle.onValueChanged); }};
            }
            case Widget::Slider: {
                auto& slider = MakeWidget<Slider>("Slider", {200, 20});
                Listen(slider.onValueChanged, HearerOn(slider.gameObject()));
                return {[&slider] { slider.SetValue(slider.value() > 0.5f ? 0.25f : 0.75f); },
                        [&slider] { return Count(slider.onValueChanged); }};
            }
            case Widget::ScrollRect: {
                auto& view = MakeUi("View", nullptr, {200, 200});
                auto& scroll = view.AddComponent<ScrollRect>();
                auto& content = MakeUi("Content", &view.transform(), {200, 1000});
                auto& rt = static_cast<RectTransform&>(content.transform());
                rt.SetPivot({0.5f, 1.0f});
                rt.SetAnchorMin({0.5f, 1.0f});
                rt.SetAnchorMax({0.5f, 1.0f});
                scroll.content = &rt;
                scroll.horizontal = false;
                e.step();  // its first position is told before the listeners come
                Listen(scroll.onValueChanged, HearerOn(view));
                // Moved in code: the scroll view tells the new position in its late update.
                return {[this, &scroll, &rt] {
                            scroll.SetContentAnchoredPosition({0, rt.anchoredPosition().y > 400 ? 100.0f : 700.0f});
                            e.step();
                        },
                        [&scroll] { return Count(scroll.onValueChanged); }};
            }
            case Widget::EventTrigger: {
                auto& area = MakeUi("Area", nullptr, {400, 400});
                auto& trigger = area.AddComponent<EventTrigger>();
                Hearer* target = HearerOn(area);
                auto hit = [target, this](BaseEventData&) {
                    ++target->heard;
                    ++calls;
                };
                auto counted = [this](BaseEventData&) { ++control; };
                // The entry is made with the listener under test, or with the counting one.
                if (GetParam().persistent) {
                    trigger.AddEntry(EventTriggerType::Submit, counted).callback.AddPersistentListener(*target, hit);
                } else {
                    trigger.AddEntry(EventTriggerType::Submit, LiveHandler<void(BaseEventData&)>::Bind(target, hit))
                        .callback.AddListener(counted);
                }
                return {[&area] {
                            BaseEventData submit;
                            PointerEvents::Execute(area, submit, UIEventKind::Submit);
                        },
                        [&trigger] { return Count(trigger.triggers.at(0).callback); }};
            }
        }
        return {};
    }
};

TEST_P(ListenerOwnerGone, IsNeverCalledAgainAndIsDropped) {
    const ListenerCase& c = GetParam();
    if (!c.onWidget) owner = &GameObject::Create("Owner");
    Rig rig = Make();
    ASSERT_NE(hearer, nullptr);
    GameObject& ownerObject = hearer->gameObject();

    rig.fire();
    ASSERT_EQ(calls, 1) << "the bound listener runs while its component lives";
    ASSERT_EQ(control, 1);
    const int before = rig.listeners();

    Ref<GameObject> object(&ownerObject);
    if (c.wholeObject) Destroy(ownerObject);
    else Destroy(*hearer);
    e.step();
    EXPECT_EQ(static_cast<bool>(object), !c.wholeObject);

    rig.fire();
    rig.fire();
    EXPECT_EQ(calls, 1) << "never called once its component is gone";
    EXPECT_EQ(control, 3) << "the other listener still runs";
    EXPECT_EQ(rig.listeners(), before - 1) << "the event dropped it";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListenerOwnerGone,
    ::testing::Values(ListenerCase{"ButtonRunTimeComponentAlone", Widget::Button, false, false, false},
                      ListenerCase{"ButtonRunTimeObject", Widget::Button, false, false, true},
                      ListenerCase{"ButtonSceneBoundComponentAlone", Widget::Button, true, false, false},
                      ListenerCase{"ButtonSceneBoundObject", Widget::Button, true, false, true},
                      ListenerCase{"ButtonComponentOnTheButton", Widget::Button, false, true, false},
                      ListenerCase{"ToggleRunTimeComponentAlone", Widget::Toggle, false, false, false},
                      ListenerCase{"ToggleSceneBoundObject", Widget::Toggle, true, false, true},
                      ListenerCase{"ToggleComponentOnTheToggle", Widget::Toggle, true, true, false},
                      ListenerCase{"SliderRunTimeObject", Widget::Slider, false, false, true},
                      ListenerCase{"SliderSceneBoundComponentAlone", Widget::Slider, true, false, false},
                      ListenerCase{"SliderComponentOnTheSlider", Widget::Slider, false, true, false},
                      ListenerCase{"ScrollRunTimeComponentAlone", Widget::ScrollRect, false, false, false},
                      ListenerCase{"ScrollSceneBoundObject", Widget::ScrollRect, true, false, true},
                      ListenerCase{"ScrollComponentOnTheView", Widget::ScrollRect, false, true, false},
                      ListenerCase{"TriggerRunTimeComponentAlone", Widget::EventTrigger, false, false, false},
                      ListenerCase{"TriggerRunTimeObject", Widget::EventTrigger, false, false, true},
                      ListenerCase{"TriggerSceneBoundComponentAlone", Widget::EventTrigger, true, false, false},
                      ListenerCase{"TriggerComponentOnTheArea", Widget::EventTrigger, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
