#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "domain/model/LotSummary.h"
#include "domain/model/Market.h"
#include "domain/usecase/LotToOwn.h"

namespace cartavo::presentation {

/// The lot's summary card in the active language, for the market in effect. Default: no lot.
class LotTotalsTexts {
    Q_GADGET
    QML_VALUE_TYPE(lotTotalsTexts)
    Q_PROPERTY(QString gameCount MEMBER gameCount CONSTANT)
    /// A dash while no game has a price.
    Q_PROPERTY(QString total MEMBER total CONSTANT)
    /// Of the total: how many games it prices while some have no price.
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    /// Empty when there is no payout to tell.
    Q_PROPERTY(QString feesLine MEMBER feesLine CONSTANT)
    Q_PROPERTY(bool hasAsking MEMBER hasAsking CONSTANT)
    Q_PROPERTY(QString asking MEMBER asking CONSTANT)
    Q_PROPERTY(QString deal MEMBER deal CONSTANT)
    Q_PROPERTY(bool dealNegative MEMBER dealNegative CONSTANT)
    /// Empty when nothing waits for a price.
    Q_PROPERTY(QString pending MEMBER pending CONSTANT)
    /// Empty when every game not waiting has a price.
    Q_PROPERTY(QString unpriced MEMBER unpriced CONSTANT)
    Q_PROPERTY(QString currency MEMBER currency CONSTANT)
    Q_PROPERTY(QString currencySymbol MEMBER currencySymbol CONSTANT)

public:
    QString gameCount;
    QString total;
    QString caption;
    QString feesLine;
    bool hasAsking = false;
    QString asking;
    QString deal;
    bool dealNegative = false;
    QString pending;
    QString unpriced;
    QString currency;
    QString currencySymbol;

    bool operator==(const LotTotalsTexts&) const = default;
};

/// What adding the lot to the collection would do, in the active language. Default: not known.
class LotAddTexts {
    Q_GADGET
    QML_VALUE_TYPE(lotAddTexts)
    /// What adding would do has arrived.
    Q_PROPERTY(bool known MEMBER known CONSTANT)
    Q_PROPERTY(int toAdd MEMBER toAdd CONSTANT)
    Q_PROPERTY(bool allInOwn MEMBER allInOwn CONSTANT)
    Q_PROPERTY(QString addLabel MEMBER addLabel CONSTANT)
    /// The confirmation's heading and paragraphs.
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QStringList paragraphs MEMBER paragraphs CONSTANT)

public:
    bool known = false;
    int toAdd = 0;
    bool allInOwn = false;
    QString addLabel;
    QString title;
    QStringList paragraphs;

    bool operator==(const LotAddTexts&) const = default;
};

/// The card of `lot`, `waiting` of whose games wait for a price, in `market`. Reads the active
/// language.
[[nodiscard]] LotTotalsTexts lotTotalsTexts(const domain::LotSummary& lot, int32_t waiting,
                                            domain::Market market);

/// What adding `lot` would do, as `toOwn` tells it. Reads the active language.
[[nodiscard]] LotAddTexts lotAddTexts(const domain::LotSummary& lot, const domain::LotToOwn& toOwn);

}  // namespace cartavo::presentation
