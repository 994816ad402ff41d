#include "presentation/settings/BackupViewModel.h"

#include <QMetaMethod>
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

#include "domain/repository/InvalidBackupException.h"
#include "presentation/components/DisplayTexts.h"
#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"
#include "util/files/NoSpaceError.h"

namespace cartavo::presentation {

namespace {

constexpr const char* TAG = "Backup";

std::string describe(const std::exception& error) {
    const std::string what = error.what();
    std::string text = typeid(error).name();
    if (!what.empty()) text += ": " + what;
    return text;
}

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

std::string PendingRestore::message(const i18n::AppStrings& strings,
                                    const util::TimeZoneProvider& timeZone) const {
    const std::string date =
        backup.createdAt ? formatShortDate(timeZone.current().localDate(*backup.createdAt), strings)
                         : std::string();
    return strings.screens().restoreMessage(date, backup.scans, backup.ownedGames, current.scans,
                                            current.ownedGames);
}

BackupViewModel::BackupViewModel(domain::CreateBackupUseCase createBackup,
                                 domain::RestoreBackupUseCase restoreBackup,
                                 util::MainDispatcher& main, const util::TimeZoneProvider& timeZone,
                                 QObject* parent)
    : QObject(parent),
      createBackup_(std::move(createBackup)),
      restoreBackup_(std::move(restoreBackup)),
      main_(main),
      timeZone_(timeZone),
      scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {}

BackupViewModel::~BackupViewModel() {
    scope_.cancel();
    // A restore that still waits for its answer leaves nothing behind.
    if (state_.pendingRestore) state_.pendingRestore->zip->remove();
}

QString BackupViewModel::restoreQuestion() const {
    if (!state_.pendingRestore) return {};
    return qt(state_.pendingRestore->message(i18n::Strings::instance().current(), timeZone_));
}

QString BackupViewModel::message() const {
    return state_.message ? qt(*state_.message) : QString();
}

void BackupViewModel::onMain(std::function<void()> work) {
    scope_.launch(main_, std::move(work));
}

std::optional<SharedFile> BackupViewModel::backupFile() {
    onMain([this] {
        state_.working = true;
        Q_EMIT stateChanged();
    });
    std::optional<SharedFile> file;
    std::optional<std::string> failure;
    try {
        domain::ExportFile made = createBackup_.invoke();
        file = SharedFile(std::move(made.name), std::move(made.mimeType), std::move(made.file));
    } catch (const util::Cancelled&) {
        onMain([this] {
            state_.working = false;
            Q_EMIT stateChanged();
        });
        throw;
    } catch (const std::exception& error) {
        util::AppLog::log(TAG, [&] { return "Backup failed: " + describe(error); });
        const i18n::ScreenStrings& texts = i18n::Strings::instance().current().screens();
        // The one cause a user can mend: a full disk where the archive is written.
        const bool noSpace = dynamic_cast<const util::NoSpaceError*>(&error) != nullptr;
        failure = std::string(noSpace ? texts.backupNoSpace() : texts.backupFailed());
    }
    onMain([this, failure] {
        state_.working = false;
        // A finished backup replaces a message not shown yet.
        state_.message = failure;
        Q_EMIT stateChanged();
    });
    return file;
}

void BackupViewModel::backUp() {
    state_.working = true;
    Q_EMIT stateChanged();
    work_ = scope_.launch([this] {
        std::optional<SharedFile> file = backupFile();
        if (file) {
            onMain([this, file = std::move(*file)] {
                // With no page to take it (closed meanwhile), the archive would only fill the
                // temporary folder.
                if (!isSignalConnected(QMetaMethod::fromSignal(&BackupViewModel::backupReady))) {
                    file.file()->remove();
                    return;
                }
                Q_EMIT backupReady(file);
            });
        }
    });
}

void BackupViewModel::open(const PickedFile& picked) {
    cancelRestore();
    state_.working = true;
    Q_EMIT stateChanged();
    work_ = scope_.launch([this, picked] {
        std::shared_ptr<domain::LocalFile> copy;
        try {
            copy = picked.localCopy();
            auto [backup, current] = restoreBackup_.preview(*copy);
            auto pending = std::make_shared<const PendingRestore>(
                PendingRestore{.zip = copy, .backup = backup, .current = current});
            onMain([this, pending] {
                // A restore that was answered or replaced meanwhile has left the state.
                state_.working = false;
                state_.pendingRestore = pending;
                state_.message.reset();
                Q_EMIT stateChanged();
            });
        } catch (const util::Cancelled&) {
            if (copy) copy->remove();
            onMain([this] {
                state_.working = false;
                Q_EMIT stateChanged();
            });
            throw;
        } catch (const std::exception& error) {
            if (copy) copy->remove();
            std::string text = restoreErrorText(error);
            onMain([this, text = std::move(text)] {
                state_.working = false;
                state_.pendingRestore = nullptr;
                state_.message = text;
                Q_EMIT stateChanged();
            });
        }
    });
}

void BackupViewModel::confirmRestore() {
    std::shared_ptr<const PendingRestore> pending = state_.pendingRestore;
    if (!pending) return;
    state_.working = true;
    state_.pendingRestore = nullptr;
    Q_EMIT stateChanged();
    work_ = scope_.launch([this, pending] {
        std::string text;
        try {
            const domain::BackupSummary restored = restoreBackup_.invoke(*pending->zip);
            text = i18n::Strings::instance().current().screens().restored(restored.scans,
                                                                          restored.ownedGames);
        } catch (const util::Cancelled&) {
            pending->zip->remove();
            onMain([this] {
                state_.working = false;
                Q_EMIT stateChanged();
            });
            throw;
        } catch (const std::exception& error) {
            text = restoreErrorText(error);
        }
        pending->zip->remove();
        onMain([this, text = std::move(text)] {
            state_.working = false;
            state_.message = text;
            Q_EMIT stateChanged();
        });
    });
}

void BackupViewModel::cancelRestore() {
    std::shared_ptr<const PendingRestore> pending = state_.pendingRestore;
    if (!pending) return;
    state_.pendingRestore = nullptr;
    Q_EMIT stateChanged();
    pending->zip->remove();
}

void BackupViewModel::cancelWork() {
    work_.cancel();
}

void BackupViewModel::messageShown() {
    if (!state_.message) return;
    state_.message.reset();
    Q_EMIT stateChanged();
}

void BackupViewModel::showMessage(const QString& text) {
    state_.message = text.toStdString();
    Q_EMIT stateChanged();
}

std::string BackupViewModel::restoreErrorText(const std::exception& error) const {
    util::AppLog::log(TAG, [&] { return "Restore failed: " + describe(error); });
    const i18n::ScreenStrings& texts = i18n::Strings::instance().current().screens();
    if (const auto* invalid = dynamic_cast<const domain::InvalidBackupException*>(&error)) {
        switch (invalid->reason()) {
            case domain::InvalidBackupException::Reason::NOT_A_BACKUP:
                return std::string(texts.notABackup());
            case domain::InvalidBackupException::Reason::TOO_NEW:
                return std::string(texts.backupTooNew());
        }
    }
    return std::string(texts.restoreFailed());
}

}  // namespace cartavo::presentation
