#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "domain/repository/BackupSummary.h"
#include "domain/repository/LocalFile.h"
#include "domain/usecase/CreateBackupUseCase.h"
#include "domain/usecase/RestoreBackupUseCase.h"
#include "i18n/Strings.h"
#include "presentation/components/PickedFile.h"
#include "presentation/components/SharedFile.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Job.h"
#include "util/concurrent/TaskScope.h"
#include "util/time/TimeZone.h"

namespace cartavo::presentation {

/// A previewed archive waiting for the user's answer: the app's own copy of it, what it holds and
/// what the device holds now.
struct PendingRestore {
    std::shared_ptr<domain::LocalFile> zip;
    domain::BackupSummary backup;
    domain::BackupSummary current;

    /// The question in the given texts: the archive's local creation date (empty when it has
    /// none) and both counts.
    [[nodiscard]] std::string message(const i18n::AppStrings& strings,
                                      const util::TimeZoneProvider& timeZone) const;
};

struct BackupUiState {
    /// A backup, a preview or a restore runs.
    bool working = false;
    std::shared_ptr<const PendingRestore> pendingRestore;
    /// One message to show once; stays until messageShown.
    std::optional<std::string> message;
};

/// The settings screen's data section: a backup of everything to one archive, and a restore in
/// two steps (preview, then the user's answer). It owns the app's copy of a picked archive and
/// deletes it as soon as nothing needs it: after a failed preview, on cancelRestore, on a second
/// pick, after the restore (whatever its end) and when the view model goes away.
///
/// Every member is called on the GUI thread; the work runs on the I/O pool in the view model's
/// scope and its results come back through `main`. A running backup or restore can be cancelled
/// (`cancelWork`): the backup's half-written archive is deleted by the use case, and a restore
/// cancelled before its commit leaves the stored data as it was. Destroying the view model
/// cancels its work and waits for it to end.
class BackupViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(bool working READ working NOTIFY stateChanged)
    /// A restore waits for the user's answer.
    Q_PROPERTY(bool restorePending READ restorePending NOTIFY stateChanged)
    /// The question for it in the active language; empty when none waits.
    Q_PROPERTY(QString restoreQuestion READ restoreQuestion NOTIFY stateChanged)
    /// The message to show once; empty when there is none.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    /// Everything given must outlive the view model.
    BackupViewModel(
        domain::CreateBackupUseCase createBackup, domain::RestoreBackupUseCase restoreBackup,
        util::MainDispatcher& main,
        const util::TimeZoneProvider& timeZone = util::SystemTimeZoneProvider::instance(),
        QObject* parent = nullptr);
    ~BackupViewModel() override;

    [[nodiscard]] const BackupUiState& state() const noexcept { return state_; }
    [[nodiscard]] bool working() const noexcept { return state_.working; }
    [[nodiscard]] bool restorePending() const noexcept { return state_.pendingRestore != nullptr; }
    [[nodiscard]] QString restoreQuestion() const;
    [[nodiscard]] QString message() const;

    /// Writes the archive; blocking, in the caller's task (a worker, never the GUI thread). The
    /// file to share, or none when writing failed (the message says so, and names a full disk,
    /// util::NoSpaceError, as the cause). The caller's
    /// cancellation sets `working` back and passes on.
    [[nodiscard]] std::optional<SharedFile> backupFile();
    /// Starts a backup in the view model's scope; `backupReady` brings the file, whose receiver
    /// deletes it once handed over (FileSharing). With nothing connected to `backupReady` when the
    /// archive is ready, it is deleted at once.
    Q_INVOKABLE void backUp();
    /// Previews `picked`, dropping a restore that still waits.
    Q_INVOKABLE void open(const cartavo::presentation::PickedFile& picked);
    Q_INVOKABLE void confirmRestore();
    Q_INVOKABLE void cancelRestore();
    /// Stops the running backup, preview or restore; nothing is said about it.
    Q_INVOKABLE void cancelWork();
    Q_INVOKABLE void messageShown();
    /// Shows `text` (the file sharer's word on a backup: where it was saved, or why not) as the
    /// one message, replacing one not shown yet.
    Q_INVOKABLE void showMessage(const QString& text);

Q_SIGNALS:
    void stateChanged();
    void backupReady(const cartavo::presentation::SharedFile& file);

private:
    /// Runs `work` on the GUI thread as a task of the scope, so never after the view model.
    void onMain(std::function<void()> work);
    [[nodiscard]] std::string restoreErrorText(const std::exception& error) const;

    domain::CreateBackupUseCase createBackup_;
    domain::RestoreBackupUseCase restoreBackup_;
    util::MainDispatcher& main_;
    const util::TimeZoneProvider& timeZone_;
    BackupUiState state_;
    // Declared last: it ends first, while everything its tasks use still exists.
    util::TaskScope scope_;
    util::Job work_;
};

}  // namespace cartavo::presentation
