#include "presentation/gamedetail/GameDetailView.h"

#include <QDesktopServices>
#include <QQmlEngine>
#include <QUrl>
#include <algorithm>

#include "domain/listing/ListingDraftWriter.h"
#include "domain/model/Enums.h"
#include "presentation/ScreenRegistry.h"
#include "presentation/components/ComponentServices.h"
#include "presentation/gamedetail/PricePageServices.h"
#include "presentation/gamedetail/PricePageTexts.h"
#include "presentation/gamedetail/PricingTexts.h"
#include "presentation/gamedetail/SharedPriceText.h"
#include "presentation/i18n/LanguageFollower.h"
#include "util/text/Unicode.h"

namespace cartavo::presentation {
namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <class T>
bool replace(T& member, T next) {
    if (member == next) return false;
    member = std::move(next);
    return true;
}

bool everySourceMissing(const domain::GamePricing& pricing) {
    return std::all_of(
        domain::entries<domain::Source>.begin(), domain::entries<domain::Source>.end(),
        [&](domain::Source source) { return pricing.notConfigured.contains(source); });
}

const domain::OwnedItem* ownedItem(const GameDetailViewModel& viewModel, int64_t id) {
    const auto& items = viewModel.owned();
    const auto it = std::find_if(items.begin(), items.end(),
                                 [id](const domain::OwnedItem& item) { return item.id == id; });
    return it == items.end() ? nullptr : &*it;
}

}  // namespace

GameDetailView::GameDetailView(QObject* parent)
    : QObject(parent),
      clock_(&util::SystemClock::instance()),
      zones_(&util::SystemTimeZoneProvider::instance()) {
    today_ = zones_->current().localDate(clock_->now());
}

GameDetailView::GameDetailView(util::MainDispatcher& main, domain::ApiKeyRepository* keys,
                               const util::Clock& clock, const util::TimeZoneProvider& zones,
                               QObject* parent)
    : QObject(parent), main_(&main), keys_(keys), clock_(&clock), zones_(&zones) {
    today_ = zones_->current().localDate(clock_->now());
    componentComplete();
}

GameDetailView::~GameDetailView() = default;

void GameDetailView::componentComplete() {
    if (complete_) return;
    complete_ = true;
    if (main_ == nullptr) {
        const ScreenRegistry& registry = ScreenRegistry::of(qmlEngine(this));
        main_ = &registry.services<ComponentServices>()->mainDispatcher();
        keys_ = registry.services<PricePageServices>()->apiKeys;
    }
    language_ = followLanguage(*this, [this](const i18n::AppStrings& strings) {
        strings_ = &strings;
        rebuild();
    });
    watchKeys();
}

void GameDetailView::watchKeys() {
    if (keys_ == nullptr || main_ == nullptr) return;
    const auto follow = [this](const domain::ApiKeysStatus& status) {
        const auto* unavailable = std::get_if<domain::Unavailable>(&status);
        const bool notSetUp =
            unavailable != nullptr && unavailable->problem == domain::ApiKeysProblem::NOT_SET_UP;
        if (notSetUp == keysNotSetUp_) return;
        keysNotSetUp_ = notSetUp;
        rebuild();
    };
    follow(keys_->status().value());
    if (GameDetailViewModel* viewModel = viewModel_.data()) {
        viewModel->keyStatusChanged(keys_->status().value());
    }
    keyStatus_ =
        keys_->status().subscribe(*main_, [this, follow](const domain::ApiKeysStatus& status) {
            follow(status);
            if (GameDetailViewModel* viewModel = viewModel_.data())
                viewModel->keyStatusChanged(status);
        });
}

void GameDetailView::setViewModel(GameDetailViewModel* viewModel) {
    if (viewModel_ == viewModel) return;
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    viewModel_ = viewModel;
    if (viewModel != nullptr) {
        for (auto signal :
             {&GameDetailViewModel::uiStateChanged, &GameDetailViewModel::marketChanged,
              &GameDetailViewModel::ownedChanged, &GameDetailViewModel::ownedChangesChanged,
              &GameDetailViewModel::windowChanged, &GameDetailViewModel::copyFailureChanged}) {
            connections_.append(connect(viewModel, signal, this, &GameDetailView::rebuild));
        }
        connections_.append(
            connect(viewModel, &QObject::destroyed, this, &GameDetailView::rebuild));
        if (keys_ != nullptr) viewModel->keyStatusChanged(keys_->status().value());
    }
    Q_EMIT viewModelChanged();
    rebuild();
}

const DetailLoaded* GameDetailView::loaded() const {
    const GameDetailViewModel* viewModel = viewModel_.data();
    return viewModel != nullptr ? std::get_if<DetailLoaded>(&viewModel->uiState()) : nullptr;
}

void GameDetailView::rebuild() {
    if (strings_ == nullptr) return;
    const i18n::AppStrings& strings = *strings_;
    GameDetailViewModel* viewModel = viewModel_.data();

    PricePageState state;
    GameHeaderTexts header;
    QStringList alternatives;
    PricingSectionTexts pricing;
    ListingsTexts listings;
    QList<CopyRowTexts> copies;
    CatalogTexts catalog;
    if (viewModel != nullptr) {
        if (const auto* error = std::get_if<DetailError>(&viewModel->uiState())) {
            state = {.kind = QStringLiteral("Error"),
                     .message = qt(error->message),
                     .retryable = error->retryable};
        } else if (const DetailLoaded* page = loaded()) {
            state.kind = QStringLiteral("Loaded");
            header =
                gameHeader(page->scannedGame, page->catalogMatch, viewModel->market(), strings);
            alternatives = alternativeLabels(page->scannedGame.alternatives, viewModel->market());
            pricing = pricingOf(*page);
            listings = listingsOf(*page);
            catalog = catalogOf(*page);
        }
        copies = copyRows(viewModel->owned(), viewModel->ownedChanges(), today_, strings);
    }
    if (replace(state_, std::move(state))) Q_EMIT stateChanged();
    if (replace(header_, std::move(header))) Q_EMIT headerChanged();
    if (replace(alternatives_, std::move(alternatives))) Q_EMIT alternativesChanged();
    if (replace(pricing_, std::move(pricing))) Q_EMIT pricingChanged();
    if (replace(listings_, std::move(listings))) Q_EMIT listingsChanged();
    if (replace(copies_, std::move(copies))) Q_EMIT copiesChanged();
    if (replace(catalog_, std::move(catalog))) Q_EMIT catalogChanged();
    rebuildDialog();

    QString failure;
    if (viewModel != nullptr) {
        const i18n::PriceStrings& price = strings.price();
        switch (viewModel->copyFailure()) {
            case GameDetailViewModel::CopyFailure::None: break;
            case GameDetailViewModel::CopyFailure::Add: failure = qt(price.copyNotAdded()); break;
            case GameDetailViewModel::CopyFailure::Update:
                failure = qt(price.copyNotSaved());
                break;
            case GameDetailViewModel::CopyFailure::Remove:
                failure = qt(price.copyNotRemoved());
                break;
        }
    }
    if (replace(copyFailure_, std::move(failure))) Q_EMIT copyFailureChanged();
}

PricingSectionTexts GameDetailView::pricingOf(const DetailLoaded& page) const {
    const i18n::AppStrings& strings = *strings_;
    const domain::Market shownMarket = viewModel_.data()->market();
    const domain::RecognizedGame& game = page.scannedGame.recognizedGame;
    const std::string query = domain::searchQuery(shownMarket, game.title, game.platform);
    const domain::ItemCondition condition = page.condition();
    const domain::PriceAnalysis* analysis = page.analysis();
    // Amounts and links follow the market the prices were given for, once there are prices.
    const domain::Market market = analysis != nullptr ? analysis->market : shownMarket;
    const std::string_view currency = domain::properties(market).currency;
    const bool fees = domain::chargesSellingFees(market);
    const util::TimeZone zone = zones_->current();
    const util::Instant now = clock_->now();
    const auto& snapshot = page.scannedGame.priceSnapshot;

    PricingSectionTexts out{
        .lastPrice = snapshot ? qt(lastPriceLine(*snapshot, now, zone, strings)) : QString(),
        .shownCondition = qt(domain::nameOf(condition)),
        .chips = conditionChips(analysis, strings),
        .currency = qt(currency),
        .placeholder = placeholderFigures(currency, fees, strings),
        .links = verifyLinks(query, market),
    };
    if (std::holds_alternative<PricingLoading>(page.pricingState)) {
        out.kind = QStringLiteral("Loading");
        return out;
    }
    if (const auto* error = std::get_if<PricingError>(&page.pricingState)) {
        out.kind = QStringLiteral("Error");
        out.error = qt(strings.price().couldNotLoadPrices(error->message));
        return out;
    }
    const domain::GamePricing& answer = std::get<PricingLoaded>(page.pricingState).pricing;
    if (everySourceMissing(answer)) {
        out.kind = QStringLiteral("Unavailable");
        // A build without keys waits for none; the other texts speak of keys on their way.
        out.unavailable = qt(keysNotSetUp_ ? strings.price().pricesNotSetUp()
                                           : strings.price().pricesUnavailable());
        out.links = verifyLinks(query, shownMarket);
        return out;
    }
    out.kind = QStringLiteral("Loaded");
    out.card = answer.unanswered() ? unansweredCard(answer, snapshot, now, zone, strings)
                                   : valueCard(*analysis->get(condition), currency, fees, strings);
    out.notes = sourceNotes(answer, strings);
    return out;
}

ListingsTexts GameDetailView::listingsOf(const DetailLoaded& page) const {
    const auto* prices = std::get_if<PricingLoaded>(&page.pricingState);
    if (prices == nullptr || everySourceMissing(prices->pricing)) return {};
    const domain::ConditionPricing* shown = prices->analysis.get(page.condition());
    if (shown == nullptr || shown->comparables.empty()) return {};
    ListingsTexts out{.header = qt(strings_->price().currentListings(
                          static_cast<int32_t>(shown->comparables.size())))};
    const auto count = std::min<size_t>(shown->comparables.size(), MAX_LISTED_COMPARABLES);
    for (size_t i = 0; i < count; ++i) {
        out.rows.append(comparableRow(shown->comparables[i], *strings_));
    }
    return out;
}

CatalogTexts GameDetailView::catalogOf(const DetailLoaded& page) const {
    const i18n::PriceStrings& price = strings_->price();
    CatalogTexts out{
        .matched = page.catalogMatch.has_value(),
        .heading = qt(price.aboutThisGame()),
        .unavailable = page.catalogFailed ? qt(price.catalogUnavailable()) : QString(),
    };
    if (page.catalogMatch) {
        out.facts = catalogFacts(*page.catalogMatch, *strings_);
        const auto& summary = page.catalogMatch->summary;
        if (summary && !util::isBlank(*summary)) out.summary = qt(*summary);
    }
    return out;
}

void GameDetailView::rebuildDialog() {
    PriceDialogTexts dialog;
    const GameDetailViewModel* viewModel = viewModel_.data();
    const DetailLoaded* page = loaded();
    if (viewModel != nullptr && viewModel->window() && page != nullptr) {
        const i18n::PriceStrings& price = strings_->price();
        const PriceWindow& window = *viewModel->window();
        if (const auto* fix = std::get_if<FixWindow>(&window)) {
            dialog = {.kind = QStringLiteral("Fix"), .entry = fix->entry.get()};
        } else if (std::holds_alternative<DraftWindow>(window)) {
            const domain::PriceAnalysis* analysis = page->analysis();
            const domain::ItemCondition condition = page->condition();
            std::optional<int64_t> cents;
            if (analysis != nullptr) {
                const domain::ConditionPricing* entry = analysis->get(condition);
                if (entry != nullptr && entry->suggestion) cents = entry->suggestion->listCents;
            }
            const auto& scan = page->scannedGame;
            const domain::ListingDraft draft = domain::ListingDraftWriter::draft(
                scan.recognizedGame, condition, cents,
                scan.barcode ? std::optional<std::string_view>(*scan.barcode) : std::nullopt,
                analysis != nullptr ? analysis->market : viewModel->market());
            dialog = {.kind = QStringLiteral("Draft"), .draft = listingDraft(draft, *strings_)};
        } else if (const auto* own = std::get_if<OwnWindow>(&window)) {
            dialog = {
                .kind = QStringLiteral("Own"),
                .copy = own->copy.get(),
                .title = qt(viewModel->owned().empty() ? price.iOwnThis() : price.addCopies())};
        } else if (const auto* edit = std::get_if<EditOwnedWindow>(&window)) {
            // An item that has left the collection (removed, or merged into another) shows no
            // dialog; the window stays as it is.
            if (ownedItem(*viewModel, edit->ownedId) != nullptr) {
                dialog = {.kind = QStringLiteral("EditOwned"),
                          .copy = edit->copy.get(),
                          .title = qt(price.yourCopy())};
            }
        }
    }
    if (replace(dialog_, std::move(dialog))) Q_EMIT dialogChanged();
}

void GameDetailView::load(qint64 scannedGameId) {
    if (GameDetailViewModel* viewModel = viewModel_.data()) viewModel->load(scannedGameId);
}

void GameDetailView::retry() {
    if (GameDetailViewModel* viewModel = viewModel_.data()) viewModel->retryPricing();
}

void GameDetailView::selectCondition(const QString& condition) {
    const std::string name = condition.toStdString();
    const auto entry = domain::entryNamed<domain::ItemCondition>(name);
    GameDetailViewModel* viewModel = viewModel_.data();
    if (viewModel != nullptr && entry) viewModel->selectCondition(*entry);
}

void GameDetailView::chooseAlternative(int index) {
    const DetailLoaded* page = loaded();
    if (page == nullptr || index < 0
        || static_cast<size_t>(index) >= page->scannedGame.alternatives.size()) {
        return;
    }
    const domain::RecognizedGame game = page->scannedGame.alternatives[static_cast<size_t>(index)];
    viewModel_.data()->chooseAlternative(game);
}

void GameDetailView::openFix() {
    const DetailLoaded* page = loaded();
    if (page == nullptr) return;
    auto entry = makeWindowFields<GameEntryFields>();
    entry->setTitle(qt(page->scannedGame.recognizedGame.title));
    entry->setPlatform(qt(page->scannedGame.recognizedGame.platform));
    viewModel_.data()->setWindow(FixWindow{std::move(entry)});
}

void GameDetailView::openOwn() {
    GameDetailViewModel* viewModel = viewModel_.data();
    const DetailLoaded* page = loaded();
    if (viewModel == nullptr || page == nullptr) return;
    const domain::OwnedCopy copy{
        .condition = page->condition(),
        .quantity = 1,
        .pricePaidCurrency = std::string(domain::properties(viewModel->market()).currency)};
    viewModel->setWindow(OwnWindow{makeWindowFields<OwnedCopyFields>(copy)});
}

void GameDetailView::openEdit(int row) {
    GameDetailViewModel* viewModel = viewModel_.data();
    // The copies are rebuilt at every change of the owned items, so their rows are the items'.
    if (viewModel == nullptr || row < 0 || static_cast<size_t>(row) >= viewModel->owned().size()) {
        return;
    }
    const domain::OwnedItem* item = &viewModel->owned()[static_cast<size_t>(row)];
    const int64_t ownedId = item->id;
    const domain::OwnedCopy copy{
        .condition = item->condition,
        .quantity = item->quantity,
        .pricePaidCents = item->pricePaidCents,
        .notes = item->notes,
        .pricePaidCurrency = item->pricePaidCents
                                 ? item->pricePaidCurrency
                                 : std::string(domain::properties(viewModel->market()).currency)};
    viewModel->setWindow(EditOwnedWindow{ownedId, makeWindowFields<OwnedCopyFields>(copy)});
}

void GameDetailView::openDraft() {
    GameDetailViewModel* viewModel = viewModel_.data();
    if (viewModel != nullptr && loaded() != nullptr) viewModel->setWindow(DraftWindow{});
}

void GameDetailView::closeDialog() {
    if (GameDetailViewModel* viewModel = viewModel_.data()) viewModel->setWindow(std::nullopt);
}

void GameDetailView::confirmFix(const QString& title, const QString& platform) {
    GameDetailViewModel* viewModel = viewModel_.data();
    if (viewModel == nullptr) return;
    viewModel->setWindow(std::nullopt);
    viewModel->correct(title.toStdString(), platform.toStdString());
}

void GameDetailView::confirmOwn() {
    GameDetailViewModel* viewModel = viewModel_.data();
    const PriceWindow* window =
        viewModel != nullptr && viewModel->window() ? &*viewModel->window() : nullptr;
    const auto* own = window != nullptr ? std::get_if<OwnWindow>(window) : nullptr;
    if (own == nullptr || !own->copy->paidValid()) return;
    const domain::OwnedCopy copy = own->copy->toCopy();
    viewModel->setWindow(std::nullopt);
    viewModel->own(copy);
}

void GameDetailView::confirmEdit() {
    GameDetailViewModel* viewModel = viewModel_.data();
    const PriceWindow* window =
        viewModel != nullptr && viewModel->window() ? &*viewModel->window() : nullptr;
    const auto* edit = window != nullptr ? std::get_if<EditOwnedWindow>(window) : nullptr;
    if (edit == nullptr || !edit->copy->paidValid()) return;
    const domain::OwnedItem* item = ownedItem(*viewModel, edit->ownedId);
    if (item == nullptr) return;
    const domain::OwnedItem edited = *item;
    const domain::OwnedCopy copy = edit->copy->toCopy();
    viewModel->setWindow(std::nullopt);
    viewModel->updateOwned(edited, copy);
}

void GameDetailView::removeEdited() {
    GameDetailViewModel* viewModel = viewModel_.data();
    const PriceWindow* window =
        viewModel != nullptr && viewModel->window() ? &*viewModel->window() : nullptr;
    const auto* edit = window != nullptr ? std::get_if<EditOwnedWindow>(window) : nullptr;
    if (edit == nullptr) return;
    const domain::OwnedItem* item = ownedItem(*viewModel, edit->ownedId);
    if (item == nullptr) return;
    const domain::OwnedItem removed = *item;
    viewModel->setWindow(std::nullopt);
    viewModel->removeOwned(removed);
}

void GameDetailView::acknowledgeCopyFailure() {
    if (GameDetailViewModel* viewModel = viewModel_.data()) viewModel->acknowledgeCopyFailure();
}

QString GameDetailView::sharedText() const {
    const DetailLoaded* page = loaded();
    if (page == nullptr || page->analysis() == nullptr) return {};
    const domain::PriceAnalysis& analysis = *page->analysis();
    const domain::ItemCondition condition = page->condition();
    const domain::ConditionPricing* entry = analysis.get(condition);
    if (entry == nullptr || !entry->suggestion) return {};
    return qt(sharedPriceText(page->scannedGame.recognizedGame, condition, *entry->suggestion,
                              analysis.market, *strings_));
}

bool GameDetailView::openLink(const QString& address) const {
    if (!isOpenableLink(address)) return false;
    return QDesktopServices::openUrl(QUrl(address));
}

}  // namespace cartavo::presentation
