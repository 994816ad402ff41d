#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/usecase/ListConsolesUseCase.h"
#include "domain/usecase/LookUpGamesUseCase.h"
#include "domain/usecase/ObserveYourGamesUseCase.h"
#include "domain/usecase/PriceLookupResultUseCase.h"
#include "domain/usecase/SaveManualGameUseCase.h"
#include "domain/usecase/ScanForOwnedItemUseCase.h"
#include "domain/usecase/YourGames.h"
#include "presentation/components/Choice.h"
#include "presentation/search/LookUpState.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/SharedStream.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::presentation {

/// Title search: the typed text and the console filter, the catalog's hits for them after a
/// quiet time of typing (each marked when the user owns it), the console chips (the user's
/// consoles first), and a chosen hit or a typed title turned into a scan to open.
///
/// Threads: made, used and destroyed on the UI thread. onTextChanged and onConsoleSelected return
/// at once; price, priceAsTyped and suggestions block in the caller's task (call them from a
/// worker) and are cancelled with it. The search and the streams run in the view model's scope on
/// the I/O pool; the QML properties change on `main`. Failures of the use cases become empty
/// answers or none, never exceptions; cancellation passes through. The streams are shared while
/// observed and stop their upstream 5 s after the last observer leaves, keeping the last value.
class LookUpViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(QString text READ text NOTIFY queryChanged)
    Q_PROPERTY(QString console READ console NOTIFY queryChanged)
    /// Whether the screen observes the results, chips and busy flag.
    Q_PROPERTY(bool observed READ observed WRITE setObserved NOTIFY observedChanged)
    Q_PROPERTY(bool idle READ idle NOTIFY resultsChanged)
    /// How many hits the shown answer has (LookUpRows shows them).
    Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)
    Q_PROPERTY(bool searching READ searchingNow NOTIFY searchingChanged)
    /// The chips' consoles and all consoles: the console's key, and its catalog name as label.
    Q_PROPERTY(QList<cartavo::presentation::Choice> shownConsoles READ shownConsoles NOTIFY
                   consolesChanged)
    Q_PROPERTY(
        QList<cartavo::presentation::Choice> allConsoles READ allConsoles NOTIFY consolesChanged)

public:
    /// The collaborators, in the order the container fills them.
    struct UseCases {
        domain::LookUpGamesUseCase lookUpGames;
        domain::ListConsolesUseCase listConsoles;
        domain::PriceLookupResultUseCase priceLookupResult;
        domain::SaveManualGameUseCase saveManualGame;
        domain::ObserveYourGamesUseCase observeYourGames;
        domain::ScanForOwnedItemUseCase scanForOwnedItem;
    };

    /// How many chips show before the one of the selected console.
    static constexpr std::size_t CONSOLE_CHIPS = 8;
    static constexpr int32_t RESULT_LIMIT = 40;
    static constexpr int32_t SUGGESTION_LIMIT = 5;
    static constexpr std::chrono::milliseconds QUIET_TIME{200};

    /// Reads the console list once, in a task of its own.
    LookUpViewModel(UseCases useCases, util::MainDispatcher& main, const util::TimeSource& time,
                    QObject* parent = nullptr);
    ~LookUpViewModel() override;
    LookUpViewModel(const LookUpViewModel&) = delete;
    LookUpViewModel& operator=(const LookUpViewModel&) = delete;

    /// The chip rule: the user's consoles (skipping keys the catalog lacks), then the catalog's
    /// others, the first CONSOLE_CHIPS of them, plus the selected console when it is not among
    /// them. Pure.
    [[nodiscard]] static std::vector<Console> consoleChips(
        const std::vector<Console>& all, const std::vector<std::string>& yours,
        const std::optional<std::string>& selected);

    [[nodiscard]] LookUpQuery query() const { return query_.value(); }
    [[nodiscard]] util::Flow<LookUpQuery> queryFlow() const { return query_.flow(); }
    [[nodiscard]] util::Flow<LookUpResults> results() const { return results_.flow(); }
    [[nodiscard]] util::Flow<ConsoleChips> consoles() const { return consoles_.flow(); }
    [[nodiscard]] util::Flow<bool> searching() const { return searching_.flow(); }

    /// The same from QML.
    Q_INVOKABLE void setText(const QString& text);
    void onTextChanged(std::string text);
    /// Sets the filter to `key`; the selected key again, or none, clears it.
    void onConsoleSelected(std::optional<std::string> key);
    /// The same from QML, where an empty key clears the filter.
    Q_INVOKABLE void selectConsole(const QString& key);

    /// The scan to open for a hit: that of the owned item when the user owns it, else the hit
    /// saved as a typed scan. None when that fails.
    [[nodiscard]] std::optional<int64_t> price(const domain::LookupResult& result) const;
    /// Saves a typed title and console as a scan; none when that fails.
    [[nodiscard]] std::optional<int64_t> priceAsTyped(const std::string& title,
                                                      const std::string& platform) const;
    /// At most SUGGESTION_LIMIT catalog games; none when the catalog fails.
    [[nodiscard]] std::vector<domain::LookupResult> suggestions(const std::string& title) const;

    /// The hit at `index` of the shown results, priced in a task of the view model: scanReady
    /// with its scan, or nothing when that fails. A second open while one runs is ignored.
    Q_INVOKABLE void open(int index);
    /// The typed title and console priced in the same way; typedFailed keeps the dialog's entry.
    Q_INVOKABLE void openTyped(const QString& title, const QString& platform);

    [[nodiscard]] QString text() const;
    [[nodiscard]] QString console() const;
    [[nodiscard]] bool observed() const noexcept { return observed_; }
    void setObserved(bool observed);
    [[nodiscard]] bool idle() const noexcept {
        return std::holds_alternative<LookUpIdle>(shownResults_);
    }
    [[nodiscard]] const LookUpResults& shownResults() const noexcept { return shownResults_; }
    [[nodiscard]] int resultCount() const;
    [[nodiscard]] bool searchingNow() const noexcept { return shownSearching_; }
    [[nodiscard]] const ConsoleChips& shownChips() const noexcept { return shownConsoles_; }
    [[nodiscard]] QList<Choice> shownConsoles() const;
    [[nodiscard]] QList<Choice> allConsoles() const;

Q_SIGNALS:
    void queryChanged();
    void observedChanged();
    void resultsChanged();
    void searchingChanged();
    void consolesChanged();
    void scanReady(qint64 scannedGameId);
    /// Pricing a typed title failed; the screen keeps the typed entry for another try.
    void typedFailed(const QString& title, const QString& platform);

private:
    void launchOpen(std::function<std::optional<int64_t>()> price, std::function<void()> onFailure);

    UseCases useCases_;
    util::MainDispatcher& main_;
    util::StateValue<LookUpQuery> query_{LookUpQuery{}};
    util::StateValue<std::vector<Console>> consoleList_{std::vector<Console>{}};
    util::SharedStream<domain::YourGames> yourGames_;
    util::SharedStream<LookUpResults> results_;
    util::SharedStream<ConsoleChips> consoles_;
    util::SharedStream<bool> searching_;

    // The UI thread's.
    bool observed_ = false;
    bool opening_ = false;
    LookUpResults shownResults_;
    bool shownSearching_ = false;
    ConsoleChips shownConsoles_;

    util::TaskScope scope_ = util::TaskScope::supervisor(util::Dispatchers::io());
    util::Subscription resultsWatch_;
    util::Subscription searchingWatch_;
    util::Subscription consolesWatch_;
};

}  // namespace cartavo::presentation
