#include "presentation/components/GameSuggestions.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <mutex>
#include <string>
#include <vector>

#include "presentation/components/GameEntryFields.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::presentation {
namespace {

using namespace std::chrono_literals;

domain::LookupResult game(std::string title, std::string platform) {
    domain::LookupResult row;
    row.title = std::move(title);
    row.platformName = std::move(platform);
    return row;
}

// A source that counts its calls, records the titles it was asked for and answers `rows`.
class CountingSource {
public:
    explicit CountingSource(std::vector<domain::LookupResult> rows) : rows_(std::move(rows)) {}

    SuggestionSource::LookUp lookUp() {
        return [this](const std::string& title) {
            std::lock_guard lock(mutex_);
            titles_.push_back(title);
            return rows_;
        };
    }
    std::vector<std::string> titles() const {
        std::lock_guard lock(mutex_);
        return titles_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<domain::LookupResult> rows_;
    std::vector<std::string> titles_;
};

QStringList titlesOf(const QList<GameSuggestion>& rows) {
    QStringList out;
    for (const GameSuggestion& row : rows) out << row.title;
    return out;
}

struct Fixture {
    Fixture() { suggestions.setSource(&source); }

    // Advances virtual time, then delivers what the look-ups posted to the UI thread.
    void advance(std::chrono::milliseconds by) {
        time.advanceBy(by);
        main.drain();
    }

    util::VirtualTime time;
    util::ManualMainDispatcher main;
    CountingSource counting{{game("Super Mario World", "Super Nintendo Entertainment System"),
                             game("Super Mario Bros.", "Nintendo Entertainment System")}};
    SuggestionSource source{counting.lookUp()};
    GameSuggestions suggestions{main, time};
};

TEST(GameSuggestionsTest, TypingWithinTheQuietTimeAsksOnceForTheLastTitle) {
    Fixture f;
    for (const char* typed : {"S", "Su", "Sup", "Supe", "Super"}) {
        f.suggestions.setTitle(typed);
        f.advance(40ms);
    }
    EXPECT_TRUE(f.counting.titles().empty());
    f.advance(250ms);
    EXPECT_EQ(f.counting.titles(), std::vector<std::string>{"Super"});
    EXPECT_EQ(titlesOf(f.suggestions.rows()),
              (QStringList{"Super Mario World", "Super Mario Bros."}));
}

TEST(GameSuggestionsTest, LooksUpOnlyTitlesOfThreeCharactersAsTyped) {
    struct Case {
        const char* title;
        std::vector<std::string> asked;
    } const cases[] = {
        {"ab", {}}, {"  ab  ", {}}, {"abc", {"abc"}}, {" abc ", {" abc "}},  // looked up untrimmed
    };
    for (const Case& c : cases) {
        Fixture f;
        f.suggestions.setTitle(c.title);
        f.advance(249ms);
        EXPECT_TRUE(f.counting.titles().empty()) << c.title;
        f.advance(1ms);
        EXPECT_EQ(f.counting.titles(), c.asked) << c.title;
    }
}

TEST(GameSuggestionsTest, ShortOrChosenTitleClearsTheRowsAtOnce) {
    Fixture f;
    f.suggestions.setTitle("Super");
    f.advance(250ms);
    ASSERT_EQ(f.suggestions.rows().size(), 2);

    // While a new run waits, the rows shown before stay.
    f.suggestions.setTitle("Super M");
    f.advance(100ms);
    EXPECT_EQ(f.suggestions.rows().size(), 2);

    f.suggestions.setTitle("Su");
    EXPECT_TRUE(f.suggestions.rows().isEmpty());
    f.advance(1s);
    EXPECT_EQ(f.counting.titles().size(), 1u);

    // Choosing a suggestion sets picked, then the title: nothing is looked up for it.
    f.suggestions.setTitle("Super");
    f.advance(250ms);
    f.suggestions.setPicked(QStringLiteral("Super Mario World"));
    f.suggestions.setTitle(QStringLiteral("Super Mario World"));
    EXPECT_TRUE(f.suggestions.rows().isEmpty());
    f.advance(1s);
    EXPECT_EQ(f.counting.titles().size(), 2u);

    // Editing it afterwards brings suggestions back after the quiet time.
    f.suggestions.setTitle(QStringLiteral("Super Mario Worl"));
    f.advance(250ms);
    EXPECT_EQ(f.counting.titles().back(), "Super Mario Worl");
    EXPECT_EQ(f.suggestions.rows().size(), 2);
}

TEST(GameSuggestionsTest, ShowsAtMostFiveInTheAnswersOrder) {
    util::VirtualTime time;
    util::ManualMainDispatcher main;
    std::vector<domain::LookupResult> eight;
    for (int i = 1; i <= 8; ++i)
        eight.push_back(game("Game " + std::to_string(i), "Sony PlayStation"));
    CountingSource counting(eight);
    SuggestionSource source(counting.lookUp());
    GameSuggestions suggestions(main, time);
    suggestions.setSource(&source);
    suggestions.setTitle("Game");
    time.advanceBy(250ms);
    main.drain();
    EXPECT_EQ(titlesOf(suggestions.rows()),
              (QStringList{"Game 1", "Game 2", "Game 3", "Game 4", "Game 5"}));
}

TEST(GameSuggestionsTest, RowsShowTheShortConsoleNameOfTheMarket) {
    Fixture f;
    f.suggestions.setTitle("Super");
    f.advance(250ms);
    const GameSuggestion first = f.suggestions.rows().front();
    EXPECT_EQ(first.label, QString::fromUtf8("Super Mario World \u00B7 SNES"));
    // The full catalog name is what a pick fills in.
    EXPECT_EQ(first.platformName, QStringLiteral("Super Nintendo Entertainment System"));
}

TEST(GameSuggestionsTest, AnAnswerForAnOlderTitleNeverReplacesTheRows) {
    util::VirtualTime time;
    util::ManualMainDispatcher main;
    util::Signal release;
    std::mutex mutex;
    std::vector<std::string> asked;
    SuggestionSource source([&](const std::string& title) {
        {
            std::lock_guard lock(mutex);
            asked.push_back(title);
        }
        // The first look-up hangs until cancelled, as a slow catalog would.
        if (title == "Zelda") release.wait();
        return std::vector<domain::LookupResult>{game(title + " result", "Nintendo DS")};
    });
    GameSuggestions suggestions(main, time);
    suggestions.setSource(&source);

    suggestions.setTitle("Zelda");
    time.advanceBy(250ms);
    suggestions.setTitle("Mario");
    time.advanceBy(250ms);
    main.drain();
    EXPECT_EQ(titlesOf(suggestions.rows()), QStringList{"Mario result"});
    std::lock_guard lock(mutex);
    EXPECT_EQ(asked, (std::vector<std::string>{"Zelda", "Mario"}));
}

TEST(GameSuggestionsTest, WithoutASourceNothingIsLookedUp) {
    util::VirtualTime time;
    util::ManualMainDispatcher main;
    GameSuggestions suggestions(main, time);
    QSignalSpy rows(&suggestions, &GameSuggestions::rowsChanged);
    suggestions.setTitle("Super Mario");
    time.advanceBy(1s);
    EXPECT_EQ(main.drain(), 0u);
    EXPECT_TRUE(suggestions.rows().isEmpty());
    EXPECT_EQ(rows.count(), 0);
}

TEST(GameEntryFieldsTest, SavedFieldsComeBack) {
    GameEntryFields fields;
    fields.setTitle(QStringLiteral(" Zelda "));
    fields.setPlatform(QStringLiteral("NES"));
    fields.setPicked(QStringLiteral("The Legend of Zelda"));

    GameEntryFields restored;
    restored.restore(fields.saved());
    EXPECT_EQ(restored.title(), QStringLiteral(" Zelda "));
    EXPECT_EQ(restored.platform(), QStringLiteral("NES"));
    EXPECT_EQ(restored.picked(), QStringLiteral("The Legend of Zelda"));

    // None stays none; a malformed list changes nothing.
    GameEntryFields empty;
    restored.restore(empty.saved());
    EXPECT_TRUE(restored.title().isEmpty());
    EXPECT_TRUE(restored.platform().isEmpty());
    EXPECT_TRUE(restored.picked().isEmpty());
    restored.setTitle(QStringLiteral("kept"));
    restored.restore({QStringLiteral("only one")});
    EXPECT_EQ(restored.title(), QStringLiteral("kept"));
}

}  // namespace
}  // namespace cartavo::presentation
