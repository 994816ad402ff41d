#include "support/FakeGameCatalogRepository.h"

#include <algorithm>
#include <utility>

#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::testing {
namespace {

std::string nameKey(std::string_view name) {
    return util::lowercase(util::trim(name));
}

template <class F>
F copyOf(std::mutex& mutex, const F& f) {
    std::lock_guard lock(mutex);
    return f;
}

}  // namespace

void FakeGameCatalogRepository::addPlatform(std::string key, std::string displayName,
                                            std::vector<std::string> names) {
    std::lock_guard lock(mutex_);
    names_.insert_or_assign(nameKey(key), key);
    names_.insert_or_assign(nameKey(displayName), key);
    for (const std::string& name : names) names_.insert_or_assign(nameKey(name), key);
    platforms_.emplace_back(std::move(key), std::move(displayName));
    std::stable_sort(platforms_.begin(), platforms_.end(),
                     [](const Platform& a, const Platform& b) { return a.second < b.second; });
}

void FakeGameCatalogRepository::answerFindBestMatch(FindBestMatch answer) {
    std::lock_guard lock(mutex_);
    findBestMatch_ = std::move(answer);
}

void FakeGameCatalogRepository::answerLookUp(LookUp answer) {
    std::lock_guard lock(mutex_);
    lookUp_ = std::move(answer);
}

void FakeGameCatalogRepository::answerSearchByWords(SearchByWords answer) {
    std::lock_guard lock(mutex_);
    searchByWords_ = std::move(answer);
}

std::optional<domain::CatalogGame> FakeGameCatalogRepository::findBestMatch(
    const domain::RecognizedGame& recognized) {
    calls_.enter("findBestMatch");
    const FindBestMatch answer = copyOf(mutex_, findBestMatch_);
    if (!answer) throw UnexpectedCall("FakeGameCatalogRepository: findBestMatch not set up");
    return answer(recognized);
}

std::vector<domain::GameCatalogRepository::Platform> FakeGameCatalogRepository::listPlatforms() {
    calls_.enter("listPlatforms");
    std::lock_guard lock(mutex_);
    return platforms_;
}

std::vector<domain::LookupResult> FakeGameCatalogRepository::lookUp(
    const std::string& query, const std::optional<std::string>& platform, int32_t limit) {
    calls_.enter("lookUp");
    const LookUp answer = copyOf(mutex_, lookUp_);
    if (!answer) throw UnexpectedCall("FakeGameCatalogRepository: lookUp not set up");
    return answer(query, platform, limit);
}

std::optional<std::string> FakeGameCatalogRepository::platformKey(std::string_view name) {
    calls_.enter("platformKey");
    std::lock_guard lock(mutex_);
    const auto it = names_.find(nameKey(name));
    return it == names_.end() ? std::nullopt : std::optional(it->second);
}

std::vector<domain::CatalogGame> FakeGameCatalogRepository::searchByWords(
    const std::vector<std::string>& words, const std::optional<std::string>& platform,
    int32_t limit) {
    calls_.enter("searchByWords");
    const SearchByWords answer = copyOf(mutex_, searchByWords_);
    if (!answer) throw UnexpectedCall("FakeGameCatalogRepository: searchByWords not set up");
    return answer(words, platform, limit);
}

std::string FakeGameCatalogRepository::titleKey(std::string_view title) {
    calls_.enter("titleKey");
    const std::string lower = util::lowercase(title);
    std::string key;
    for (size_t pos = 0; pos < lower.size();) {
        const char32_t cp = util::decodeUtf8(lower, pos);
        if (util::isLetterOrDigit(cp)) util::appendUtf8(key, cp);
    }
    return key;
}

}  // namespace cartavo::testing
