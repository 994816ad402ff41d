#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <chrono>
#include <cstdint>
#include <vector>

#include "domain/model/LookupResult.h"
#include "presentation/components/SuggestionSource.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Job.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::presentation {

/// One catalog game the entry dialog offers.
class GameSuggestion {
    Q_GADGET
    QML_VALUE_TYPE(gameSuggestion)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    /// The catalog's full console name, what a pick fills in.
    Q_PROPERTY(QString platformName MEMBER platformName CONSTANT)
    /// The title, " · " and the console's short name in the market.
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    QString title;
    QString platformName;
    QString label;

    bool operator==(const GameSuggestion&) const = default;
};

/// The catalog games the game entry dialog offers while the user types a title. Each change of
/// `title` starts a new run and cancels the one before (latest wins): a title of at least three
/// characters (without its surrounding white space) that is not the chosen suggestion is looked
/// up, as typed, after a quiet time of QUIET_TIME; any other title clears the rows at once. So
/// typing quickly asks the source once, for the last title, and no answer for an older title can
/// replace the rows. While a run waits or looks up, the rows shown before stay. Without a source
/// nothing is ever looked up.
///
/// Threads: properties on the GUI thread. The wait and the look-up run on the I/O pool, the rows
/// change on the UI dispatcher. Destroying it cancels the run in progress (and waits for the
/// source to see the cancellation); its answer is dropped.
class GameSuggestions : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(cartavo::presentation::SuggestionSource* source READ source WRITE setSource NOTIFY
                   sourceChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    /// The chosen suggestion's title (GameEntryFields.picked), or "" when none was chosen.
    Q_PROPERTY(QString picked READ picked WRITE setPicked NOTIFY pickedChanged)
    /// The market whose console names the rows show (LocalMarket.market).
    Q_PROPERTY(QString market READ market WRITE setMarket NOTIFY marketChanged)
    /// At most MAX_ROWS.
    Q_PROPERTY(QList<cartavo::presentation::GameSuggestion> rows READ rows NOTIFY rowsChanged)

public:
    static constexpr std::chrono::milliseconds QUIET_TIME{250};
    static constexpr int MAX_ROWS = 5;
    static constexpr int MIN_TITLE_LENGTH = 3;

    /// For QML: takes the dispatcher and the time of the engine's ComponentServices once the
    /// object is complete.
    explicit GameSuggestions(QObject* parent = nullptr);
    /// For tests and C++ callers: complete at once.
    GameSuggestions(util::MainDispatcher& main, const util::TimeSource& time,
                    QObject* parent = nullptr);
    ~GameSuggestions() override;

    [[nodiscard]] SuggestionSource* source() const { return source_; }
    void setSource(SuggestionSource* source);
    [[nodiscard]] const QString& title() const noexcept { return title_; }
    void setTitle(const QString& title);
    [[nodiscard]] const QString& picked() const noexcept { return picked_; }
    void setPicked(const QString& picked);
    [[nodiscard]] const QString& market() const noexcept { return market_; }
    void setMarket(const QString& market);
    [[nodiscard]] QList<GameSuggestion> rows() const;

    /// Empties the rows at once (a suggestion was chosen); a run in progress goes on.
    Q_INVOKABLE void clear();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void sourceChanged();
    void titleChanged();
    void pickedChanged();
    void marketChanged();
    void rowsChanged();

private:
    void restart();
    void show(std::vector<domain::LookupResult> rows);

    util::MainDispatcher* main_ = nullptr;
    const util::TimeSource* time_ = nullptr;
    QPointer<SuggestionSource> source_;
    QString title_;
    QString picked_;
    QString market_ = QStringLiteral("US");
    std::vector<domain::LookupResult> rows_;
    uint64_t run_ = 0;
    util::Job job_;
    // Last, so that it ends (cancelling and waiting for the run) before the rest goes.
    util::TaskScope scope_;
};

}  // namespace cartavo::presentation
