/*
 * Feeds a walking route from a pool. A per-frame subscription made in Start counts time while the
 * queue plays; when the interval is up, a passer comes from the idle list or a fresh clone, joins
 * the active list and walks. The arrival callback handed over at Init closes the circle by moving
 * it back to the idle list. Play, Stop and Pause act on the active list alone and never leave both
 * state flags set.
 */
#include "Codes/Levels/Common/Sequence/Sequences/PasserQueue.h"

#include <algorithm>

#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::Common::Sequence::Sequences {

using MorvLib::Core::Logger::D;

void PasserQueue::Start() {
    engine::UpdateAsObservable(gameObject()).Subscribe(*this, [this] { UpdateSpawn(); });
    // Read once: moving the route's object later does not shift where passers appear.
    if (auto* route = path.get()) spawnPosition = route->transform().position();
    if (autoPlay) Play();
}

void PasserQueue::Play() {
    if (isPlaying) return;
    isPlaying = true;
    // Pause is what sets this flag, so the active passers are held in mid-walk and need Resume.
    // Otherwise the active ones, if any, were left over by Stop and need a new Play.
    if (isPaused) {
        isPaused = false;
        for (auto& passer : activePassers)
            if (passer) passer->Resume();
    } else {
        for (auto& passer : activePassers)
            if (passer) passer->Play();
    }
}

void PasserQueue::Stop() {
    // A paused queue has isPlaying false, so both flags must be tested for Stop to reach it.
    if (!isPlaying && !isPaused) return;
    isPlaying = false;
    isPaused = false;
    for (auto& passer : activePassers)
        if (passer) passer->Stop();
}

void PasserQueue::Pause() {
    if (!isPlaying || isPaused) return;
    isPaused = true;
    isPlaying = false;
    for (auto& passer : activePassers)
        if (passer) passer->Pause();
}

void PasserQueue::UpdateSpawn() {
    if (!isPlaying) return;
    spawnTimer += engine::Time::deltaTime();
    // At most one passer per frame, and the overshoot is dropped: with a spawnRate of 10, a timer
    // that reaches 10.3 goes back to 0, not 0.3. A failed spawn resets it too, so its error is
    // logged once per interval, not every frame.
    if (spawnRate <= spawnTimer) {
        SpawnPasser();
        spawnTimer = 0.0f;
    }
}

PasserController* PasserQueue::NewPasser() {
    if (!passerPrefab) {
        D::Err("[", gameObject().name(), "] the passer queue has no passer template");
        return nullptr;
    }
    engine::TweenPath* route = path.get();
    if (!route) {
        D::Err("[", gameObject().name(), "] the passer queue has no path");
        return nullptr;
    }
    engine::GameObject& clone = engine::Instantiate(*passerPrefab, passerParent.get());
    auto* passer = clone.GetComponent<PasserController>();
    if (!passer) {
        D::Err("[", gameObject().name(), "] the passer template ", passerPrefab->name(), " has no PasserController");
        engine::Destroy(&clone);
        return nullptr;
    }
    // The callback holds a Ref and tests it, so a passer arriving after the queue is destroyed
    // does not call into it.
    engine::Ref<PasserQueue> self(this);
    passer->Init(*route, direction, moveSpeed, pathMode,
                 [self](PasserController& arrived) {
                     if (self) self->OnPasserArrived(arrived);
                 },
                 false);
    return passer;
}

void PasserQueue::SpawnPasser() {
    PasserController* passer = nullptr;
    while (!passer && !idlePassers.empty()) {  // a pooled passer destroyed by the level is dropped
        passer = idlePassers.front().get();
        idlePassers.erase(idlePassers.begin());
    }
    if (passer) {
        passer->gameObject().SetActive(true);
    } else {
        passer = NewPasser();
        if (!passer) return;
    }
    // Must come before Play, which walks from where the passer stands; a reused one still stands
    // where its last walk ended.
    passer->transform().SetPosition(spawnPosition);
    activePassers.emplace_back(passer);
    passer->Play();
}

void PasserQueue::OnPasserArrived(PasserController& passer) {
    passer.gameObject().SetActive(false);
    auto it = std::find_if(activePassers.begin(), activePassers.end(),
                           [&](const engine::Ref<PasserController>& p) { return p.get() == &passer; });
    if (it != activePassers.end()) activePassers.erase(it);
    idlePassers.emplace_back(&passer);
}

}  // namespace Codes::Levels::Common::Sequence::Sequences
