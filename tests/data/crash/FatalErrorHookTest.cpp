#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "data/crash/BridgedCrashReporter.h"
#include "data/crash/FatalErrorHook.h"
#include "util/concurrent/Cancelled.h"

namespace cartavo::data {

struct NamedNonException {};

namespace {

struct Unnamed : std::runtime_error {
    Unnamed() : std::runtime_error("from an anonymous namespace") {}
};

class NotAnException {};

struct PrivatelyAnException : private std::logic_error {
    PrivatelyAnException() : std::logic_error("hidden") {}
};

struct Bridge final : FirebaseBridge {
    void recordFatalException(const std::string&, const std::string&,
                              const std::vector<int64_t>&) override {}
    void setCollectionEnabled(bool enabled) override { switches.push_back(enabled); }
    std::vector<bool> switches;
};

template <class E>
std::exception_ptr thrown(E error) {
    return std::make_exception_ptr(std::move(error));
}

TEST(FatalErrorHookTest, DescribesEachKindOfError) {
    struct Local : std::exception {};
    const struct Case {
        const char* name;
        std::exception_ptr error;
        std::string expectedName;
        std::string expectedReason;
    } cases[] = {
        {"std-exception", thrown(std::runtime_error("disk full")), "std::runtime_error",
         "disk full"},
        // A service's failure text quoting an answer that echoed the address it was sent to.
        {"key-in-the-message",
         thrown(std::runtime_error("HTTP 403: denied for https://proxy/x?key=AIza-SECRET&v=1")),
         "std::runtime_error", "HTTP 403: denied for https://proxy/x?key=***&v=1"},
        {"anonymous-namespace-type", thrown(Unnamed()), "Throwable", "from an anonymous namespace"},
        {"type-local-to-a-function", thrown(Local()), "Throwable", "std::exception"},
        // Not a std::exception: the name is known, there is no message.
        {"named-class-not-an-exception", thrown(NamedNonException()),
         "cartavo::data::NamedNonException", ""},
        {"unnamed-class-not-an-exception", thrown(NotAnException()), "Throwable", ""},
        {"int", thrown(42), "int", ""},
        // A private base cannot be caught as std::exception, so its what() is out of reach.
        {"private-base", thrown(PrivatelyAnException()), "Throwable", ""},
        {"cancellation", thrown(util::Cancelled()), "cartavo::util::Cancelled", "cancelled"},
        {"no-error", std::exception_ptr(), "Throwable", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FatalError fatal = describeFatalError(c.error, {1, 2, 3});
        EXPECT_EQ(fatal.name, c.expectedName);
        EXPECT_EQ(fatal.reason, c.expectedReason);
        EXPECT_EQ(fatal.stackAddresses, (std::vector<int64_t>{1, 2, 3}));
    }
}

TEST(FatalErrorHookTest, ReporterWithoutBridgeDoesNothing) {
    // No test in this process installs a bridge; those that do run in child processes.
    ASSERT_EQ(firebaseBridge(), nullptr);
    createCrashReporter().setCollectionEnabled(false);
    EXPECT_EQ(&createCrashReporter(), &createCrashReporter());
}

TEST(FatalErrorHookDeathTest, ReporterForwardsTheChoiceToTheInstalledBridge) {
    EXPECT_EXIT(
        {
            auto bridge = std::make_shared<Bridge>();
            installFirebase(bridge);
            createCrashReporter().setCollectionEnabled(false);
            createCrashReporter().setCollectionEnabled(true);
            std::exit(bridge->switches == std::vector<bool>{false, true}
                              && firebaseBridge() == bridge.get()
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace cartavo::data
