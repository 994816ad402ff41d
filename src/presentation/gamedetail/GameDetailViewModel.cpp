/*
 * Drives the price page of one scan. A load clears what the previous one left, subscribes to the
 * owned copies and the waiting set, then runs a worker task that puts up the page first and its
 * prices second. The arriving prices fan out to the waiting set, the snapshot stored on the scan
 * and the values of the owned copies. The current id and the load job decide what still counts:
 * cancelled work, or prices for another scan, never reach the page. Corrections, newly ready keys
 * and a scan leaving the waiting set all lead back into the same reload.
 */
#include "presentation/gamedetail/GameDetailViewModel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "domain/model/Enums.h"
#include "domain/model/Source.h"
#include "domain/pricing/PriceAnalyzer.h"
#include "domain/usecase/TypedGame.h"
#include "i18n/Strings.h"
#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Combine.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/RunOn.h"
#include "util/text/Unicode.h"

namespace cartavo::presentation {
namespace {

constexpr const char* TAG = "GameDetail";

// A blank what() would put an empty error on the page, so the fallback takes its place. Both are
// views, hence the copy into an owned string.
std::string messageOr(const std::exception& error, std::string_view fallback) {
    const std::string_view message = error.what();
    return util::isBlank(message) ? std::string(fallback) : std::string(message);
}

// One configured source is enough to make this false, even if that source returned no price.
bool everySourceMissing(const domain::GamePricing& pricing) {
    return std::all_of(
        domain::entries<domain::Source>.begin(), domain::entries<domain::Source>.end(),
        [&](domain::Source source) { return pricing.notConfigured.contains(source); });
}

// Called from the constructor's initialiser list, where an escaping exception would prevent the
// view model from being built; a failed read gives the US market instead.
domain::Market savedMarket(domain::SettingsRepository& settings) {
    return util::orFallback([&] { return settings.currentMarket(); }, domain::Market::US);
}

}  // namespace

GameDetailViewModel::GameDetailViewModel(UseCases useCases, util::MainDispatcher& main,
                                         QObject* parent)
    : QObject(parent),
      useCases_(std::move(useCases)),
      main_(main),
      market_(savedMarket(useCases_.settings)),
      suggestionSource_([lookUp = useCases_.lookUpGames](const std::string& title) {
          // A failed lookup gives an empty list rather than an error. The closure owns a copy of
          // the use case, so it does not depend on this object's members.
          return util::orFallback(
              [&] { return lookUp.invoke(title, std::nullopt, SUGGESTION_LIMIT); },
              std::vector<domain::LookupResult>{});
      }),
      scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {
    marketSubscription_ = useCases_.settings.observeMarket().subscribe(
        main, [this](domain::Market market) { setMarket(market); },
        [](std::exception_ptr) {
            util::AppLog::log(TAG, [] { return "the market stream failed"; });
        });
}

GameDetailViewModel::~GameDetailViewModel() {
    end();
}

// The subscriptions stop before the scope because their callbacks launch tasks into it. The
// destructor calls this again after an explicit end(), so the cancels have to tolerate being
// repeated.
void GameDetailViewModel::end() {
    marketSubscription_.cancel();
    ownedSubscription_.cancel();
    ownedValuesSubscription_.cancel();
    changesSubscription_.cancel();
    awaitingSubscription_.cancel();
    scope_.cancel();
}

std::vector<domain::LookupResult> GameDetailViewModel::suggestions(std::string_view title) const {
    return util::orFallback(
        [&] { return useCases_.lookUpGames.invoke(title, std::nullopt, SUGGESTION_LIMIT); },
        std::vector<domain::LookupResult>{});
}

// The name is kept as a bare pointer until the task runs, so pass a string literal or something
// that lives as long. The returned job lets a caller wait for the work, as recordSnapshot() does
// to keep its writes in order.
template <class Work>
util::Job GameDetailViewModel::runGuarded(const char* what, Work work) {
    return scope_.launch([what, work = std::move(work)] {
        try {
            work();
        } catch (const std::exception& error) {
            util::AppLog::log(TAG, [&] { return std::string(what) + " failed: " + error.what(); });
        }
    });
}

void GameDetailViewModel::load(int64_t scannedGameId) {
    // A load still under way also counts as current, so a second call with the same id does not
    // restart it. Only the error state lets the same id through.
    if (currentId_ == scannedGameId && !std::holds_alternative<DetailError>(uiState_)) return;
    reload(scannedGameId);
}

void GameDetailViewModel::retryPricing() {
    if (currentId_) reload(*currentId_);
}

void GameDetailViewModel::reload(int64_t scannedGameId) {
    // Once end() has run, a late call must not open new subscriptions or replace the state that
    // stays readable.
    if (scope_.isCancelled()) return;
    currentId_ = scannedGameId;
    // Everything belonging to the old load stops before its data is cleared; otherwise a late
    // delivery could refill the lists with the previous scan's copies.
    loadJob_.cancel();
    ownedSubscription_.cancel();
    ownedValuesSubscription_.cancel();
    changesSubscription_.cancel();
    awaitingSubscription_.cancel();
    if (!owned_.empty()) {
        owned_.clear();
        Q_EMIT ownedChanged();
    }
    if (!ownedChanges_.empty()) {
        ownedChanges_.clear();
        Q_EMIT ownedChangesChanged();
    }
    // This has to come before observeOwned(): priced_ keeps its last value, so a new subscription
    // would otherwise find the old prices and value this scan's copies with them.
    priced_.set(std::nullopt);
    observeOwned(scannedGameId);
    setUiState(DetailLoading{});
    // Launched last, so that the id, the subscriptions and the loading state are in place before
    // any result can come back.
    loadJob_ = scope_.launch([this, scannedGameId] { loadAndPrice(scannedGameId); });
}

void GameDetailViewModel::loadAndPrice(int64_t scannedGameId) {
    std::optional<domain::ScannedGame> scan;
    // Tells a read that threw from an id without a scan. Both leave scan empty, but only the first
    // is offered as retryable.
    bool readFailed = false;
    try {
        scan = useCases_.getScannedGame.invoke(scannedGameId);
    } catch (const std::exception& error) {
        readFailed = true;
        util::AppLog::log(TAG,
                          [&] { return std::string("reading the scan failed: ") + error.what(); });
    }
    if (!scan) {
        util::runOn(main_, [this, readFailed] {
            const i18n::PriceStrings& texts = i18n::Strings::instance().current().price();
            setUiState(DetailError{
                .message = std::string(readFailed ? texts.scanNotRead() : texts.gameNotFound()),
                .retryable = readFailed});
        });
        return;
    }

    DetailLoaded loaded{.scannedGame = *scan, .pricingState = PricingLoading{}};
    // The catalog match is optional: a failure is only flagged on the page, and pricing goes on
    // because it uses the recognized game and the barcode, not the match.
    try {
        loaded.catalogMatch = useCases_.findCatalogMatch.invoke(scan->recognizedGame);
    } catch (const std::exception& error) {
        loaded.catalogFailed = true;
        util::AppLog::log(TAG, [&] { return std::string("the catalog failed: ") + error.what(); });
    }
    // Preselects the condition of the first owned copy. Without copies, or when reading them
    // fails, no condition is selected and the page falls back on its own choice.
    loaded.selectedCondition = util::orFallback(
        [&]() -> std::optional<domain::ItemCondition> {
            const auto items = useCases_.observeOwnedForScan.invoke(scannedGameId).first();
            if (items.empty()) return std::nullopt;
            return items.front().condition;
        },
        std::nullopt);
    // The lambda moves from a local captured by reference, so this relies on runOn() not returning
    // before the lambda has finished.
    util::runOn(main_, [this, &loaded] {
        // keysReady_ belongs to the UI thread, so it is noted here, just before the prices are
        // requested. keyStatusChanged() uses the note to avoid asking again for prices that were
        // already requested with the keys ready.
        pricedWithKeysReady_ = keysReady_;
        setUiState(std::move(loaded));
    });

    // The answer travels separately from the page's pricing state. If analyze() throws after the
    // sources have answered, the page shows an error while the waiting set is still told about the
    // answer.
    std::optional<domain::GamePricing> answer;
    PricingState pricing = PricingLoading{};
    try {
        answer = useCases_.getPricing.invoke(scan->recognizedGame, scan->barcode);
        domain::PriceAnalysis analysis =
            domain::PriceAnalyzer::analyze(*answer, domain::pricingPolicy(answer->market));
        pricing = PricingLoaded{.pricing = *answer, .analysis = std::move(analysis)};
    } catch (const std::exception& error) {
        pricing = PricingError{
            .message =
                messageOr(error, i18n::Strings::instance().current().price().pricingFetchFailed())};
    }
    util::runOn(main_, [&] { applyPricing(scannedGameId, std::move(pricing), std::move(answer)); });
}

void GameDetailViewModel::applyPricing(int64_t scannedGameId, PricingState pricing,
                                       std::optional<domain::GamePricing> answer) {
    // Prices attach only to a loaded page of the same scan; an error page or another scan leaves
    // them unused.
    const auto* current = std::get_if<DetailLoaded>(&uiState_);
    if (current == nullptr || current->scannedGame.id != scannedGameId) return;
    // Edited as a copy because setUiState() compares old and new: a change made in place would
    // look equal and send no signal. The steps below read this copy, since the pointer into
    // uiState_ is no longer reliable once the state is replaced.
    DetailLoaded next = *current;
    next.pricingState = std::move(pricing);
    const domain::ScannedGame scan = next.scannedGame;
    const std::optional<domain::CatalogGame> match = next.catalogMatch;
    setUiState(next);

    // Comes before the early return below so that failed pricing is noted too, with an empty
    // answer.
    runGuarded("noting the waiting set",
               [awaiting = useCases_.awaitingPrice, scan, answer] { awaiting.note(scan, answer); });

    const auto* loaded = std::get_if<PricingLoaded>(&next.pricingState);
    if (loaded == nullptr) return;
    const domain::ItemCondition condition = next.condition();
    const domain::ConditionPricing* shown = loaded->analysis.get(condition);
    // The scan is as this load read it, so the haptic marks a first price: no snapshot stored yet
    // and a suggestion for the shown condition. A later load that finds a stored snapshot stays
    // silent.
    if (!scan.priceSnapshot && shown != nullptr && shown->suggestion) {
        haptics_.send(Haptic::Priced);
    }
    recordSnapshot(scannedGameId, loaded->analysis, condition);
    // Setting this is what lets valueOwned() start recording. The catalog ids stay empty when
    // there was no match or the catalog failed.
    priced_.set(Priced{.analysis = loaded->analysis,
                       .igdbId = match ? match->igdbId : std::nullopt,
                       .igdbCoverImageId = match ? match->igdbCoverImageId : std::nullopt});
}

void GameDetailViewModel::recordSnapshot(int64_t scannedGameId,
                                         const domain::PriceAnalysis& analysis,
                                         domain::ItemCondition condition) {
    const domain::ConditionPricing* entry = analysis.get(condition);
    // A condition without a suggested price writes nothing, so an earlier snapshot stays as it
    // was.
    if (entry == nullptr || !entry->suggestion) return;
    // Conditions chosen in quick succession must not have their writes overtake each other.
    snapshotJob_ = runGuarded("saving the price snapshot",
                              [save = useCases_.savePriceSnapshot, previous = snapshotJob_,
                               scannedGameId, cents = entry->suggestion->listCents, condition,
                               currency = std::string(analysis.currency())] {
                                  // Each write holds the job before it: for choices A, B and C, C
                                  // waits for B and B for A, so C is stored last. The first write
                                  // joins a default-made job, which must return at once. The
                                  // values were copied into the task because the analysis
                                  // reference may be gone by now.
                                  previous.join();
                                  save.invoke(scannedGameId, cents, condition, currency);
                              });
}

void GameDetailViewModel::observeOwned(int64_t scannedGameId) {
    util::MainDispatcher& main = main_;
    const auto logFailure = [](const char* what) {
        return [what](std::exception_ptr) {
            util::AppLog::log(TAG, [&] { return std::string(what) + " stream failed"; });
        };
    };
    changesSubscription_ = useCases_.observeOwnedValueChanges.invoke(scannedGameId)
                               .subscribe(
                                   main,
                                   [this](const std::map<int64_t, domain::ValueChange>& changes) {
                                       if (changes == ownedChanges_) return;
                                       ownedChanges_ = changes;
                                       Q_EMIT ownedChangesChanged();
                                   },
                                   logFailure("the value-change"));
    // Cleared before subscribing, so that an initial "not waiting" is not taken for leaving the
    // set. Left set, the flag could make one retry set off another.
    wasAwaiting_ = false;
    // Changes that concern only other scans are filtered out. For scan 7, the sets {3}, {3,7}, {7}
    // and {} map to false, true, true, false, and onAwaiting() receives false, true, false.
    awaitingSubscription_ =
        useCases_.awaitingPrice.observe()
            .map([scannedGameId](const std::set<int64_t>& ids) {
                return ids.contains(scannedGameId);
            })
            .distinctUntilChanged()
            .subscribe(
                main, [this, scannedGameId](bool waiting) { onAwaiting(scannedGameId, waiting); },
                logFailure("the waiting-set"));
    ownedSubscription_ =
        useCases_.observeOwnedForScan.invoke(scannedGameId)
            .subscribe(
                main, [this](const std::vector<domain::OwnedItem>& items) { onOwned(items); },
                logFailure("the owned-items"));
    valueOwned(scannedGameId);
}

void GameDetailViewModel::valueOwned(int64_t scannedGameId) {
    // The owned items and the prices arrive in either order: once both are there, every item
    // is valued from the prices, and each item that turns up unvalued later (added elsewhere)
    // from the same prices.
    ownedValuesSubscription_ =
        util::combine(useCases_.observeOwnedForScan.invoke(scannedGameId), priced_.flow(),
                      [](const std::vector<domain::OwnedItem>& items,
                         const std::optional<Priced>& priced) { return std::pair(items, priced); })
            .filter([](const auto& both) { return both.second.has_value(); })
            .subscribe(
                [this, valuedAll = false](const auto& both) mutable {
                    const auto& [items, priced] = both;
                    std::vector<domain::OwnedItem> due;
                    std::optional<int64_t> igdbId;
                    std::optional<std::string> coverId;
                    // The first pass takes every item, valued or not, and carries the catalog ids.
                    // Later passes take only items without a value and leave the ids empty.
                    // Recording can itself change the items and bring the callback back, but an
                    // item that has received its value is then no longer due.
                    if (!std::exchange(valuedAll, true)) {
                        due = items;
                        igdbId = priced->igdbId;
                        coverId = priced->igdbCoverImageId;
                    } else {
                        std::copy_if(
                            items.begin(), items.end(), std::back_inserter(due),
                            [](const domain::OwnedItem& item) { return !item.valueCents; });
                    }
                    if (due.empty()) return;
                    runGuarded("recording owned values",
                               [record = useCases_.recordOwnedValues, due = std::move(due),
                                analysis = priced->analysis, igdbId,
                                coverId] { record.invoke(due, analysis, igdbId, coverId); });
                },
                [](std::exception_ptr) {
                    util::AppLog::log(TAG, [] { return "the owned-values stream failed"; });
                });
}

void GameDetailViewModel::onAwaiting(int64_t scannedGameId, bool waiting) {
    // Ignores a delivery meant for a scan the page has since left.
    if (currentId_ != scannedGameId) return;
    const bool left = wasAwaiting_ && !waiting;
    if (left) {
        if (const auto* loaded = std::get_if<DetailLoaded>(&uiState_)) {
            // Leaving the set is a reason to ask again only when the page has nothing to show for
            // it: an error, an unanswered request or no configured source. Prices that did arrive
            // are kept, and so is a load still in progress.
            bool retry = std::holds_alternative<PricingError>(loaded->pricingState);
            if (const auto* prices = std::get_if<PricingLoaded>(&loaded->pricingState)) {
                retry = prices->pricing.unanswered() || everySourceMissing(prices->pricing);
            }
            if (retry) {
                // The reload ends this subscription and starts a new one with a fresh flag.
                retryPricing();
                return;
            }
        }
    }
    wasAwaiting_ = waiting;
}

void GameDetailViewModel::onOwned(std::vector<domain::OwnedItem> items) {
    if (items == owned_) return;
    owned_ = std::move(items);
    Q_EMIT ownedChanged();
}

void GameDetailViewModel::selectCondition(domain::ItemCondition condition) {
    auto* loaded = std::get_if<DetailLoaded>(&uiState_);
    if (loaded == nullptr) return;
    DetailLoaded next = *loaded;
    // The choice is kept even while prices are loading: applyPricing() starts from the current
    // state, so it then uses this condition and records its price.
    next.selectedCondition = condition;
    setUiState(next);
    if (const domain::PriceAnalysis* analysis = next.analysis()) {
        recordSnapshot(next.scannedGame.id, *analysis, condition);
    }
}

void GameDetailViewModel::correct(std::string_view title, std::string_view platform) {
    if (util::isBlank(title)) return;
    applyCorrection(domain::typedGame(title, platform));
}

void GameDetailViewModel::chooseAlternative(const domain::RecognizedGame& game) {
    applyCorrection(game);
}

void GameDetailViewModel::applyCorrection(domain::RecognizedGame game) {
    if (!currentId_ || scope_.isCancelled()) return;
    const int64_t id = *currentId_;
    // The prices under way are for the game being replaced: they must not land on the scan.
    loadJob_.cancel();
    // The correction takes the load's place in loadJob_, so a newer load or correction cancels it
    // like any other load, and its reload then does not pull the page back to this scan.
    loadJob_ = scope_.launch([this, id, game = std::move(game)] {
        // The write is a task of its own, so that a newer load stops waiting for it, not it.
        auto written = scope_.async([this, id, game] { useCases_.correctGame.invoke(id, game); });
        try {
            written.await();
        } catch (const std::exception& error) {
            std::string message =
                messageOr(error, i18n::Strings::instance().current().price().correctionFailed());
            // The error replaces the whole page. It is retryable, and retrying loads the scan as
            // it is stored, without repeating the correction.
            util::runOn(main_, [this, &message] {
                setUiState(DetailError{.message = std::move(message), .retryable = true});
            });
            return;
        }
        // reload() cancels loadJob_, which is this very task; that costs nothing because this is
        // its last step.
        util::runOn(main_, [this, id] { reload(id); });
    });
}

void GameDetailViewModel::own(const domain::OwnedCopy& copy) {
    const auto* loaded = std::get_if<DetailLoaded>(&uiState_);
    if (loaded == nullptr) return;
    const domain::PriceAnalysis* analysis = loaded->analysis();
    const auto& match = loaded->catalogMatch;
    // Everything needed is copied from the page now, as uiState_ may have changed by the time the
    // worker runs. While prices are loading the analysis is empty: the copy is added all the same,
    // and valueOwned() can value it once they arrive.
    scope_.launch([this, scannedGameId = loaded->scannedGame.id, copy,
                   analysis = analysis ? std::optional(*analysis) : std::nullopt,
                   igdbId = match ? match->igdbId : std::nullopt,
                   coverId = match ? match->igdbCoverImageId : std::nullopt] {
        bool failed = false;
        try {
            (void)useCases_.ownScannedGame.invoke(scannedGameId, copy, analysis, igdbId, coverId);
        } catch (const std::exception& error) {
            failed = true;
            util::AppLog::log(TAG,
                              [&] { return std::string("adding a copy failed: ") + error.what(); });
        }
        // Runs on the UI thread without the worker waiting for it. The copy's condition is
        // selected even when adding it failed.
        scope_.launch(main_, [this, failed, condition = copy.condition] {
            if (failed) failCopy(CopyFailure::Add);
            selectCondition(condition);
        });
    });
}

void GameDetailViewModel::updateOwned(const domain::OwnedItem& item,
                                      const domain::OwnedCopy& copy) {
    // The page moves to the new condition at once, without waiting for the write below or
    // depending on its success.
    if (copy.condition != item.condition) selectCondition(copy.condition);
    // Starts from the existing item so that its id and the fields that are not edited here are
    // written back unchanged.
    domain::OwnedItem edited = item;
    edited.condition = copy.condition;
    edited.quantity = copy.quantity;
    edited.pricePaidCents = copy.pricePaidCents;
    edited.notes = copy.notes;
    edited.pricePaidCurrency = copy.pricePaidCurrency;
    scope_.launch([this, edited = std::move(edited)] {
        try {
            useCases_.updateOwnedItem.invoke(edited);
        } catch (const std::exception& error) {
            util::AppLog::log(TAG,
                              [&] { return std::string("saving a copy failed: ") + error.what(); });
            scope_.launch(main_, [this] { failCopy(CopyFailure::Update); });
        }
    });
}

void GameDetailViewModel::removeOwned(const domain::OwnedItem& item) {
    // The list is not touched here: the copy leaves owned_ when the owned-items stream delivers
    // the new list, so a failed removal leaves it in view.
    scope_.launch([this, id = item.id] {
        try {
            useCases_.removeOwnedItem.invoke(id);
        } catch (const std::exception& error) {
            util::AppLog::log(
                TAG, [&] { return std::string("removing a copy failed: ") + error.what(); });
            scope_.launch(main_, [this] { failCopy(CopyFailure::Remove); });
        }
    });
}

void GameDetailViewModel::failCopy(CopyFailure failure) {
    // A second failure of the same kind sends no signal until the first is acknowledged, which
    // resets the value to None through this same method.
    if (copyFailure_ == failure) return;
    copyFailure_ = failure;
    Q_EMIT copyFailureChanged();
}

void GameDetailViewModel::acknowledgeCopyFailure() {
    failCopy(CopyFailure::None);
}

void GameDetailViewModel::setWindow(std::optional<PriceWindow> window) {
    if (window_ == window) return;
    window_ = std::move(window);
    Q_EMIT windowChanged();
}

void GameDetailViewModel::keyStatusChanged(const domain::ApiKeysStatus& status) {
    // Stored even when no page is loaded, because the next load notes it before asking for prices.
    keysReady_ = std::holds_alternative<domain::Ready>(status);
    if (!keysReady_ || pricedWithKeysReady_) return;
    const auto* loaded = std::get_if<DetailLoaded>(&uiState_);
    if (loaded == nullptr) return;
    const auto* prices = std::get_if<PricingLoaded>(&loaded->pricingState);
    // Only prices that lack a source are worth asking again. For example, prices requested with
    // the keys missing are retried when the status turns ready; that load notes the keys as ready,
    // so the next ready status returns early above.
    if (prices != nullptr && !prices->pricing.notConfigured.empty()) retryPricing();
}

void GameDetailViewModel::setUiState(GameDetailUiState state) {
    // An equal state is dropped without a signal, so callers can pass a rebuilt state without
    // checking whether it differs.
    if (uiState_ == state) return;
    uiState_ = std::move(state);
    Q_EMIT uiStateChanged();
}

void GameDetailViewModel::setMarket(domain::Market market) {
    if (market_ == market) return;
    market_ = market;
    Q_EMIT marketChanged();
}

}  // namespace cartavo::presentation
