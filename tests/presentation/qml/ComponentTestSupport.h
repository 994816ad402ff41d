#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "domain/usecase/FindCoverImageUseCase.h"
#include "presentation/components/SuggestionSource.h"
#include "presentation/gamedetail/PricePageTexts.h"
#include "presentation/gamedetail/PricingTexts.h"
#include "support/FakeAppActions.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/FakeHalvexAppsRepository.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::presentation {

/// A suggestion source for QML tests that answers fixed games and counts its look-ups.
class CountingSuggestions : public QObject {
    Q_OBJECT
    Q_PROPERTY(cartavo::presentation::SuggestionSource* source READ source CONSTANT)
    Q_PROPERTY(int calls READ calls NOTIFY looked)
    Q_PROPERTY(QString lastTitle READ lastTitle NOTIFY looked)

public:
    /// `rows`: maps of `title` and `platformName`.
    CountingSuggestions(const QVariantList& rows, QObject* parent);

    [[nodiscard]] SuggestionSource* source() const noexcept { return source_; }
    [[nodiscard]] int calls() const;
    [[nodiscard]] QString lastTitle() const;

Q_SIGNALS:
    void looked();

private:
    mutable std::mutex mutex_;
    int calls_ = 0;
    QString lastTitle_;
    SuggestionSource* source_;
};

/// `TestSupport` in the QML tests (import ComponentTests): the virtual time the components wait
/// in, the language, the clipboard and the cover catalog behind the engine's ComponentServices.
class ComponentTestSupport : public QObject {
    Q_OBJECT
    Q_PROPERTY(int coverLookUps READ coverLookUps)

public:
    explicit ComponentTestSupport(QObject* parent = nullptr);
    ~ComponentTestSupport() override;

    [[nodiscard]] util::VirtualTime& time() noexcept { return time_; }
    [[nodiscard]] domain::FindCoverImageUseCase& covers() noexcept { return covers_; }

    /// Moves virtual time on, then delivers what that posted to the UI thread.
    Q_INVOKABLE void advance(int milliseconds);
    Q_INVOKABLE cartavo::presentation::CountingSuggestions* suggestions(const QVariantList& rows);
    /// "ENGLISH", "GERMAN", ...
    Q_INVOKABLE void useLanguage(const QString& language);
    Q_INVOKABLE [[nodiscard]] QString clipboardText() const;
    /// Looks the game's cover up now, so that the process remembers it.
    Q_INVOKABLE void rememberCover(const QString& title, const QString& platform);
    /// The texts of a listing draft, as the price page gives them to its dialog.
    Q_INVOKABLE [[nodiscard]] cartavo::presentation::ListingDraftTexts listingDraft(
        const QString& title, const QString& titleLabel, const QString& price,
        const QString& pastedPrice, const QString& description) const;
    /// A note under the prices, as the price page gives it.
    Q_INVOKABLE [[nodiscard]] cartavo::presentation::SourceNoteTexts sourceNote(const QString& text,
                                                                                bool error) const;
    /// The file URL of a small photo written for the test.
    Q_INVOKABLE [[nodiscard]] QString samplePhoto();
    [[nodiscard]] int coverLookUps() const;
    /// An apps view model whose list holds one app of each action: "open", "install",
    /// "com.halvex.cartavo" (update) and "view". Owned by the support.
    Q_INVOKABLE QObject* appsWithEveryAction();
    /// A title search over the fake catalog: twelve consoles ("c1" to "c10", then "snes" and
    /// "nes"), whose hits are the games "Mario Kart" and "Mario Paint" (snes) and "Mario Kart"
    /// (nes) whose title holds the typed text. With `failTyped` a typed title cannot be saved.
    /// A new one each call, owned by the support.
    Q_INVOKABLE QObject* titleSearch(bool failTyped);
    /// The titles of the scans the title search saved, oldest first.
    Q_INVOKABLE [[nodiscard]] QStringList savedTitles() const;

    /// The UI thread's dispatcher, for the view models made here.
    util::MainDispatcher* main = nullptr;

private:
    testing::FakeHalvexAppsRepository apps_;
    testing::FakeAppActions device_;
    std::vector<std::unique_ptr<QObject>> viewModels_;  // end before the fakes they use
    QTemporaryDir folder_;
    util::VirtualTime time_;
    mutable testing::FakeGameCatalogRepository catalog_;
    domain::FindCoverImageUseCase covers_{catalog_};
    struct TitleSearch;
    std::unique_ptr<TitleSearch> titleSearch_;  // last: ends before the time and catalog it uses
};

}  // namespace cartavo::presentation
