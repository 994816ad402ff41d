#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>

#include "domain/repository/ApiKeyRepository.h"
#include "i18n/Strings.h"
#include "presentation/gamedetail/GameDetailViewModel.h"
#include "presentation/gamedetail/PricePageTexts.h"
#include "presentation/gamedetail/PricingTexts.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Subscription.h"
#include "util/time/Clock.h"
#include "util/time/LocalDate.h"
#include "util/time/TimeZone.h"

namespace cartavo::presentation {

/// What one price page shows of its view model, in the active language, as typed groups that
/// QML binds to (PricePageTexts.h, PricingTexts.h), and the page's actions (which open and
/// confirm its dialogs, then call the view model). It tells the view model the service keys'
/// status when it shows and at each change. Each group below changes (and signals) only when
/// its content does, so a new price does not rebuild the copies, nor a new copy the listings.
///
///   GameDetailView { id: view; viewModel: scope.viewModel }
///   ThemeText { text: view.header.title }
///
/// Groups: `state`, `header`, `alternatives` (labels), `pricing`, `listings`, `copies`,
/// `catalog`, `dialog` and `copyFailure` (a message, or empty). The texts are made here rather
/// than by the view model because they follow the language, the clock and zone of the page and
/// whether the build has service keys at all.
///
/// GUI thread. It follows the view model by a QPointer: a view model that goes leaves the page
/// showing Loading and its actions doing nothing.
class GameDetailView : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(cartavo::presentation::GameDetailViewModel* viewModel READ viewModel WRITE
                   setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(cartavo::presentation::PricePageState state READ state NOTIFY stateChanged)
    Q_PROPERTY(cartavo::presentation::GameHeaderTexts header READ header NOTIFY headerChanged)
    Q_PROPERTY(QStringList alternatives READ alternatives NOTIFY alternativesChanged)
    Q_PROPERTY(
        cartavo::presentation::PricingSectionTexts pricing READ pricing NOTIFY pricingChanged)
    Q_PROPERTY(cartavo::presentation::ListingsTexts listings READ listings NOTIFY listingsChanged)
    Q_PROPERTY(QList<cartavo::presentation::CopyRowTexts> copies READ copies NOTIFY copiesChanged)
    Q_PROPERTY(cartavo::presentation::CatalogTexts catalog READ catalog NOTIFY catalogChanged)
    Q_PROPERTY(cartavo::presentation::PriceDialogTexts dialog READ dialog NOTIFY dialogChanged)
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
    [[nodiscard]] const PricePageState& state() const noexcept { return state_; }
    [[nodiscard]] const GameHeaderTexts& header() const noexcept { return header_; }
    [[nodiscard]] const QStringList& alternatives() const noexcept { return alternatives_; }
    [[nodiscard]] const PricingSectionTexts& pricing() const noexcept { return pricing_; }
    [[nodiscard]] const ListingsTexts& listings() const noexcept { return listings_; }
    [[nodiscard]] const QList<CopyRowTexts>& copies() const noexcept { return copies_; }
    [[nodiscard]] const CatalogTexts& catalog() const noexcept { return catalog_; }
    [[nodiscard]] const PriceDialogTexts& dialog() const noexcept { return dialog_; }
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
    /// Edits the owned item of that row of `copies`.
    Q_INVOKABLE void openEdit(int row);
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
    [[nodiscard]] PricingSectionTexts pricingOf(const DetailLoaded& loaded) const;
    [[nodiscard]] ListingsTexts listingsOf(const DetailLoaded& loaded) const;
    [[nodiscard]] CatalogTexts catalogOf(const DetailLoaded& loaded) const;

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
    PricePageState state_;
    GameHeaderTexts header_;
    QStringList alternatives_;
    PricingSectionTexts pricing_;
    ListingsTexts listings_;
    QList<CopyRowTexts> copies_;
    CatalogTexts catalog_;
    PriceDialogTexts dialog_;
    QString copyFailure_;
    i18n::Strings::Subscription language_;
    util::Subscription keyStatus_;
    // The build has no service keys at all (none will arrive).
    bool keysNotSetUp_ = false;
};

}  // namespace cartavo::presentation
