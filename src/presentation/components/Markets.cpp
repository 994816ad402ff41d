#include "presentation/components/Markets.h"

#include "domain/model/Market.h"
#include "presentation/i18n/LanguageFollower.h"

namespace cartavo::presentation {
namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

domain::Market marketNamed(const QString& name) {
    return domain::fromName<domain::Market>(name.toStdString());
}

}  // namespace

Markets::Markets(QObject* parent) : QObject(parent) {
    subscription_ = followLanguage(*this, [this](const i18n::AppStrings& next) { show(next); });
}

QString Markets::currencyOf(const QString& market) const {
    return qt(domain::properties(marketNamed(market)).currency);
}

void Markets::show(const i18n::AppStrings& strings) {
    if (shown_ == &strings) return;
    shown_ = &strings;
    const i18n::ComponentStrings& texts = strings.components();
    QList<MarketEntry> entries;
    for (domain::Market market : domain::entries<domain::Market>) {
        const std::string_view currency = domain::properties(market).currency;
        entries.append(MarketEntry{.market = qt(domain::nameOf(market)),
                                   .name = qt(texts.marketName(market)),
                                   .currency = qt(currency),
                                   .currencyName = qt(texts.currencyName(currency))});
    }
    entries_ = std::move(entries);
    Q_EMIT entriesChanged();
}

}  // namespace cartavo::presentation
