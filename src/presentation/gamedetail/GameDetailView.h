#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "domain/repository/ApiKeyRepository.h"
#include "i18n/Strings.h"
#include "presentation/gamedetail/GameDetailViewModel.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Subscription.h"
#include "util/time/Clock.h"
#include "util/time/LocalDate.h"
#include "util/time/TimeZone.h"

namespace cartavo::presentation {

/// What one price page shows of its view model, in the active language, as maps and lists QML
/// binds to, and the page's actions (which open and confirm its dialogs, then call the view
/// model). It tells the view model the service keys' status when it shows and at each change.
/// Each group below changes (and signals) only when its content does, so a new price does not
/// rebuild the copies, nor a new copy the listings.
///
///   GameDetailView { id: view; viewModel: scope.viewModel }
///   ThemeText { text: view.header.title }
///
/// Groups: `state` (`kind` Loading, Loaded or Error; `message`, `retryable`), `header` (see
/// gameHeader), `alternatives` (labels), `pricing` (`kind` Loading, Error, Loaded or
/// Unavailable; `error`, `unavailable` (why no source can price), `lastPrice`,
/// `shownCondition`, `chips`, `currency`, `placeholder`, `card` with its `kind` priced, noPrice
/// or unanswered, `links`, `notes`), `listings` (`header`, `rows`), `copies` (rows), `catalog`
/// (`matched`, `facts`, `summary`, `unavailable`), `dialog` (`kind` none, Fix, Draft, Own or
/// EditOwned; `fields`, `title`, `draft`) and `copyFailure` (a message, or empty).
///
/// GUI thread. It follows the view model by a QPointer: a view model that goes leaves the page
/// showing Loading and its actions doing nothing.
class GameDetailView : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(cartavo::presentation::GameDetailViewModel* viewModel READ viewModel WRITE
                   setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(QVariantMap state READ state NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap header READ header NOTIFY headerChanged)
    Q_PROPERTY(QVariantList alternatives READ alternatives NOTIFY alternativesChanged)
    Q_PROPERTY(QVariantMap pricing READ pricing NOTIFY pricingChanged)
    Q_PROPERTY(QVariantMap listings READ listings NOTIFY listingsChanged)
    Q_PROPERTY(QVariantList copies READ copies NOTIFY copiesChanged)
    Q_PROPERTY(QVariantMap catalog READ catalog NOTIFY catalogChanged)
    Q_PROPERTY(QVariantMap dialog READ dialog NOTIFY dialogChanged)
    Q_PROPERTY(QString copyFailure READ copyFailure NOTIFY copyFailureChanged)

public:
    /// For QML: the key status of the engine's PricePageServices, the dispatcher of its
    /// ComponentServices, the system's clock and zone.
    explicit GameDetailView(QObject* parent = nullptr);
    /// For tests: complete at once.
    GameDetailView(util::MainDispatcher& main, domain::ApiKeyRepository* keys,
                   const util::Clock& clock, const util::TimeZoneProvider& zones,
                   QObject* parent = nullptr);
    ~GameDetailView() override;

    [[nodiscard]] GameDetailViewModel* viewModel() const { return viewModel_.data(); }
    void setViewModel(GameDetailViewModel* viewModel);
    [[nodiscard]] const QVariantMap& state() const noexcept { return state_; }
    [[nodiscard]] const QVariantMap& header() const noexcept { return header_; }
    [[nodiscard]] const QVariantList& alternatives() const noexcept { return alternatives_; }
    [[nodiscard]] const QVariantMap& pricing() const noexcept { return pricing_; }
    [[nodiscard]] const QVariantMap& listings() const noexcept { return listings_; }
    [[nodiscard]] const QVariantList& copies() const noexcept { return copies_; }
    [[nodiscard]] const QVariantMap& catalog() const noexcept { return catalog_; }
    [[nodiscard]] const QVariantMap& dialog() const noexcept { return dialog_; }
    [[nodiscard]] const QString& copyFailure() const noexcept { return copyFailure_; }

    /// Loads the scan (the view model skips one it has already loaded).
    Q_INVOKABLE void load(qint64 scannedGameId);
    /// Loads the page again (the retry of a page that failed, or of its prices).
    Q_INVOKABLE void retry();
    /// "LOOSE", "CIB" or "NEW".
    Q_INVOKABLE void selectCondition(const QString& condition);
    Q_INVOKABLE void chooseAlternative(int index);
    Q_INVOKABLE void openFix();
    Q_INVOKABLE void openOwn();
    Q_INVOKABLE void openEdit(qint64 ownedId);
    Q_INVOKABLE void openDraft();
    Q_INVOKABLE void closeDialog();
    /// Each closes its dialog first, then calls the view model.
    Q_INVOKABLE void confirmFix(const QString& title, const QString& platform);
    Q_INVOKABLE void confirmOwn();
    Q_INVOKABLE void confirmEdit();
    Q_INVOKABLE void removeEdited();
    Q_INVOKABLE void acknowledgeCopyFailure();
    /// The sentence that shares the shown price; empty while there is none.
    Q_INVOKABLE [[nodiscard]] QString sharedText() const;
    /// Opens an https address with the system; anything else, or a failure, does nothing.
    Q_INVOKABLE bool openLink(const QString& address) const;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void viewModelChanged();
    void stateChanged();
    void headerChanged();
    void alternativesChanged();
    void pricingChanged();
    void listingsChanged();
    void copiesChanged();
    void catalogChanged();
    void dialogChanged();
    void copyFailureChanged();

private:
    void watchKeys();
    void rebuild();
    void rebuildDialog();
    [[nodiscard]] const DetailLoaded* loaded() const;
    [[nodiscard]] QVariantMap pricingOf(const DetailLoaded& loaded) const;
    [[nodiscard]] QVariantMap listingsOf(const DetailLoaded& loaded) const;
    [[nodiscard]] QVariantMap catalogOf(const DetailLoaded& loaded) const;

    util::MainDispatcher* main_ = nullptr;
    domain::ApiKeyRepository* keys_ = nullptr;
    const util::Clock* clock_;
    const util::TimeZoneProvider* zones_;
    /// Taken once, when the page is made: the copies word their dates from it.
    util::LocalDate today_;
    bool complete_ = false;
    QPointer<GameDetailViewModel> viewModel_;
    QList<QMetaObject::Connection> connections_;
    const i18n::AppStrings* strings_ = nullptr;
    QVariantMap state_;
    QVariantMap header_;
    QVariantList alternatives_;
    QVariantMap pricing_;
    QVariantMap listings_;
    QVariantList copies_;
    QVariantMap catalog_;
    QVariantMap dialog_;
    QString copyFailure_;
    i18n::Strings::Subscription language_;
    util::Subscription keyStatus_;
    // The build has no service keys at all (none will arrive).
    bool keysNotSetUp_ = false;
};

}  // namespace cartavo::presentation
