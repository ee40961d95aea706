/*
 * Hands out and takes back subscription records through one pool built on first use, with a
 * fallback store for when the pool yields none.
 */
#include "Dunmore/Codes/Util/MessageManager/MessageListener.h"

#include <deque>
#include <memory>

namespace Dunmore::Codes::Util::MessageManager {

Dunmore::Core::Collection::ObjectPool<MessageListener>& MessageListener::Pool() {
    static Dunmore::Core::Collection::ObjectPool<MessageListener> pool(kPoolSize, kPoolGrowSize);
    return pool;
}

MessageListener* MessageListener::Allocate() {
    MessageListener* record = Pool().Allocate();
    if (!record) {
        static std::deque<std::unique_ptr<MessageListener>> extra;
        extra.push_back(std::make_unique<MessageListener>());
        record = extra.back().get();
    }
    record->outOfPool_ = true;
    return record;
}

void MessageListener::Release(MessageListener* record) {
    if (!record) return;
    record->Clear();
    // A second release in a row stops here, so the pool is not handed the same record twice.
    if (!record->outOfPool_) return;
    record->outOfPool_ = false;
    Pool().Release(record);
}

}  // namespace Dunmore::Codes::Util::MessageManager
