#include "platform/settings/QSettingsKeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <cerrno>
#include <cstring>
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

// Creates the file owner-only when missing and narrows an existing one, before QSettings reads
// or writes it.
void makeOwnerOnly(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, OWNER_ONLY);
    if (fd < 0) {
        throw std::runtime_error("can't open the settings file " + file.string() + ": "
                                 + std::strerror(errno));
    }
    const int changed = ::fchmod(fd, OWNER_ONLY);
    const int error = errno;
    ::close(fd);
    if (changed != 0) {
        throw std::runtime_error("can't restrict the settings file " + file.string() + ": "
                                 + std::strerror(error));
    }
}

}  // namespace

QSettingsKeyValueStore::QSettingsKeyValueStore(const fs::path& folder) : file_(folder / FILE_NAME) {
    util::AppFolders::ensurePrivate(folder);
    makeOwnerOnly(file_);
    settings_ =
        std::make_unique<QSettings>(QString::fromStdString(file_.string()), QSettings::IniFormat);
    settings_->setFallbacksEnabled(false);
}

QSettingsKeyValueStore::~QSettingsKeyValueStore() = default;

std::optional<std::string> QSettingsKeyValueStore::load(std::string_view key) const {
    const QVariant value = settings_->value(qText(key));
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
}

void QSettingsKeyValueStore::save(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
    for (const auto& [key, value] : changes) {
        if (value) {
            settings_->setValue(qText(key), qText(*value));
        } else {
            settings_->remove(qText(key));
        }
    }
    settings_->sync();
    if (settings_->status() != QSettings::NoError) {
        // QSettings keeps the values and writes them again with the next change.
        util::AppLog::log(TAG, [&] { return "can't save the settings file " + file_.string(); });
    }
    // The replaced file must stay as private as the one it replaced.
    if (::chmod(file_.c_str(), OWNER_ONLY) != 0 && errno != ENOENT) {
        util::AppLog::log(TAG,
                          [&] { return "can't restrict the settings file " + file_.string(); });
    }
}

}  // namespace cartavo::platform
