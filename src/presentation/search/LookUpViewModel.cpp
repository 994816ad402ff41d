#include "presentation/search/LookUpViewModel.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <utility>

#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Combine.h"

namespace cartavo::presentation {

namespace {

using domain::LookupResult;
using domain::YourGames;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

/// The stream of the user's games; a failure gives one empty value and ends it.
util::Flow<YourGames> yourGamesOrEmpty(const domain::ObserveYourGamesUseCase& observe) {
    return util::Flow<YourGames>([source = observe.invoke()](const util::Emitter<YourGames>& out) {
        try {
            source.collect([&](const YourGames& games) { out.emit(games); });
        } catch (const std::exception& error) {
            util::AppLog::log("LookUp", [&] { return std::string("your games: ") + error.what(); });
            out.emit(YourGames{});
        }
    });
}

/// The catalog's hits for a non-blank query, each hit once; none when the catalog fails.
LookUpFound search(const domain::LookUpGamesUseCase& lookUp, const LookUpQuery& query) {
    std::vector<LookupResult> hits = util::orFallback(
        [&] { return lookUp.invoke(query.text, query.console, LookUpViewModel::RESULT_LIMIT); },
        std::vector<LookupResult>{});
    // The catalog may list one game twice; the list shows it once so its rows stay distinct.
    std::vector<LookupResult> distinct;
    distinct.reserve(hits.size());
    for (LookupResult& hit : hits) {
        if (std::find(distinct.begin(), distinct.end(), hit) == distinct.end())
            distinct.push_back(std::move(hit));
    }
    return LookUpFound{.query = query, .results = std::move(distinct), .owned = {}};
}

LookUpResults markOwned(const domain::ObserveYourGamesUseCase& games, LookUpResults answer,
                        const YourGames& yours) {
    auto* found = std::get_if<LookUpFound>(&answer);
    if (found == nullptr) return answer;
    found->owned.clear();
    for (std::size_t i = 0; i < found->results.size(); ++i) {
        if (yours.owned.contains(games.gameId(found->results[i]))) found->owned.insert(i);
    }
    return answer;
}

}  // namespace

std::vector<Console> LookUpViewModel::consoleChips(const std::vector<Console>& all,
                                                   const std::vector<std::string>& yours,
                                                   const std::optional<std::string>& selected) {
    std::map<std::string, const Console*> byKey;
    for (const Console& console : all) byKey[console.first] = &console;
    std::vector<Console> candidates;
    std::set<std::string> seen;
    auto add = [&](const Console& console) {
        if (seen.insert(console.first).second) candidates.push_back(console);
    };
    for (const std::string& key : yours) {
        if (const auto it = byKey.find(key); it != byKey.end()) add(*it->second);
    }
    for (const Console& console : all) add(console);
    if (candidates.size() > CONSOLE_CHIPS) candidates.resize(CONSOLE_CHIPS);
    if (selected) {
        const auto it = byKey.find(*selected);
        const bool shown = std::any_of(candidates.begin(), candidates.end(),
                                       [&](const Console& c) { return c.first == *selected; });
        if (it != byKey.end() && !shown) candidates.push_back(*it->second);
    }
    return candidates;
}

LookUpViewModel::LookUpViewModel(UseCases useCases, util::MainDispatcher& main,
                                 const util::TimeSource& time, QObject* parent)
    : QObject(parent),
      useCases_(std::move(useCases)),
      main_(main),
      yourGames_(yourGamesOrEmpty(useCases_.observeYourGames), time, YourGames{}),
      results_(
          util::combine(query_.flow()
                            .debounce(time,
                                      [](const LookUpQuery& q) {
                                          return isBlank(q.text) ? std::chrono::milliseconds(0)
                                                                 : QUIET_TIME;
                                      })
                            .distinctUntilChanged()
                            .transformLatest<LookUpResults>(
                                [lookUp = useCases_.lookUpGames](
                                    const LookUpQuery& q, const util::Emitter<LookUpResults>& out) {
                                    if (isBlank(q.text)) {
                                        out.emit(LookUpIdle{});
                                    } else {
                                        out.emit(search(lookUp, q));
                                    }
                                }),
                        yourGames_.flow(),
                        [games = useCases_.observeYourGames](const LookUpResults& answer,
                                                             const YourGames& yours) {
                            return markOwned(games, answer, yours);
                        }),
          time, LookUpIdle{}),
      consoles_(util::combine(consoleList_.flow(), yourGames_.flow(),
                              query_.flow()
                                  .map([](const LookUpQuery& q) { return q.console; })
                                  .distinctUntilChanged(),
                              [](const std::vector<Console>& all, const YourGames& yours,
                                 const std::optional<std::string>& selected) {
                                  return ConsoleChips{
                                      .shown = consoleChips(all, yours.consoles, selected),
                                      .all = all};
                              }),
                time, ConsoleChips{}),
      searching_(util::combine(query_.flow(), results_.flow(),
                               [](const LookUpQuery& q, const LookUpResults& r) {
                                   if (isBlank(q.text)) return false;
                                   const auto* found = std::get_if<LookUpFound>(&r);
                                   return found == nullptr || !(found->query == q);
                               }),
                 time, false) {
    scope_.launch([this] {
        consoleList_.set(util::orFallback(
            [&] {
                const auto platforms = useCases_.listConsoles.invoke();
                return std::vector<Console>(platforms.begin(), platforms.end());
            },
            std::vector<Console>{}));
    });
}

LookUpViewModel::~LookUpViewModel() {
    resultsWatch_.cancel();
    searchingWatch_.cancel();
    consolesWatch_.cancel();
    scope_.cancel();
}

void LookUpViewModel::onTextChanged(std::string text) {
    query_.update(
        [&](const LookUpQuery& q) { return LookUpQuery{.text = text, .console = q.console}; });
    Q_EMIT queryChanged();
}

void LookUpViewModel::setText(const QString& text) {
    onTextChanged(text.toStdString());
}

void LookUpViewModel::onConsoleSelected(std::optional<std::string> key) {
    query_.update([&](const LookUpQuery& q) {
        const bool again = q.console && key && *q.console == *key;
        return LookUpQuery{.text = q.text, .console = again ? std::nullopt : key};
    });
    Q_EMIT queryChanged();
}

void LookUpViewModel::selectConsole(const QString& key) {
    onConsoleSelected(key.isEmpty() ? std::nullopt : std::optional(key.toStdString()));
}

std::optional<int64_t> LookUpViewModel::price(const domain::LookupResult& result) const {
    return util::recoverFailure(
        [&]() -> std::optional<int64_t> {
            const YourGames yours = yourGames_.value();
            const auto owned = yours.owned.find(useCases_.observeYourGames.gameId(result));
            if (owned != yours.owned.end()) return useCases_.scanForOwnedItem.invoke(owned->second);
            return useCases_.priceLookupResult.invoke(result);
        },
        [&](const std::exception& error) -> std::optional<int64_t> {
            util::AppLog::log("LookUp", [&] { return std::string("not saved: ") + error.what(); });
            return std::nullopt;
        });
}

std::optional<int64_t> LookUpViewModel::priceAsTyped(const std::string& title,
                                                     const std::string& platform) const {
    return util::orFallback(
        [&]() -> std::optional<int64_t> {
            return useCases_.saveManualGame.invoke(title, platform, std::nullopt);
        },
        std::nullopt);
}

std::vector<domain::LookupResult> LookUpViewModel::suggestions(const std::string& title) const {
    return util::orFallback(
        [&] { return useCases_.lookUpGames.invoke(title, std::nullopt, SUGGESTION_LIMIT); },
        std::vector<domain::LookupResult>{});
}

void LookUpViewModel::launchOpen(std::function<std::optional<int64_t>()> price,
                                 std::function<void()> onFailure) {
    // A second tap while the first is saving would save, and open, the game twice.
    if (opening_) return;
    opening_ = true;
    scope_.launch([this, price = std::move(price), onFailure = std::move(onFailure)] {
        const std::optional<int64_t> id = price();
        scope_.launch(main_, [this, id, onFailure] {
            opening_ = false;
            if (id) {
                Q_EMIT scanReady(*id);
            } else {
                onFailure();
            }
        });
    });
}

void LookUpViewModel::open(int index) {
    const auto* found = std::get_if<LookUpFound>(&shownResults_);
    if (found == nullptr || index < 0 || static_cast<std::size_t>(index) >= found->results.size())
        return;
    launchOpen([this, hit = found->results[static_cast<std::size_t>(index)]] { return price(hit); },
               [] {});
}

void LookUpViewModel::openTyped(const QString& title, const QString& platform) {
    launchOpen(
        [this, t = title.toStdString(), p = platform.toStdString()] { return priceAsTyped(t, p); },
        [this, title, platform] { Q_EMIT typedFailed(title, platform); });
}

QString LookUpViewModel::text() const {
    return qt(query_.value().text);
}

QString LookUpViewModel::console() const {
    return qt(query_.value().console.value_or(""));
}

void LookUpViewModel::setObserved(bool observed) {
    if (observed == observed_) return;
    observed_ = observed;
    if (observed) {
        resultsWatch_ = results_.flow().subscribe(main_, [this](const LookUpResults& r) {
            if (r == shownResults_) return;
            shownResults_ = r;
            Q_EMIT resultsChanged();
        });
        searchingWatch_ = searching_.flow().subscribe(main_, [this](bool busy) {
            if (busy == shownSearching_) return;
            shownSearching_ = busy;
            Q_EMIT searchingChanged();
        });
        consolesWatch_ = consoles_.flow().subscribe(main_, [this](const ConsoleChips& c) {
            if (c == shownConsoles_) return;
            shownConsoles_ = c;
            Q_EMIT consolesChanged();
        });
    } else {
        resultsWatch_.cancel();
        searchingWatch_.cancel();
        consolesWatch_.cancel();
    }
    Q_EMIT observedChanged();
}

int LookUpViewModel::resultCount() const {
    const auto* found = std::get_if<LookUpFound>(&shownResults_);
    return found == nullptr ? 0 : static_cast<int>(found->results.size());
}

namespace {
QList<Choice> consoleList(const std::vector<Console>& consoles) {
    QList<Choice> list;
    for (const Console& c : consoles)
        list.append(Choice{.key = qt(c.first), .label = qt(c.second)});
    return list;
}
}  // namespace

QList<Choice> LookUpViewModel::shownConsoles() const {
    return consoleList(shownConsoles_.shown);
}

QList<Choice> LookUpViewModel::allConsoles() const {
    return consoleList(shownConsoles_.all);
}

}  // namespace cartavo::presentation
