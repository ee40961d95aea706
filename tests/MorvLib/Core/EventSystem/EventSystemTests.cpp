/*
 * Checks a dispatcher that looks up a handler by argument type and then by an integer kind.
 * Handlers are registered as shared pointers, so a test can keep its own pointer and read what the
 * handler received. Failed lookups are compared by exception text, which tells the stages apart.
 */
#include "MorvLib/Core/EventSystem/EventSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace MorvLib::Core::EventSystem;

struct PingArgs {
    int value = 0;
};
struct OtherArgs {};

struct PingHandler : AbstractTypeCommandHandler<PingArgs> {
    // Stays at -1 until the handler runs, which lets a test prove that it was not called.
    int received = -1;
    void Handle(PingArgs& args) override { received = args.value; }
};
struct OtherHandler : AbstractTypeCommandHandler<OtherArgs> {
    void Handle(OtherArgs&) override {}
};

// Returns an empty string when nothing is thrown, so an unexpected success fails the comparison of
// messages.
std::string ExecuteError(EventSystem& events, int kind) {
    try {
        events.Execute<PingArgs>(kind, PingArgs{1});
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(EventSystemTests, ExecuteReportsTheThreeLookupFailuresInOrder) {
    EventSystem events;
    EXPECT_EQ(ExecuteError(events, 3), "Invoke error: PingArgs");
    // Kind 4 makes the argument type known while kind 3 is still missing, so the message now names
    // the kind too.
    events.RegisterInvoke<PingArgs>(4, std::make_shared<PingHandler>());
    EXPECT_EQ(ExecuteError(events, 3), "Invoke error: PingArgs 3");
    // A handler of another argument type registered under PingArgs.
    events.RegisterInvoke<PingArgs>(3, std::make_shared<OtherHandler>());
    EXPECT_EQ(ExecuteError(events, 3), "Invoke error, not AInvokeHandler: PingArgs 3");
}

TEST(EventSystemTests, ExecuteRunsTheHandlerOfTheTypeAndKind) {
    EventSystem events;
    auto four = std::make_shared<PingHandler>();
    auto five = std::make_shared<PingHandler>();
    events.RegisterInvoke<PingArgs>(4, four);
    events.RegisterInvoke<PingArgs>(5, five);
    events.Execute<PingArgs>(5, PingArgs{42});
    EXPECT_EQ(four->received, -1);
    EXPECT_EQ(five->received, 42);
    EXPECT_EQ(four->Type(), std::type_index(typeid(PingArgs)));
}

TEST(EventSystemTests, ContextFlagsMatchOnASharedBit) {
    EXPECT_TRUE(ContextExtension::Equals(ContextType::All, ContextType::Client));
    EXPECT_FALSE(ContextExtension::Equals(ContextType::Client, ContextType::Current));
    // With no bit set there is nothing to share, not even with All.
    EXPECT_FALSE(ContextExtension::Equals(ContextType::None, ContextType::All));
}

TEST(EventSystemTests, GetTypeOfAnUnknownNameFails) {
    EventSystem events;
    EXPECT_TRUE(events.GetTypes().empty());
    EXPECT_THROW(events.GetType("Nope"), std::out_of_range);
}

}  // namespace
