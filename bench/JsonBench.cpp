// Reading and writing JSON of two shapes: a 1 MB marketplace search answer (objects, texts, a
// few numbers) and a flat array of 2 MB of small integers. RapidJSON and nlohmann-json parse the
// same texts as the references.

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "util/json/AppJson.h"

namespace {

// glibc sizes what its heap keeps by the largest block the process has freed so far: until one has
// come and gone it gives a freed document's pages back to the system at once, and every iteration
// faults them in again. A running app frees large blocks early (photos, HTTP bodies); so does this
// program, before any benchmark, so that the figures do not hang on which benchmark ran first.
const bool allocatorSettled = [] {
    void* block = std::malloc(31 << 20);  // just under glibc's 32 MB cap for the adaptation
    benchmark::DoNotOptimize(block);
    std::free(block);
    return true;
}();

using cartavo::util::AppJson;
using cartavo::util::JsonTag;
namespace json = cartavo::util::json;

struct Amount {
    std::string value;
    std::string currency;
    bool operator==(const Amount&) const = default;
};
constexpr auto jsonFields(JsonTag<Amount>) {
    return json::fields(json::field("value", &Amount::value),
                        json::field("currency", &Amount::currency));
}

struct Shipping {
    std::optional<Amount> shippingCost;
    std::string shippingCostType;
    bool operator==(const Shipping&) const = default;
};
constexpr auto jsonFields(JsonTag<Shipping>) {
    return json::fields(json::field("shippingCost", &Shipping::shippingCost),
                        json::field("shippingCostType", &Shipping::shippingCostType));
}

struct Item {
    std::string itemId;
    std::string title;
    std::optional<Amount> price;
    std::string condition;
    std::string conditionId;
    std::string itemWebUrl;
    std::vector<Shipping> shippingOptions;
    std::vector<std::string> categories;
    double feedbackPercentage = 0.0;
    int64_t feedbackScore = 0;
    bool topRatedBuyingExperience = false;
    bool operator==(const Item&) const = default;
};
constexpr auto jsonFields(JsonTag<Item>) {
    using R = Item;
    return json::fields(json::field("itemId", &R::itemId), json::field("title", &R::title),
                        json::field("price", &R::price), json::field("condition", &R::condition),
                        json::field("conditionId", &R::conditionId),
                        json::field("itemWebUrl", &R::itemWebUrl),
                        json::field("shippingOptions", &R::shippingOptions),
                        json::field("categories", &R::categories),
                        json::field("feedbackPercentage", &R::feedbackPercentage),
                        json::field("feedbackScore", &R::feedbackScore),
                        json::field("topRatedBuyingExperience", &R::topRatedBuyingExperience));
}

struct SearchAnswer {
    std::string href;
    int32_t total = 0;
    std::vector<Item> itemSummaries;
    bool operator==(const SearchAnswer&) const = default;
};
constexpr auto jsonFields(JsonTag<SearchAnswer>) {
    using R = SearchAnswer;
    return json::fields(json::field("href", &R::href), json::field("total", &R::total),
                        json::field("itemSummaries", &R::itemSummaries));
}

const std::string& searchAnswer() {
    static const std::string text = [] {
        SearchAnswer answer;
        answer.href =
            "https://api.example.test/buy/browse/v1/item_summary/search?q=zelda&limit=200";
        for (int i = 0; answer.itemSummaries.size() < 2500; ++i) {
            Item item;
            item.itemId = "v1|1234567" + std::to_string(i) + "|0";
            item.title = "The Legend of Zelda Ocarina of Time N64 cartridge \u00e9dition "
                         + std::to_string(i);
            item.price = Amount{std::to_string(10 + i % 90) + ".99", "USD"};
            item.condition = i % 3 ? "Used" : "New";
            item.conditionId = i % 3 ? "3000" : "1000";
            item.itemWebUrl = "https://www.example.test/itm/1234567" + std::to_string(i);
            item.shippingOptions = {{Amount{"4.99", "USD"}, "FIXED"}};
            item.categories = {"139973", "Video Games"};
            item.feedbackPercentage = 99.1 + (i % 9) / 10.0;
            item.feedbackScore = 1000 + i;
            item.topRatedBuyingExperience = i % 2 == 0;
            answer.itemSummaries.push_back(std::move(item));
        }
        answer.total = static_cast<int32_t>(answer.itemSummaries.size());
        return AppJson::encode(answer);
    }();
    return text;
}

const std::string& integerArray() {
    static const std::string text = [] {
        std::string out = "[";
        for (int i = 0; out.size() < (2 << 20); ++i) {
            if (i > 0) out += ',';
            out += std::to_string(i * 7 % 1000);
        }
        out += ']';
        return out;
    }();
    return text;
}

using Shape = const std::string& (*)();

void BM_AppJsonParse(benchmark::State& state, Shape shape) {
    const std::string& text = shape();
    for (auto _ : state) benchmark::DoNotOptimize(AppJson::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_AppJsonParse, searchAnswer, &searchAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AppJsonParse, integerArray, &integerArray)->Unit(benchmark::kMillisecond);

void BM_RapidJsonParse(benchmark::State& state, Shape shape) {
    const std::string& text = shape();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        if (document.HasParseError()) state.SkipWithError("RapidJSON refused the text");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_RapidJsonParse, searchAnswer, &searchAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RapidJsonParse, integerArray, &integerArray)->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state, Shape shape) {
    const std::string& text = shape();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_NlohmannParse, searchAnswer, &searchAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NlohmannParse, integerArray, &integerArray)->Unit(benchmark::kMillisecond);

void BM_AppJsonDecodeRecords(benchmark::State& state) {
    const std::string& text = searchAnswer();
    for (auto _ : state) benchmark::DoNotOptimize(AppJson::decode<SearchAnswer>(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AppJsonDecodeRecords)->Unit(benchmark::kMillisecond);

void BM_AppJsonDecodeIntegers(benchmark::State& state) {
    const std::string& text = integerArray();
    for (auto _ : state) benchmark::DoNotOptimize(AppJson::decode<std::vector<int32_t>>(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AppJsonDecodeIntegers)->Unit(benchmark::kMillisecond);

void BM_AppJsonEncodeRecords(benchmark::State& state) {
    const std::string& text = searchAnswer();
    const auto answer = AppJson::decode<SearchAnswer>(text);
    for (auto _ : state) benchmark::DoNotOptimize(AppJson::encode(answer));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AppJsonEncodeRecords)->Unit(benchmark::kMillisecond);

}  // namespace
