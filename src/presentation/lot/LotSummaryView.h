#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <memory>

#include "domain/model/Market.h"
#include "presentation/lot/LotGamesModel.h"
#include "presentation/lot/LotSummaryViewModel.h"

namespace cartavo::presentation {

/// What the lot page shows of its view model, in the active language and for the market in
/// effect, and the page's calls into it.
///
///   LotSummaryView { id: view; market: LocalMarket.market; language: Texts.language }
///   ThemeText { text: view.totals.total }
///
/// `totals`: `gameCount`, `total` (a dash while no game has a price), `caption` (of the total:
/// how many games it prices while some have no price), `feesLine` (empty when there is no
/// payout to tell), `hasAsking`, `askingCents`, `asking`, `deal`,
/// `dealNegative`, `pending` and `unpriced` (empty when there is nothing to say), `currency`,
/// `currencySymbol`. `toOwn`: `known` (what adding would do has arrived), `toAdd` (a count),
/// `allInOwn`, `addLabel`, `title` and `paragraphs` of the confirmation. `games`: the rows.
/// `message`: the outcome of an add, taken from the view model (which forgets it) and shown
/// until messageShown(); outcomes arriving meanwhile wait their turn.
///
/// Made in QML it asks the engine's ScreenRegistry for a view model of its own, which lives as
/// long as the view (the page); a test hands one in with setViewModel instead. GUI thread. A
/// view model that goes leaves the page without a lot and its calls doing nothing.
class LotSummaryView : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(cartavo::presentation::LotSummaryViewModel* viewModel READ viewModel WRITE
                   setViewModel NOTIFY viewModelChanged)
    /// The screen shows: the view model's streams are collected.
    Q_PROPERTY(bool observed READ observed WRITE setObserved NOTIFY observedChanged)
    Q_PROPERTY(QString market READ marketName WRITE setMarketName NOTIFY textsChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY textsChanged)
    Q_PROPERTY(bool hasLot READ hasLot NOTIFY lotChanged)
    Q_PROPERTY(QVariantMap totals READ totals NOTIFY lotChanged)
    Q_PROPERTY(QVariantMap toOwn READ toOwn NOTIFY toOwnChanged)
    Q_PROPERTY(cartavo::presentation::LotGamesModel* games READ games CONSTANT)
    Q_PROPERTY(bool adding READ adding NOTIFY addingChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    explicit LotSummaryView(QObject* parent = nullptr);
    ~LotSummaryView() override;

    [[nodiscard]] LotSummaryViewModel* viewModel() const { return viewModel_.data(); }
    /// Follows `viewModel` (not owned) instead of one of its own.
    void setViewModel(LotSummaryViewModel* viewModel);

    [[nodiscard]] bool observed() const noexcept { return observed_; }
    void setObserved(bool observed);
    [[nodiscard]] QString marketName() const;
    void setMarketName(const QString& market);
    [[nodiscard]] const QString& language() const noexcept { return language_; }
    void setLanguage(const QString& language);

    [[nodiscard]] bool hasLot() const;
    [[nodiscard]] const QVariantMap& totals() const noexcept { return totals_; }
    [[nodiscard]] const QVariantMap& toOwn() const noexcept { return toOwn_; }
    [[nodiscard]] LotGamesModel* games() noexcept { return &games_; }
    [[nodiscard]] bool adding() const;
    [[nodiscard]] const QString& message() const noexcept { return message_; }

    /// The asking price as the editor starts it: "" without one, else its editable form.
    Q_INVOKABLE [[nodiscard]] QString editableAsking() const;
    /// A typed asking price in cents, or null when the text does not read as a price.
    Q_INVOKABLE [[nodiscard]] QVariant parseAsking(const QString& text) const;
    /// Stores the asking price: cents, or null (or undefined) to remove it.
    Q_INVOKABLE void setAskingPrice(const QVariant& cents);
    Q_INVOKABLE void addToOwn();
    Q_INVOKABLE void endLot();
    /// The message has been seen: the next waiting outcome, if any, takes its place.
    Q_INVOKABLE void messageShown();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void viewModelChanged();
    void observedChanged();
    void textsChanged();
    void lotChanged();
    void toOwnChanged();
    void addingChanged();
    void messageChanged();

private:
    void follow(LotSummaryViewModel* viewModel);
    void refresh();
    void takeOutcome();

    std::unique_ptr<LotSummaryViewModel> owned_;
    QPointer<LotSummaryViewModel> viewModel_;
    QMetaObject::Connection connections_[6];
    bool observed_ = false;
    domain::Market market_ = domain::Market::US;
    QString language_;
    QVariantMap totals_;
    QVariantMap toOwn_;
    LotGamesModel games_;
    QString message_;
    std::deque<QString> waitingMessages_;
};

}  // namespace cartavo::presentation
