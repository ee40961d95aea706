#pragma once
// TimerSystem: fires timers at times of the shared millisecond frame clock (TimeHelper::FrameTime,
// wall-clock time read once per frame; the engine's time scale does not apply). A due timer is
// dispatched through the event system's invoke handlers under (TimerActionParam, handler type).
//
// A tick does nothing until the cached nearest deadline has passed. Due timers fire in ascending
// deadline order, timers of one deadline in the order they were scheduled; a timer scheduled
// while a tick runs fires at a later tick. A repeating timer is re-armed from the tick's time
// before its handler runs. Ids collected by a tick whose handler threw are fired first at the
// next tick, so one failing handler loses no other timer.
#include <any>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <unordered_map>

#include "MorvLib/Core/Singleton/Singleton.h"
#include "MorvLib/Core/Types/ComplexDataType/MultiDictionary.h"
#include "engine/async/Task.h"

namespace MorvLib::Module::Timer {

enum class TimerOption : int32_t { None = 0, OnceTimer = 1, OnceWaitTimer = 2, RepeatedTimer = 3 };

// What a timer's handler receives.
struct TimerActionParam {
    std::any Argument;
};

class TimerAction {
public:
    int64_t Id = 0;
    TimerOption Option = TimerOption::None;
    std::any Argument;
    int64_t StartTime = 0;
    int64_t Duration = 0;
    int32_t HandlerType = 0;

    int64_t Deadline() const { return StartTime + Duration; }

    // An entry from the object pool (recycled or new) with the six fields set.
    static std::unique_ptr<TimerAction> Create(int64_t id, TimerOption option, int64_t startTime, int64_t duration,
                                               int32_t handlerType, std::any argument);
    // Clears the entry and gives it back to the object pool.
    static void Recycle(std::unique_ptr<TimerAction> action);
};

class TimerSystem : public Core::Singleton::Singleton<TimerSystem>,
                    public Core::Singleton::Interface::ISingletonUpdate {
public:
    MORV_SINGLETON_NAME(TimerSystem)

    TimerSystem() = default;

    // A once timer at the absolute frame-clock time; a time already past is logged as an error
    // and fires at the next tick.
    int64_t AddOnceTimer(int64_t tillTime, int32_t handlerType, std::any argument = {});
    // A timer every `interval` ms (100 or more), first firing one interval from now; 0 (and an
    // error line) for a shorter interval.
    int64_t AddRepeatedTimer(int64_t interval, int32_t handlerType, std::any argument = {});
    // A timer firing at every tick, from the next one on.
    int64_t AddFrameTimer(int32_t handlerType, std::any argument = {});
    // A task handed off (fire and forget) `duration` ms from now.
    int64_t AddOnceWaitTimer(int64_t duration, int32_t handlerType, engine::Task<> task);
    // Sets the caller's id to 0; true when a scheduled timer was removed.
    bool CancelTimer(int64_t& id);

    // The per-frame tick (the registry's update pass).
    void Update() override;

    size_t ScheduledCount() const { return actionsById.size(); }
    int64_t NearestDeadline() const { return nearestDeadline; }

private:
    int64_t AddRepeating(int64_t interval, int32_t handlerType, std::any argument);
    void Schedule(std::unique_ptr<TimerAction> action);
    void FireQueued(int64_t now);
    void Fire(std::unique_ptr<TimerAction> action, int64_t now);

    Core::Types::ComplexDataType::MultiDictionary<int64_t, int64_t> deadlineIds;
    std::deque<int64_t> dueDeadlines;
    std::deque<int64_t> dueIds;
    std::unordered_map<int64_t, std::unique_ptr<TimerAction>> actionsById;
    int64_t lastId = 0;
    int64_t nearestDeadline = std::numeric_limits<int64_t>::max();
};

}  // namespace MorvLib::Module::Timer
