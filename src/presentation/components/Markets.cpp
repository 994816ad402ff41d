#include "presentation/components/Markets.h"

#include <QPointer>
#include <QThread>
#include <QVariantMap>

#include "domain/model/Market.h"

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
    i18n::Strings& strings = i18n::Strings::instance();
    subscription_ =
        strings.subscribe([self = QPointer<Markets>(this)](const i18n::AppStrings& next) {
            // On the thread that changed the language; `self` is only read on its own thread.
            if (self.isNull()) return;
            if (QThread::currentThread() == self->thread()) {
                self->show(next);
                return;
            }
            QMetaObject::invokeMethod(
                self.get(),
                [self, &next] {
                    if (self) self->show(next);
                },
                Qt::QueuedConnection);
        });
    show(strings.current());
}

QString Markets::currencyOf(const QString& market) const {
    return qt(domain::properties(marketNamed(market)).currency);
}

void Markets::show(const i18n::AppStrings& strings) {
    if (shown_ == &strings) return;
    shown_ = &strings;
    const i18n::ComponentStrings& texts = strings.components();
    QVariantList entries;
    for (domain::Market market : domain::entries<domain::Market>) {
        const std::string_view currency = domain::properties(market).currency;
        entries.append(QVariantMap{
            {QStringLiteral("market"), qt(domain::nameOf(market))},
            {QStringLiteral("name"), qt(texts.marketName(market))},
            {QStringLiteral("currency"), qt(currency)},
            {QStringLiteral("currencyName"), qt(texts.currencyName(currency))},
        });
    }
    entries_ = std::move(entries);
    Q_EMIT entriesChanged();
}

}  // namespace cartavo::presentation
