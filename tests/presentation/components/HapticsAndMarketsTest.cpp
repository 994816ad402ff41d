#include <gtest/gtest.h>

#include <QSignalSpy>
#include <vector>

#include "i18n/Strings.h"
#include "presentation/components/HapticsEffect.h"
#include "presentation/components/LocalMarket.h"
#include "presentation/components/Markets.h"

namespace cartavo::presentation {
namespace {

class RecordingFeedback final : public HapticFeedback {
public:
    void perform(FeedbackKind kind) override { played.push_back(kind); }
    std::vector<FeedbackKind> played;
};

TEST(HapticsEffectTest, EachEventPlaysItsFeedbackInOrder) {
    EXPECT_EQ(feedbackFor(Haptic::Recognised), FeedbackKind::ContextClick);
    EXPECT_EQ(feedbackFor(Haptic::NotRecognised), FeedbackKind::Reject);
    EXPECT_EQ(feedbackFor(Haptic::Priced), FeedbackKind::Confirm);

    RecordingFeedback feedback;
    HapticEvents events;
    HapticsEffect effect;
    effect.setFeedback(&feedback);
    effect.setEvents(&events);
    events.send(Haptic::Recognised);
    events.send(Haptic::Priced);
    EXPECT_EQ(feedback.played,
              (std::vector<FeedbackKind>{FeedbackKind::ContextClick, FeedbackKind::Confirm}));
}

TEST(HapticsEffectTest, EventsWhileInactiveAreLostNotReplayed) {
    RecordingFeedback feedback;
    HapticEvents events;
    HapticsEffect effect;
    effect.setFeedback(&feedback);
    effect.setEvents(&events);
    effect.setActive(false);
    events.send(Haptic::Priced);
    effect.setActive(true);
    EXPECT_TRUE(feedback.played.empty());
    events.send(Haptic::NotRecognised);
    EXPECT_EQ(feedback.played, std::vector<FeedbackKind>{FeedbackKind::Reject});
}

TEST(HapticsEffectTest, WithoutAHapticEngineEventsPlayNothing) {
    HapticEvents events;
    HapticsEffect silent;
    silent.setEvents(&events);
    events.send(Haptic::Recognised);  // the desktop has no engine: nothing happens, nothing fails
    EXPECT_TRUE(silent.active());
}

TEST(MarketsTest, EightMarketsInFixedOrderFollowingTheLanguage) {
    i18n::Strings& strings = i18n::Strings::instance();
    strings.useLanguage(domain::AppLanguage::ENGLISH);
    Markets markets;
    const auto column = [&](QString MarketEntry::*field) {
        QStringList out;
        for (const MarketEntry& entry : markets.entries()) out << entry.*field;
        return out;
    };
    EXPECT_EQ(column(&MarketEntry::market), (QStringList{"US", "CANADA", "UK", "AUSTRALIA",
                                                         "GERMANY", "FRANCE", "ITALY", "SPAIN"}));
    EXPECT_EQ(column(&MarketEntry::name),
              (QStringList{"United States", "Canada", "United Kingdom", "Australia", "Germany",
                           "France", "Italy", "Spain"}));
    EXPECT_EQ(column(&MarketEntry::currencyName),
              (QStringList{"US dollars", "Canadian dollars", "British pounds", "Australian dollars",
                           "Euro", "Euro", "Euro", "Euro"}));
    EXPECT_EQ(markets.currencyOf(QStringLiteral("UK")), QStringLiteral("GBP"));

    QSignalSpy changed(&markets, &Markets::entriesChanged);
    strings.useLanguage(domain::AppLanguage::GERMAN);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(column(&MarketEntry::name).front().toStdString(),
              i18n::germanStrings().components().marketName(domain::Market::US));
    EXPECT_EQ(column(&MarketEntry::market).front(), QStringLiteral("US"));
    strings.useLanguage(domain::AppLanguage::ENGLISH);
}

TEST(MarketsTest, LocalMarketIsTheUnitedStatesUntilProvided) {
    LocalMarket local;
    EXPECT_EQ(local.market(), QStringLiteral("US"));
    local.setMarket(QStringLiteral("UK"));
    EXPECT_EQ(local.market(), QStringLiteral("UK"));
    local.setMarket(QStringLiteral("ATLANTIS"));
    EXPECT_EQ(local.market(), QStringLiteral("US"));
}

}  // namespace
}  // namespace cartavo::presentation
