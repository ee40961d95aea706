#pragma once
// MessageListener: a pooled record of one subscription or unsubscription request, alive from the
// call that queues it to its application. Records come from one class-wide pool of 40, growing
// by 10.
#include <string>

#include "Dunmore/Codes/Util/MessageManager/MsgAction.h"
#include "Dunmore/Core/Collection/ObjectPool.h"

namespace Dunmore::Codes::Util::MessageManager {

class MessageListener {
public:
    static constexpr int kPoolSize = 40;
    static constexpr int kPoolGrowSize = 10;

    std::string MessageType;
    std::string Filter;
    MsgAction Handler;

    // The next record of the pool (a record of its own when the pool gives none).
    static MessageListener* Allocate();
    // Nothing for null; otherwise clears the record and gives it back to the pool (once).
    static void Release(MessageListener* record);
    static Dunmore::Core::Collection::ObjectPool<MessageListener>& Pool();

    void Clear() {
        MessageType.clear();
        Filter.clear();
        Handler = nullptr;
    }

private:
    bool outOfPool_ = false;
};

}  // namespace Dunmore::Codes::Util::MessageManager
