// Walks every member of every text area in all five languages (the computed ones with sample
// arguments) and checks what must hold for all of them: no empty text, no "null", no three full
// stops, valid UTF-8, the typography of the language, and no two fixed texts of one area shared.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "i18n/AppStrings.h"
#include "i18n/TextChecks.h"

namespace cartavo::i18n {
namespace {

using domain::AppLanguage;
using domain::ItemCondition;
using domain::Market;
using testing::allBundles;
using testing::nameOf;
using testing::problemsOf;

struct Walked {
    std::string member;  // "own.gameCount(1)"
    std::string text;
};

struct Sample {
    const char* member;
    std::function<std::string(const AppStrings&)> call;
};

// Realistic arguments: dates, ages and percentages come from the bundle's own components.
util::LocalDate march5() {
    return {2024, 3, 5};
}
std::string since(const AppStrings& s) {
    return s.components().dateThisYear(march5());
}
std::string percentText(const AppStrings& s) {
    return s.components().percent(125);
}
constexpr std::string_view AMOUNT = "$12.50";

// clang-format off
// Every computed member of every area, each with the arguments that choose its branches.
std::vector<Sample> computedSamples() {
    std::vector<Sample> samples;
    for (ItemCondition c : domain::entries<ItemCondition>) {
        samples.push_back({"common.conditionLabel", [c](auto& s) { return s.common().conditionLabel(c); }});
        samples.push_back({"price.conditionChip", [c](auto& s) { return s.price().conditionChip(c); }});
        samples.push_back({"price.noPricesFound", [c](auto& s) { return s.price().noPricesFound(c); }});
        samples.push_back({"scan.conditionName", [c](auto& s) { return s.scan().conditionName(c); }});
    }
    for (AppLanguage l : domain::entries<AppLanguage>) {
        samples.push_back({"common.languageName", [l](auto& s) { return s.common().languageName(l); }});
    }
    for (Market m : domain::entries<Market>) {
        samples.push_back({"components.marketName", [m](auto& s) { return s.components().marketName(m); }});
    }
    for (const char* code : {"USD", "CAD", "GBP", "AUD", "EUR", "CHF"}) {
        samples.push_back({"components.currencyName", [code](auto& s) { return s.components().currencyName(code); }});
    }
    for (int count : {0, 1, 2}) {
        samples.push_back({"components.weeksAgo", [count](auto& s) { return s.components().weeksAgo(count); }});
        samples.push_back({"components.yearsAgo", [count](auto& s) { return s.components().yearsAgo(count); }});
        samples.push_back({"own.gameCount", [count](auto& s) { return s.own().gameCount(count); }});
        samples.push_back({"own.copyCount", [count](auto& s) { return s.own().copyCount(count); }});
        samples.push_back({"own.unvaluedCount", [count](auto& s) { return s.own().unvaluedCount(count); }});
        samples.push_back({"own.pricesUpdated", [count](auto& s) { return s.own().pricesUpdated(0, count); }});
        samples.push_back({"own.pricesLimitReached", [count](auto& s) { return s.own().pricesLimitReached(0, count); }});
        samples.push_back({"own.pricesPending", [count](auto& s) { return s.own().pricesPending(count); }});
        samples.push_back({"own.unpricedCount", [count](auto& s) { return s.own().unpricedCount(count); }});
        samples.push_back({"own.addLotToOwn", [count](auto& s) { return s.own().addLotToOwn(count); }});
        samples.push_back({"own.addLotTitle", [count](auto& s) { return s.own().addLotTitle(count); }});
        samples.push_back({"own.addLotUnpricedNoPaid", [count](auto& s) { return s.own().addLotUnpricedNoPaid(count); }});
        samples.push_back({"own.addLotAlreadyOwned", [count](auto& s) { return s.own().addLotAlreadyOwned(count); }});
        samples.push_back({"own.addedLotToOwn", [count](auto& s) { return s.own().addedLotToOwn(count); }});
        samples.push_back({"price.currentListings", [count](auto& s) { return s.price().currentListings(count); }});
        samples.push_back({"price.basedOnListings", [count](auto& s) { return s.price().basedOnListings(count, AMOUNT, "$9.99"); }});
        samples.push_back({"price.fewListings", [count](auto& s) { return s.price().fewListings(count); }});
        samples.push_back({"scan.lotBar", [count](auto& s) { return s.scan().lotBar(count, AMOUNT); }});
        samples.push_back({"screens.restored", [count](auto& s) { return s.screens().restored(count, count); }});
    }
    for (bool flag : {false, true}) {
        samples.push_back({"own.dealMore", [flag](auto& s) { return s.own().dealMore(AMOUNT, 12, flag); }});
        samples.push_back({"own.dealMore", [flag](auto& s) { return s.own().dealMore(AMOUNT, std::nullopt, flag); }});
        samples.push_back({"own.dealLess", [flag](auto& s) { return s.own().dealLess(AMOUNT, 12, flag); }});
        samples.push_back({"own.dealLess", [flag](auto& s) { return s.own().dealLess(AMOUNT, std::nullopt, flag); }});
        samples.push_back({"own.dealEven", [flag](auto& s) { return s.own().dealEven(flag); }});
        samples.push_back({"price.paid", [flag](auto& s) { return s.price().paid(AMOUNT, flag); }});
        samples.push_back({"scan.lotBarAsking", [flag](auto& s) { return s.scan().lotBarAsking("$40.00", "+$3.20", flag); }});
    }
    const std::vector<Sample> single = {
        {"components.dateThisYear", [](auto& s) { return s.components().dateThisYear({2024, 1, 1}); }},
        {"components.dateWithYear", [](auto& s) { return s.components().dateWithYear({2024, 8, 11}); }},
        {"components.percent", [](auto& s) { return s.components().percent(0); }},
        {"components.percent", [](auto& s) { return s.components().percent(125); }},
        {"components.percent", [](auto& s) { return s.components().percent(-15); }},
        {"components.valueUp", [](auto& s) { return s.components().valueUp(AMOUNT, percentText(s), since(s)); }},
        {"components.valueUp", [](auto& s) { return s.components().valueUp(AMOUNT, std::nullopt, since(s)); }},
        {"components.valueDown", [](auto& s) { return s.components().valueDown(AMOUNT, percentText(s), since(s)); }},
        {"components.noChangeSince", [](auto& s) { return s.components().noChangeSince(since(s)); }},
        {"components.daysAgo", [](auto& s) { return s.components().daysAgo(3); }},
        {"components.monthsAgo", [](auto& s) { return s.components().monthsAgo(4); }},
        {"components.savedTo", [](auto& s) { return s.components().savedTo("/home/ana/Documents/cartavo-own-2024-03-05.csv"); }},
        {"components.notSavedTo", [](auto& s) { return s.components().notSavedTo("/home/ana/Old/b.zip", SaveProblem::NO_FOLDER); }},
        {"components.notSavedTo", [](auto& s) { return s.components().notSavedTo("/b.zip", SaveProblem::NOT_ALLOWED); }},
        {"components.notSavedTo", [](auto& s) { return s.components().notSavedTo("/home/ana/b.zip", SaveProblem::OTHER); }},
        {"own.gainOverPaid", [](auto& s) { return s.own().gainOverPaid(AMOUNT); }},
        {"own.lossUnderPaid", [](auto& s) { return s.own().lossUnderPaid(AMOUNT); }},
        {"own.updatingProgress", [](auto& s) { return s.own().updatingProgress(2, 7); }},
        {"own.totalValueSince", [](auto& s) { return s.own().totalValueSince(since(s)); }},
        {"own.sortChip", [](auto& s) { return s.own().sortChip(s.own().sortValue()); }},
        {"own.pricePerCopy", [](auto& s) { return s.own().pricePerCopy(AMOUNT); }},
        {"own.pricesUpdateFailed", [](auto& s) { return s.own().pricesUpdateFailed(s.messages().timedOut()); }},
        {"own.pricesUpdateFailed", [](auto& s) { return s.own().pricesUpdateFailed(std::nullopt); }},
        {"own.payoutAfterFees", [](auto& s) { return s.own().payoutAfterFees(AMOUNT); }},
        {"messages.limitReached", [](auto& s) { return s.messages().limitReached("Gemini", "30 s"); }},
        {"messages.limitReached", [](auto& s) { return s.messages().limitReached("Gemini", std::nullopt); }},
        {"messages.geminiTimedOut", [](auto& s) { return s.messages().geminiTimedOut(15); }},
        {"messages.neitherFreeModelAnswered", [](auto& s) { return s.messages().neitherFreeModelAnswered("busy", "no answer"); }},
        {"messages.ebaySearchFailed", [](auto& s) { return s.messages().ebaySearchFailed(503, "Service Unavailable"); }},
        {"messages.ebayAuthFailed", [](auto& s) { return s.messages().ebayAuthFailed(401, "invalid_client"); }},
        {"messages.ebayLimitReached", [](auto& s) { return s.messages().ebayLimitReached("2 min"); }},
        {"messages.ebayLimitReached", [](auto& s) { return s.messages().ebayLimitReached(std::nullopt); }},
        {"price.boxArtFor", [](auto& s) { return s.price().boxArtFor("Earthworm Jim"); }},
        {"price.boxArtFor", [](auto& s) { return s.price().boxArtFor("Zelda"); }},
        {"price.barcode", [](auto& s) { return s.price().barcode("045496830434"); }},
        {"price.couldNotLoadPrices", [](auto& s) { return s.price().couldNotLoadPrices(s.messages().timedOut()); }},
        {"price.sourceFailed", [](auto& s) { return s.price().sourceFailed("eBay", s.messages().ebayLimitReached(std::nullopt)); }},
        {"price.sourceFailed", [](auto& s) { return s.price().sourceFailed("PriceCharting", s.messages().unexpectedResponse()); }},
        {"price.youKeepAt", [](auto& s) { return s.price().youKeepAt(AMOUNT); }},
        {"price.priceChartingGuide", [](auto& s) { return s.price().priceChartingGuide(AMOUNT); }},
        {"price.inclShipping", [](auto& s) { return s.price().inclShipping("$4.00"); }},
        {"price.valueSince", [](auto& s) { return s.price().valueSince(since(s)); }},
        {"price.mediaType", [](auto& s) { return s.price().mediaType("Cartridge"); }},
        {"price.mediaType", [](auto& s) { return s.price().mediaType("CD-i"); }},
        {"price.draftTitleLabel", [](auto& s) { return s.price().draftTitleLabel(42, 80); }},
        {"price.lastPrice", [](auto& s) { return s.price().lastPrice(AMOUNT, s.scan().conditionName(ItemCondition::CIB), s.components().daysAgo(3)); }},
        {"price.sharedPrice", [](auto& s) { return s.price().sharedPrice("Zelda (NES)", s.scan().conditionName(ItemCondition::LOOSE), "$40", "eBay"); }},
        {"scan.noMatchPriceAsTyped", [](auto& s) { return s.scan().noMatchPriceAsTyped("zelda 2"); }},
        {"scan.notListedPriceAsTyped", [](auto& s) { return s.scan().notListedPriceAsTyped("zelda 2"); }},
        {"scan.deleteScanOwned", [](auto& s) { return s.scan().deleteScanOwned("Zelda"); }},
        {"scan.deleteScanWithPhoto", [](auto& s) { return s.scan().deleteScanWithPhoto("Zelda"); }},
        {"scan.deleteScan", [](auto& s) { return s.scan().deleteScan("Zelda"); }},
        {"screens.restoreMessage", [](auto& s) { return s.screens().restoreMessage(s.components().dateWithYear(march5()), 1, 1, 0, 0); }},
        {"screens.restoreMessage", [](auto& s) { return s.screens().restoreMessage(s.components().dateWithYear(march5()), 12, 3, 1, 0); }},
        {"screens.pageOf", [](auto& s) { return s.screens().pageOf(1, 3); }},
        {"screens.openLink", [](auto& s) { return s.screens().openLink("Halvex"); }},
        {"screens.appVersion", [](auto& s) { return s.screens().appVersion("2.4.1"); }},
        {"screens.downloadQuestion", [](auto& s) { return s.screens().downloadQuestion("Astrolog"); }},
        {"screens.downloadUpdateQuestion", [](auto& s) { return s.screens().downloadUpdateQuestion("Cartavo"); }},
        {"screens.cannotOpen", [](auto& s) { return s.screens().cannotOpen("Astrolog"); }},
        {"screens.openPageOf", [](auto& s) { return s.screens().openPageOf("Astrolog"); }},
        {"screens.openPageOf", [](auto& s) { return s.screens().openPageOf("Halvex"); }},
        {"screens.updateAvailable", [](auto& s) { return s.screens().updateAvailable("2.5"); }},
        {"screens.updateAvailable", [](auto& s) { return s.screens().updateAvailable(std::nullopt); }},
        {"screens.keysUnavailable", [](auto& s) { return s.screens().keysUnavailable(s.screens().keysOffline()); }}, };
    samples.insert(samples.end(), single.begin(), single.end());
    return samples;
}
// clang-format on

template <class Area, size_t N>
void walkFixed(const char* areaName, const Area& area, const std::array<TextMember<Area>, N>& table,
               std::vector<Walked>& out) {
    for (const auto& member : table) {
        const std::string_view text = (area.*member.read)();
        // A fixed text is one constant: every read gives the same characters at the same place.
        EXPECT_EQ(text.data(), (area.*member.read)().data()) << areaName << '.' << member.name;
        out.push_back({std::string(areaName) + "." + std::string(member.name), std::string(text)});
    }
}

std::vector<Walked> fixedTexts(const AppStrings& s) {
    std::vector<Walked> out;
    walkFixed("common", s.common(), COMMON_TEXTS, out);
    walkFixed("scan", s.scan(), SCAN_TEXTS, out);
    walkFixed("price", s.price(), PRICE_TEXTS, out);
    walkFixed("own", s.own(), OWN_TEXTS, out);
    walkFixed("components", s.components(), COMPONENT_TEXTS, out);
    walkFixed("screens", s.screens(), SCREEN_TEXTS, out);
    walkFixed("messages", s.messages(), MESSAGE_TEXTS, out);
    return out;
}

TEST(MemberWalkTest, EveryTextOfEveryLanguageIsWellFormed) {
    const std::vector<Sample> samples = computedSamples();
    for (const AppStrings* bundle : allBundles()) {
        std::vector<Walked> texts = fixedTexts(*bundle);
        for (const Sample& sample : samples) texts.push_back({sample.member, sample.call(*bundle)});
        for (const Walked& walked : texts) {
            for (const std::string& problem :
                 problemsOf(bundle->language(), walked.member, walked.text)) {
                ADD_FAILURE() << nameOf(*bundle) << ' ' << walked.member << ": " << problem
                              << "\n  \"" << walked.text << '"';
            }
        }
    }
}

TEST(MemberWalkTest, NoTwoFixedTextsOfOneAreaShareATextExceptWhereAllowed) {
    // German says "Weiter" both for the next onboarding page and for continuing.
    const std::set<std::pair<std::string, std::string>> allowed = {
        {"GERMAN", "screens.next|screens.continueLabel"},
    };
    for (const AppStrings* bundle : allBundles()) {
        const std::vector<Walked> texts = fixedTexts(*bundle);
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const std::string_view areaI =
                    std::string_view(texts[i].member).substr(0, texts[i].member.find('.'));
                const std::string_view areaJ =
                    std::string_view(texts[j].member).substr(0, texts[j].member.find('.'));
                if (areaI != areaJ || texts[i].text != texts[j].text) continue;
                const std::string pair = texts[i].member + "|" + texts[j].member;
                if (allowed.contains({std::string(nameOf(*bundle)), pair})) continue;
                ADD_FAILURE() << nameOf(*bundle) << ' ' << pair << " share \"" << texts[i].text
                              << '"';
            }
        }
    }
}

TEST(MemberWalkTest, TextsThatNameTheProductSayCartavo) {
    // Members whose English text names the product keep the name in every language.
    for (const AppStrings* bundle : allBundles()) {
        const std::string_view named[] = {
            bundle->price().pricesUnavailable(),    bundle->price().pricedWhenOnline(),
            bundle->price().pricedWhenLimitLifts(), bundle->scan().cameraIntroBody(),
            bundle->scan().cameraBlockedAsk(),      bundle->scan().cameraRestrictedBody(),
            bundle->screens().notABackup(),         bundle->screens().backupTooNew(),
            bundle->screens().welcomeTitle(),       bundle->screens().pricingRegionIntro(),
            bundle->screens().updateRequiredText(), bundle->screens().keysAccessDenied(),
            bundle->screens().keysMissing(),        bundle->screens().keysServerError(),
            bundle->screens().startFailed(),
        };
        for (std::string_view text : named) {
            EXPECT_NE(text.find("Cartavo"), std::string_view::npos)
                << nameOf(*bundle) << ": " << text;
        }
    }
}

}  // namespace
}  // namespace cartavo::i18n
