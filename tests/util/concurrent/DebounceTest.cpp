// The quiet-time filter in virtual time, as the typed search uses it: 200 ms of quiet for a
// query, none for a blank one.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/ElasticThreadPool.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/Recorder.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::util {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using testing::Recorder;

milliseconds quietFor(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos ? 0ms : 200ms;
}

struct Typed {
    int64_t atMs;
    std::string text;
    bool operator==(const Typed&) const = default;
};

void PrintTo(const Typed& typed, std::ostream* out) {
    *out << typed.atMs << " ms \"" << typed.text << '"';
}

TEST(DebounceTest, AQueryPassesOnceItHasStoodForItsQuietTime) {
    struct Case {
        const char* name;
        std::vector<Typed> typed;
        std::vector<Typed> passed;
    };
    const Case cases[] = {
        {"typing passes the text of the pause only",
         {{0, "m"}, {100, "ma"}, {150, "mar"}},
         {{0, ""}, {350, "mar"}}},
        {"a pause of exactly the quiet time passes the text",
         {{0, "z"}, {200, "ze"}},
         {{0, ""}, {200, "z"}, {400, "ze"}}},
        {"clearing the field passes at once and drops the text waiting",
         {{0, "mario"}, {50, "  "}},
         {{0, ""}, {50, "  "}}},
    };
    for (const auto& c : cases) {
        VirtualTime time;
        StateValue<std::string> query("");
        Recorder<Typed> passed;
        auto results = query.flow().debounce(time, &quietFor).subscribe([&](const std::string& t) {
            passed.add({time.now().millisecondsSince(Instant::fromEpochSeconds(0)), t});
        });
        time.runUntilIdle();
        int64_t now = 0;
        for (const auto& typed : c.typed) {
            time.advanceBy(milliseconds(typed.atMs - now));
            now = typed.atMs;
            query.set(typed.text);
            time.runUntilIdle();
        }
        time.advanceBy(1s);
        EXPECT_EQ(passed.values(), c.passed) << c.name;
        EXPECT_EQ(time.pendingTimers(), 0U) << c.name;
    }
}

TEST(DebounceTest, AValueWaitingWhenTheSourceEndsPassesAtOnce) {
    VirtualTime time;
    const Flow<std::string> typedAtOnce([](const Emitter<std::string>& out) {
        for (const char* text : {"s", "su", "sup"}) out.emit(text);
    });
    std::vector<std::string> passed;
    typedAtOnce.debounce(time, 200ms).collect([&](const std::string& t) { passed.push_back(t); });
    EXPECT_EQ(passed, std::vector<std::string>{"sup"});
    EXPECT_EQ(Flow<std::string>::of("mario").debounce(time, 1h).first(), "mario");
}

TEST(DebounceTest, AValueWaitsWithoutHoldingAThread) {
    VirtualTime time;
    auto& io = dynamic_cast<ElasticThreadPool&>(Dispatchers::io());
    StateValue<std::string> query("");
    Recorder<std::string> passed;
    auto results = query.flow().debounce(time, &quietFor).subscribe([&](const std::string& t) {
        passed.add(t);
    });
    time.runUntilIdle();
    const std::size_t held = io.busyThreadCount();
    query.set("zelda");
    time.advanceBy(199ms);
    EXPECT_EQ(io.busyThreadCount(), held);
    EXPECT_EQ(time.pendingTimers(), 1U) << "a timer waits instead";
    time.advanceBy(1ms);
    EXPECT_EQ(passed.values(), (std::vector<std::string>{"", "zelda"}));
}

}  // namespace
}  // namespace cartavo::util
