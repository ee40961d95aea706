#include "MorvLib/Module/Timer/TimerSystem.h"

#include <stdexcept>

#include "MorvLib/Core/EventSystem/EventSystem.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Core/Pool/SimpleObjectPool.h"
#include "MorvLib/Module/Time/TimeHelper.h"
#include "engine/core/Format.h"

namespace MorvLib::Module::Timer {

using Core::Logger::D;
using Core::Pool::SimpleObjectPool;
using Time::TimeHelper;

std::unique_ptr<TimerAction> TimerAction::Create(int64_t id, TimerOption option, int64_t startTime, int64_t duration,
                                                 int32_t handlerType, std::any argument) {
    std::unique_ptr<TimerAction> action = SimpleObjectPool::Instance()->Fetch<TimerAction>();
    action->Id = id;
    action->Option = option;
    action->StartTime = startTime;
    action->Duration = duration;
    action->HandlerType = handlerType;
    action->Argument = std::move(argument);
    return action;
}

void TimerAction::Recycle(std::unique_ptr<TimerAction> action) {
    if (!action) return;
    action->Argument.reset();
    action->Id = 0;
    action->StartTime = 0;
    action->Duration = 0;
    action->HandlerType = 0;
    action->Option = TimerOption::None;
    SimpleObjectPool::Instance()->Recycle(std::move(action));
}

int64_t TimerSystem::AddOnceTimer(int64_t tillTime, int32_t handlerType, std::any argument) {
    const int64_t now = TimeHelper::FrameTime();
    if (now > tillTime) D::Err(engine::Format("new once time too small: {0}", tillTime));
    ++lastId;
    Schedule(TimerAction::Create(lastId, TimerOption::OnceTimer, now, tillTime - now, handlerType, std::move(argument)));
    return lastId;
}

int64_t TimerSystem::AddRepeatedTimer(int64_t interval, int32_t handlerType, std::any argument) {
    if (interval < 100) {
        D::Err(engine::Format("time too small: {0}", interval));
        return 0;
    }
    return AddRepeating(interval, handlerType, std::move(argument));
}

int64_t TimerSystem::AddFrameTimer(int32_t handlerType, std::any argument) {
    return AddRepeating(0, handlerType, std::move(argument));
}

int64_t TimerSystem::AddOnceWaitTimer(int64_t duration, int32_t handlerType, engine::Task<> task) {
    const int64_t now = TimeHelper::FrameTime();
    ++lastId;
    Schedule(TimerAction::Create(lastId, TimerOption::OnceWaitTimer, now, duration, handlerType, std::any(std::move(task))));
    return lastId;
}

int64_t TimerSystem::AddRepeating(int64_t interval, int32_t handlerType, std::any argument) {
    const int64_t now = TimeHelper::FrameTime();
    ++lastId;
    Schedule(TimerAction::Create(lastId, TimerOption::RepeatedTimer, now, interval, handlerType, std::move(argument)));
    return lastId;
}

bool TimerSystem::CancelTimer(int64_t& id) {
    const int64_t copy = id;
    id = 0;
    if (copy == 0) return false;
    auto it = actionsById.find(copy);
    if (it == actionsById.end()) return false;
    std::unique_ptr<TimerAction> action = std::move(it->second);
    actionsById.erase(it);
    TimerAction::Recycle(std::move(action));
    return true;
}

void TimerSystem::Schedule(std::unique_ptr<TimerAction> action) {
    const int64_t deadline = action->Deadline();
    const int64_t id = action->Id;
    if (actionsById.count(id)) throw std::logic_error("timer id scheduled twice");
    deadlineIds.Add(deadline, id);
    actionsById.emplace(id, std::move(action));
    if (deadline < nearestDeadline) nearestDeadline = deadline;
}

void TimerSystem::Update() {
    // Ids a failing handler left behind go first, whatever else is due now.
    if (!dueIds.empty()) FireQueued(TimeHelper::FrameTime());
    if (deadlineIds.empty()) return;
    const int64_t now = TimeHelper::FrameTime();
    if (now < nearestDeadline) return;
    for (const auto& [deadline, ids] : deadlineIds) {
        if (deadline > now) {
            nearestDeadline = deadline;
            break;
        }
        dueDeadlines.push_back(deadline);
    }
    while (!dueDeadlines.empty()) {
        const int64_t deadline = dueDeadlines.front();
        dueDeadlines.pop_front();
        auto it = deadlineIds.find(deadline);
        if (it == deadlineIds.end()) continue;
        for (int64_t id : it->second) dueIds.push_back(id);
        deadlineIds.erase(it);
    }
    FireQueued(now);
}

void TimerSystem::FireQueued(int64_t now) {
    while (!dueIds.empty()) {
        const int64_t id = dueIds.front();
        dueIds.pop_front();
        auto it = actionsById.find(id);
        if (it == actionsById.end()) continue;  // cancelled
        std::unique_ptr<TimerAction> action = std::move(it->second);
        actionsById.erase(it);
        Fire(std::move(action), now);
    }
}

void TimerSystem::Fire(std::unique_ptr<TimerAction> action, int64_t now) {
    auto& events = *Core::EventSystem::EventSystem::Instance();
    switch (action->Option) {
        case TimerOption::None:
            // Left out of the pool, as the kind says; freed here.
            return;
        case TimerOption::OnceTimer: {
            const int32_t handlerType = action->HandlerType;
            TimerActionParam param{action->Argument};
            // Recycled also when the handler throws: the entry has left the table already.
            struct RecycleOnExit {
                std::unique_ptr<TimerAction>& entry;
                ~RecycleOnExit() { TimerAction::Recycle(std::move(entry)); }
            } guard{action};
            events.Execute<TimerActionParam>(handlerType, std::move(param));
            return;
        }
        case TimerOption::OnceWaitTimer: {
            if (auto* task = std::any_cast<engine::Task<>>(&action->Argument)) task->Forget();
            TimerAction::Recycle(std::move(action));
            return;
        }
        case TimerOption::RepeatedTimer: {
            action->StartTime = now;
            const int32_t handlerType = action->HandlerType;
            TimerActionParam param{action->Argument};
            Schedule(std::move(action));
            events.Execute<TimerActionParam>(handlerType, std::move(param));
            return;
        }
    }
    throw std::out_of_range("TimerOption");
}

}  // namespace MorvLib::Module::Timer
