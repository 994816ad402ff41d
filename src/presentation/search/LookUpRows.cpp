#include "presentation/search/LookUpRows.h"

#include <algorithm>
#include <set>
#include <utility>

#include "domain/model/IgdbImageUrl.h"
#include "domain/model/RegionNames.h"
#include "i18n/Strings.h"
#include "presentation/components/DisplayTexts.h"
#include "util/text/Unicode.h"

namespace cartavo::presentation {

namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string keyOf(const domain::LookupResult& hit) {
    return hit.platformKey + "/" + hit.title;
}

}  // namespace

std::string hitSupportingLine(const domain::LookupResult& hit, domain::Market market) {
    std::string line = shortConsoleName(hit.platformName, market);
    const auto add = [&line](const std::string& part) {
        if (part.empty()) return;
        if (!line.empty()) line += " \u00B7 ";
        line += part;
    };
    if (hit.releaseYear) add(std::to_string(*hit.releaseYear));
    if (hit.region) add(domain::displayRegion(*hit.region));
    return line;
}

LookUpRows::LookUpRows(QObject* parent) : KeyedListModel(parent) {}

int LookUpRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LookUpRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case TitleRole: return qt(row.hit.title);
        case SupportingRole: return qt(hitSupportingLine(row.hit, market_));
        case CoverRole:
            return qt(domain::IgdbImageUrl::coverSmall(row.hit.coverImageId).value_or(""));
        case OwnedRole: return row.owned;
        case ResultIndexRole: return row.resultIndex;
        default: return {};
    }
}

QHash<int, QByteArray> LookUpRows::roleNames() const {
    return {{TitleRole, "title"},
            {SupportingRole, "supporting"},
            {CoverRole, "cover"},
            {OwnedRole, "owned"},
            {ResultIndexRole, "resultIndex"}};
}

void LookUpRows::setViewModel(LookUpViewModel* viewModel) {
    if (viewModel == viewModel_) return;
    disconnect(resultsWatch_);
    disconnect(queryWatch_);
    disconnect(consolesWatch_);
    viewModel_ = viewModel;
    if (viewModel != nullptr) {
        resultsWatch_ =
            connect(viewModel, &LookUpViewModel::resultsChanged, this, &LookUpRows::follow);
        queryWatch_ =
            connect(viewModel, &LookUpViewModel::queryChanged, this, &LookUpRows::typedChanged);
        consolesWatch_ =
            connect(viewModel, &LookUpViewModel::consolesChanged, this, &LookUpRows::chipsChanged);
    }
    follow();
    Q_EMIT viewModelChanged();
    Q_EMIT typedChanged();
    Q_EMIT chipsChanged();
}

QString LookUpRows::market() const {
    return qt(domain::nameOf(market_));
}

void LookUpRows::setMarket(const QString& market) {
    const auto next = domain::fromName<domain::Market>(market.toStdString());
    if (next == market_) return;
    market_ = next;
    if (!rows_.empty()) Q_EMIT dataChanged(index(0), index(count() - 1), {SupportingRole});
    Q_EMIT textsChanged();
    Q_EMIT chipsChanged();
}

void LookUpRows::setLanguage(const QString& language) {
    if (language == language_) return;
    language_ = language;
    if (!rows_.empty()) Q_EMIT dataChanged(index(0), index(count() - 1), {SupportingRole});
    Q_EMIT textsChanged();
    Q_EMIT typedChanged();
}

int64_t LookUpRows::idOf(const domain::LookupResult& hit) {
    const auto [at, added] = ids_.try_emplace(keyOf(hit), nextId_);
    if (added) ++nextId_;
    return at->second;
}

void LookUpRows::follow() {
    std::vector<Row> next;
    if (const LookUpViewModel* viewModel = viewModel_.data()) {
        if (const auto* found = std::get_if<LookUpFound>(&viewModel->shownResults())) {
            next.reserve(found->results.size());
            std::set<int64_t> taken;
            for (std::size_t i = 0; i < found->results.size(); ++i) {
                const domain::LookupResult& hit = found->results[i];
                const int64_t id = idOf(hit);
                // The view model lists each hit once; a repeated key would break the model.
                if (!taken.insert(id).second) continue;
                next.push_back(Row{.id = id,
                                   .hit = hit,
                                   .owned = found->owned.contains(i),
                                   .resultIndex = static_cast<int>(i)});
            }
        }
    }
    const int before = count();
    replaceRows(rows_, std::move(next), [](const Row& row) { return row.id; });
    // Only the keys shown keep their ids.
    std::erase_if(ids_, [this](const auto& entry) {
        return std::none_of(rows_.begin(), rows_.end(),
                            [&](const Row& row) { return row.id == entry.second; });
    });
    if (count() != before) Q_EMIT countChanged();
    Q_EMIT typedChanged();
}

QString LookUpRows::typedTitle() const {
    const LookUpViewModel* viewModel = viewModel_.data();
    if (viewModel == nullptr) return {};
    const LookUpQuery query = viewModel->query();
    return qt(util::trim(query.text));
}

QString LookUpRows::asTypedText() const {
    const std::string title = typedTitle().toStdString();
    const auto& scan = i18n::Strings::instance().current().scan();
    return qt(rows_.empty() ? scan.noMatchPriceAsTyped(title) : scan.notListedPriceAsTyped(title));
}

QList<Choice> LookUpRows::chips() const {
    QList<Choice> chips;
    const LookUpViewModel* viewModel = viewModel_.data();
    if (viewModel == nullptr) return chips;
    for (const auto& [key, name] : viewModel->shownChips().shown) {
        chips.append(Choice{.key = qt(key), .label = qt(shortConsoleName(name, market_))});
    }
    return chips;
}

}  // namespace cartavo::presentation
