#include "presentation/components/LocalMarket.h"

#include "domain/model/Market.h"

namespace cartavo::presentation {
namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

LocalMarket::LocalMarket(QObject* parent)
    : QObject(parent), market_(qt(domain::nameOf(domain::DEFAULT<domain::Market>))) {}

void LocalMarket::setMarket(const QString& market) {
    const QString known =
        qt(domain::nameOf(domain::fromName<domain::Market>(market.toStdString())));
    if (market_ == known) return;
    market_ = known;
    Q_EMIT marketChanged();
}

}  // namespace cartavo::presentation
