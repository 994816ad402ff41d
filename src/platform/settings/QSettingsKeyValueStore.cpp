#include "platform/settings/QSettingsKeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "util/AppLog.h"
#include "util/files/AppFolders.h"

namespace cartavo::platform {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view TAG = "Settings";
constexpr mode_t OWNER_ONLY = S_IRUSR | S_IWUSR;

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Creates the file owner-only when missing and narrows an existing one where its rights differ,
// before QSettings reads or writes it. In a folder this process cannot write, a missing file is
// an empty store and rights that cannot be changed stay: nothing is written there.
void makeOwnerOnly(const fs::path& file) {
    const bool writable = util::AppFolders::isWritable(file.parent_path());
    const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, OWNER_ONLY);
    if (fd < 0) {
        if (!writable && errno != ELOOP) return;
        throw std::runtime_error("can't open the settings file " + file.string() + ": "
                                 + std::strerror(errno));
    }
    struct stat info {};
    const bool wrong = ::fstat(fd, &info) != 0 || (info.st_mode & 07777) != OWNER_ONLY;
    const int changed = wrong ? ::fchmod(fd, OWNER_ONLY) : 0;
    const int error = errno;
    ::close(fd);
    if (changed != 0 && writable) {
        throw std::runtime_error("can't restrict the settings file " + file.string() + ": "
                                 + std::strerror(error));
    }
}

}  // namespace

struct QSettingsKeyValueStore::Writer {
    explicit Writer(fs::path settingsFile) : file(std::move(settingsFile)) {}

    // Takes every change not yet written and writes them, in their order, with one replace of
    // the file. Under `writing`, so that writes never overlap and later changes land later.
    void writePending() {
        const std::lock_guard write(writing);
        Changes changes;
        {
            const std::lock_guard lock(mutex);
            changes.swap(pending);
            scheduled = false;
        }
        if (changes.empty()) return;
        // A QSettings of this thread's own: it is not shared among threads, and no event loop
        // may save it behind our back.
        QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
        settings.setFallbacksEnabled(false);
        for (const auto& [key, value] : changes) {
            if (value) {
                settings.setValue(qText(key), qText(*value));
            } else {
                settings.remove(qText(key));
            }
        }
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            util::AppLog::log(TAG, [&] { return "can't save the settings file " + file.string(); });
            // Kept for the next write, before anything changed since.
            const std::lock_guard lock(mutex);
            changes.insert(changes.end(), std::make_move_iterator(pending.begin()),
                           std::make_move_iterator(pending.end()));
            pending.swap(changes);
        }
        // The replaced file must stay as private as the one it replaced.
        if (::chmod(file.c_str(), OWNER_ONLY) != 0 && errno != ENOENT) {
            util::AppLog::log(TAG,
                              [&] { return "can't restrict the settings file " + file.string(); });
        }
    }

    const fs::path file;
    std::mutex writing;
    std::mutex mutex;  // guards what follows
    Changes pending;
    bool scheduled = false;
};

QSettingsKeyValueStore::QSettingsKeyValueStore(const fs::path& folder, util::Dispatcher& writes)
    : file_(folder / FILE_NAME), writes_(writes), writer_(std::make_shared<Writer>(file_)) {
    util::AppFolders::ensurePrivate(folder);
    makeOwnerOnly(file_);
    const QSettings settings(QString::fromStdString(file_.string()), QSettings::IniFormat);
    for (const QString& key : settings.allKeys()) {
        values_.emplace(key.toStdString(), settings.value(key).toString().toStdString());
    }
}

QSettingsKeyValueStore::~QSettingsKeyValueStore() {
    flush();
}

void QSettingsKeyValueStore::flush() {
    writer_->writePending();
}

std::optional<std::string> QSettingsKeyValueStore::load(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void QSettingsKeyValueStore::save(const Changes& changes) {
    for (const auto& [key, value] : changes) {
        if (value) {
            values_.insert_or_assign(key, *value);
        } else if (const auto found = values_.find(key); found != values_.end()) {
            values_.erase(found);
        }
    }
    {
        const std::lock_guard lock(writer_->mutex);
        writer_->pending.insert(writer_->pending.end(), changes.begin(), changes.end());
        if (writer_->scheduled) return;  // the write on its way takes these too
        writer_->scheduled = true;
    }
    writes_.post([writer = writer_] { writer->writePending(); });
}

}  // namespace cartavo::platform
