/*
 * Pins down the delivery rules of reactive properties, subjects, operators and disposables. A
 * property replays its current value to a new subscriber and then reports changes, while a subject
 * only passes on what is sent after subscribing. Operators wrap either one, and each subscription
 * yields a disposable that can be ended by hand, by a group, or by the destruction of an object or
 * component. Most tests record deliveries in a list and compare the whole list, so order and
 * missing calls count as much as values. Only the tests that tie a disposable to an object need a
 * `HeadlessEngine`.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- reactive property

TEST(ReactivePropertyTest, NewSubscriberGetsTheCurrentValueThenOnlyChanges) {
    ReactiveProperty<int> p(3);
    std::vector<int> seen;
    Disposable d = p.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, std::vector<int>{3});
    // Set against a current value of 3: the first 3 is no change, 4 is reported once out of three,
    // then 5, then 3 once out of two.
    for (int v : {3, 4, 4, 4, 5, 3, 3}) p.SetValue(v);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 3}));
    // Notifies even though the value is already 3, which brings the list to five entries.
    p.SetValueAndForceNotify(3);
    EXPECT_EQ(seen.back(), 3);
    EXPECT_EQ(seen.size(), 5u);
    d.Dispose();
    p.SetValue(9);
    EXPECT_EQ(seen.size(), 5u);
}

TEST(ReactivePropertyTest, FloatsCompareExactlyAndStructsByValue) {
    ReactiveProperty<float> f(0.5f);
    int calls = 0;
    (void)f.Subscribe([&] { ++calls; });
    f.SetValue(0.5f);
    // There is no tolerance: a difference of 0.00001 is a change. The two calls are the replay on
    // subscribing and this one.
    f.SetValue(0.50001f);
    EXPECT_EQ(calls, 2);

    struct Mail {
        int id;
        std::string title;
        // Memberwise equality is what makes two separately built mails with the same id and title
        // count as the same value.
        bool operator==(const Mail&) const = default;
    };
    ReactiveProperty<Mail> mail(Mail{1, "a"});
    int mails = 0;
    (void)mail.Subscribe([&](const Mail&) { ++mails; });
    mail.SetValue(Mail{2, "b"});
    mail.SetValue(Mail{2, "b"});  // the same mail twice in a row notifies once
    EXPECT_EQ(mails, 2);
}

TEST(ReactivePropertyTest, SubscribersRunInSubscriptionOrderInsideTheSet) {
    ReactiveProperty<int> p(0);
    std::vector<std::string> trace;
    (void)p.Subscribe([&](int v) { trace.push_back("A" + std::to_string(v)); });
    (void)p.Subscribe([&](int v) { trace.push_back("B" + std::to_string(v)); });
    (void)p.Subscribe([&](int v) { trace.push_back("C" + std::to_string(v)); });
    // Drops the values replayed on subscribing (A0, B0, C0), so that only the deliveries of the
    // set remain.
    trace.clear();
    p.SetValue(1);
    // This marker comes last only if every handler ran before `SetValue` returned.
    trace.push_back("returned");
    EXPECT_EQ(trace, (std::vector<std::string>{"A1", "B1", "C1", "returned"}));
}

TEST(ReactivePropertyTest, NestedSetReachesEveryoneAndNoSubscriberIsLeftWithAStaleValue) {
    ReactiveProperty<int> p(0);
    ReactiveProperty<int> other(0);
    std::vector<std::string> trace;
    (void)p.Subscribe([&](int v) {
        trace.push_back("A" + std::to_string(v));
        if (v == 1) {
            p.SetValue(2);  // a handler sets the same property again
            // Without this return the outer call would go on with v = 1 and set `other` to 10,
            // overwriting the 20 that the nested call has just stored.
            return;
        }
        other.SetValue(v * 10);  // and another one
    });
    (void)p.Subscribe([&](int v) { trace.push_back("B" + std::to_string(v)); });
    (void)other.Subscribe([&](int v) { trace.push_back("O" + std::to_string(v)); });
    trace.clear();
    p.SetValue(1);
    // A hears 1 and sets 2; the nested delivery runs A2, which sets `other` to 20 (O20), then B2.
    // The outer delivery then stops, so B1 never appears.
    EXPECT_EQ(trace, (std::vector<std::string>{"A1", "A2", "O20", "B2"}));
    EXPECT_EQ(p.Value(), 2);
    EXPECT_EQ(other.Value(), 20);
}

// The rule for a subscriber that sets the property inside its notification: the nested value
// is delivered at once to every subscriber in order (depth first), and the outer delivery stops
// there, so every subscriber sees the values in the order they were set and all end on the last
// one. A subscriber set before the nesting one has seen the outer value; one after it never does.
struct NestedCase {
    const char* name;
    // Index in subscription order: 0 is A, 1 is B, 2 is C.
    int setter;                    // the subscriber that sets the property again
    std::vector<int> sets;         // what it sets when it hears the first value (1), in turn
    std::vector<std::string> trace;
    int last;
};
// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const NestedCase& c, std::ostream* os) { *os << c.name; }
class NestedSet : public ::testing::TestWithParam<NestedCase> {};

TEST_P(NestedSet, EverySubscriberEndsOnTheLastValue) {
    const NestedCase& c = GetParam();
    ReactiveProperty<int> p(0);
    std::vector<std::string> trace;
    // -1 is not used by any case, so a subscriber that heard nothing would fail the final
    // comparison.
    std::vector<int> lastSeen(3, -1);
    for (int i = 0; i < 3; ++i) {
        (void)p.Subscribe([&, i](int v) {
            trace.push_back(std::string(1, static_cast<char>('A' + i)) + std::to_string(v));
            lastSeen[i] = v;
            // Reacting only to 1 ends the recursion: the nested values 2, 3 and 0 trigger no
            // further sets, and setting 1 again is no change.
            if (i == c.setter && v == 1) {
                for (int next : c.sets) p.SetValue(next);
            }
        });
    }
    trace.clear();
    p.SetValue(1);
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(p.Value(), c.last);
    EXPECT_EQ(lastSeen, std::vector<int>(3, c.last));
}

// In SetsTheSameValue the nested set changes nothing, so the outer delivery carries on to C1. In
// SetsTwice each nested set is delivered in full before the next: B hears 1, then all three hear
// 2, then all three hear 3, and C never hears 1. SetsBackToTheOld shows that returning to the
// value from before the outer set is still a change, because the property already holds 1 by then.
INSTANTIATE_TEST_SUITE_P(
    Cases, NestedSet,
    ::testing::Values(NestedCase{"FirstSets", 0, {2}, {"A1", "A2", "B2", "C2"}, 2},
                      NestedCase{"MiddleSets", 1, {2}, {"A1", "B1", "A2", "B2", "C2"}, 2},
                      NestedCase{"LastSets", 2, {2}, {"A1", "B1", "C1", "A2", "B2", "C2"}, 2},
                      NestedCase{"SetsTheSameValue", 1, {1}, {"A1", "B1", "C1"}, 1},
                      NestedCase{"SetsTwice", 1, {2, 3}, {"A1", "B1", "A2", "B2", "C2", "A3", "B3", "C3"}, 3},
                      NestedCase{"SetsBackToTheOld", 0, {0}, {"A1", "A0", "B0", "C0"}, 0}),
    [](const ::testing::TestParamInfo<NestedCase>& info) { return std::string(info.param.name); });

TEST(ReactivePropertyTest, SkipOneSkipsTheCurrentValue) {
    ReactiveProperty<int> p(7);
    std::vector<int> seen;
    (void)p.Skip(1).Subscribe([&](int v) { seen.push_back(v); });
    // The replayed 7 is the one value that `Skip(1)` uses up, which leaves a stream of changes
    // only.
    EXPECT_TRUE(seen.empty());
    p.SetValue(8);
    EXPECT_EQ(seen, std::vector<int>{8});
}

TEST(ReactivePropertyTest, DisposeEndsEverySubscription) {
    ReactiveProperty<bool> p(false);
    int values = 0, ends = 0;
    (void)p.Subscribe([&](bool) { ++values; }, [&] { ++ends; });
    p.Dispose();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(p.HasObservers());
    // After `Dispose` the property still stores values but tells nobody: `values` stays at the
    // single replay while `Value()` becomes true.
    p.SetValue(true);
    EXPECT_EQ(values, 1);
    EXPECT_TRUE(p.Value());
    (void)p.Subscribe([&](bool) { ++values; }, [&] { ++ends; });
    EXPECT_EQ(values, 1);
    // Subscribing to a disposed property delivers no current value, only an immediate end.
    EXPECT_EQ(ends, 2);
}

TEST(ReactivePropertyTest, FirstCompletesWhileSubscribingAndLeavesNoSubscription) {
    ReactiveProperty<int> p(4);
    std::vector<int> seen;
    bool ended = false;
    (void)p.First().Subscribe([&](int v) { seen.push_back(v); }, [&] { ended = true; });
    EXPECT_EQ(seen, std::vector<int>{4});
    EXPECT_TRUE(ended);
    // The replayed 4 completes the stream while `Subscribe` is still running, and the registration
    // on the property must be gone all the same.
    EXPECT_FALSE(p.HasObservers());
}

// ---------------------------------------------------------------- subjects and operators

TEST(SubjectTest, RemovingAHandlerRemovesOnlyTheSubscriptionThatRegisteredIt) {
    Subject<int> s;
    std::vector<int> seen;
    std::function<void(int)> handler = [&](int v) { seen.push_back(v); };
    Disposable first = s.Subscribe(handler);
    // Subscriptions are told apart by their disposable, not by the function: 1 arrives twice, and
    // after `first` is disposed 2 arrives once.
    Disposable second = s.Subscribe(handler);  // the same function twice
    s.OnNext(1);
    first.Dispose();
    first.Dispose();  // idempotent
    s.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2}));
    EXPECT_TRUE(first.IsDisposed());
    EXPECT_FALSE(second.IsDisposed());
}

TEST(SubjectTest, SubscribingAndDisposingDuringADeliveryIsSafe) {
    Subject<int> s;
    std::vector<std::string> trace;
    // Both are declared ahead of A's handler because it captures them by reference; `b` is
    // assigned after A subscribes but before the first `OnNext`.
    Disposable b;
    Disposable late;
    (void)s.Subscribe([&](int v) {
        trace.push_back("A" + std::to_string(v));
        if (v == 1) {
            b.Dispose();  // B is after A: it hears nothing more
            // A subscriber added during a delivery misses the value in flight, so L starts with 2.
            late = s.Subscribe([&](int w) { trace.push_back("L" + std::to_string(w)); });
        }
    });
    b = s.Subscribe([&](int v) { trace.push_back("B" + std::to_string(v)); });
    s.OnNext(1);
    s.OnNext(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"A1", "A2", "L2"}));
    s.OnCompleted();
    // Values sent after completion are ignored, and completion has already released the remaining
    // subscribers.
    s.OnNext(3);
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_FALSE(s.HasObservers());
}

TEST(SubjectTest, AHandlerDisposingItselfDuringDelivery) {
    Subject<int> s;
    int calls = 0;
    Disposable self;
    // A subject replays nothing on subscribing, so `self` is assigned before the handler can run
    // and dispose it.
    self = s.Subscribe([&](int) {
        ++calls;
        self.Dispose();
    });
    s.OnNext(1);
    s.OnNext(2);
    EXPECT_EQ(calls, 1);
}

struct OperatorCase {
    const char* name;
    // Builds the operator chain under test on a fresh subject.
    std::function<Observable<int>(const Subject<int>&)> apply;
    std::vector<int> expected;
    // True when the operator ends the stream by itself; the test never completes the source.
    bool completes;
};

class RxOperators : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(RxOperators, FilterAndShapeTheStream) {
    const OperatorCase& c = GetParam();
    Subject<int> s;
    std::vector<int> seen;
    bool completed = false;
    (void)c.apply(s).Subscribe([&](int v) { seen.push_back(v); }, [&] { completed = true; });
    // Repeats in a row and a late return to 1 separate the operators: `DistinctUntilChanged` drops
    // only neighbouring repeats, so its result still ends with a second 1.
    for (int v : {1, 1, 2, 3, 3, 4, 1}) s.OnNext(v);
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(completed, c.completes);
    if (c.completes) {
        EXPECT_FALSE(s.HasObservers()) << "a finished stream lets go of its source";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operators, RxOperators,
    ::testing::Values(
        OperatorCase{"Where", [](const Subject<int>& s) { return s.Where([](int v) { return v % 2 == 1; }); },
                     {1, 1, 3, 3, 1}, false},
        OperatorCase{"Select", [](const Subject<int>& s) { return s.Select([](int v) { return v * 10; }); },
                     {10, 10, 20, 30, 30, 40, 10}, false},
        OperatorCase{"Skip", [](const Subject<int>& s) { return s.Skip(3); }, {3, 3, 4, 1}, false},
        OperatorCase{"Take", [](const Subject<int>& s) { return s.Take(3); }, {1, 1, 2}, true},
        OperatorCase{"TakeZero", [](const Subject<int>& s) { return s.Take(0); }, {}, true},
        OperatorCase{"First", [](const Subject<int>& s) { return s.First(); }, {1}, true},
        OperatorCase{"DistinctUntilChanged", [](const Subject<int>& s) { return s.DistinctUntilChanged(); },
                     {1, 2, 3, 4, 1}, false},
        OperatorCase{"Chain",
                     [](const Subject<int>& s) {
                         // Traced: distinct gives 1, 2, 3, 4, 1; the filter leaves 2, 3, 4; adding
                         // 100 gives 102, 103, 104; `Take(2)` ends the stream after 103.
                         return s.DistinctUntilChanged().Where([](int v) { return v > 1; }).Select([](int v) {
                             return v + 100;
                         }).Take(2);
                     },
                     {102, 103}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RxOperatorsSelect, ChangesTheValueType) {
    Subject<int> s;
    std::vector<std::string> seen;
    (void)s.Select([](int v) { return std::string(v, '*'); }).Subscribe([&](const std::string& t) {
        seen.push_back(t);
    });
    s.OnNext(2);
    s.OnNext(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"**", "***"}));
}

TEST(RxOperatorsEach, SubscriptionHasItsOwnOperatorState) {
    Subject<int> s;
    // Both subscriptions come from this one observable, yet each counts its own skip. The first
    // skips 1 and hears 2 and 3; the second joins later, skips 2 and hears only 3. With a shared
    // count the second would hear 2 as well.
    Observable<int> skipped = s.Skip(1);
    std::vector<int> a, b;
    (void)skipped.Subscribe([&](int v) { a.push_back(v); });
    s.OnNext(1);
    (void)skipped.Subscribe([&](int v) { b.push_back(v); });
    s.OnNext(2);
    s.OnNext(3);
    EXPECT_EQ(a, (std::vector<int>{2, 3}));
    EXPECT_EQ(b, (std::vector<int>{3}));
}

// ---------------------------------------------------------------- disposables

TEST(DisposableTest, AddToEndsOnDestroyNotOnDeactivate) {
    HeadlessEngine e;
    GameObject& go = GameObject::Create("Owner");
    Subject<int> s;
    int calls = 0;
    s.Subscribe([&](int) { ++calls; }).AddTo(go);
    go.SetActive(false);
    e.step(1);
    s.OnNext(1);
    EXPECT_EQ(calls, 1) << "an inactive object keeps its subscriptions";
    go.SetActive(true);
    // Only marks the object: a value sent before the next step still arrives, and the one after it
    // does not.
    Destroy(go);
    s.OnNext(2);
    EXPECT_EQ(calls, 2) << "destruction takes effect at the end of the frame";
    e.step(1);
    s.OnNext(3);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(s.HasObservers());
}

class Holder : public Component {
public:
    ENGINE_TYPE_NAME(Holder)
};

TEST(DisposableTest, AddToAComponentEndsWhenTheComponentIsDestroyedAlone) {
    HeadlessEngine e;
    GameObject& go = GameObject::Create("Owner");
    Holder& h = go.AddComponent<Holder>();
    Subject<int> s;
    int calls = 0;
    Disposable d = s.Subscribe([&](int) { ++calls; });
    d.AddTo(h);
    // Only the component goes, not its object, and that is enough to end the subscription. `d`
    // stays usable after `AddTo` and reports the disposal.
    Destroy(h);
    e.step(1);
    s.OnNext(1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(d.IsDisposed());
}

TEST(DisposableTest, DisposingEarlyLeavesTheObjectAlone) {
    HeadlessEngine e;
    GameObject& go = GameObject::Create("Owner");
    int disposed = 0;
    Disposable d = Disposable::Create([&] { ++disposed; });
    d.AddTo(go);
    d.Dispose();
    Destroy(go);
    e.step(1);
    // The count stays at one: the object's later destruction does not run the callback of a
    // disposable that has already ended.
    EXPECT_EQ(disposed, 1);
}

TEST(DisposableTest, CompositeDisposesItsMembersAndLaterOnesAtOnce) {
    CompositeDisposable group;
    int disposed = 0;
    auto counted = [&] { return Disposable::Create([&] { ++disposed; }); };
    Disposable a = counted();
    a.AddTo(group);
    group.Add(counted());
    EXPECT_EQ(group.Count(), 2u);
    // Removing a member also disposes it, so the count is 1 here. Disposing the group then ends
    // the one member left, which makes 2.
    EXPECT_TRUE(group.Remove(a));
    EXPECT_EQ(disposed, 1);
    group.Dispose();
    EXPECT_EQ(disposed, 2);
    // A disposed group keeps nothing: the new member is disposed on being added, which makes 3.
    group.Add(counted());
    EXPECT_EQ(disposed, 3);
    EXPECT_TRUE(group.IsDisposed());
}

}  // namespace
