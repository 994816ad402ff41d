#include "presentation/components/FileSharing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "i18n/Strings.h"
#include "util/AppLog.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/Dispatchers.h"
#include "util/files/AppFolders.h"

namespace cartavo::presentation {
namespace {

constexpr qint64 BLOCK_BYTES = 1 << 20;

// A name the user sees, used as it is for the file: no folders, nothing that leaves the folder.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
           && name.find('\0') == std::string::npos;
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Why a copy to `to` failed, looked at after the failure.
i18n::SaveProblem problemAt(const QString& to) {
    const QFileInfo target(to);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir()) return i18n::SaveProblem::NO_FOLDER;
    if (!folder.isWritable() || (target.exists() && !target.isDir() && !target.isWritable())) {
        return i18n::SaveProblem::NOT_ALLOWED;
    }
    return i18n::SaveProblem::OTHER;
}

}  // namespace

FileSharing::FileSharing(QObject* parent)
    : QObject(parent), scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {}

FileSharing::~FileSharing() {
    // A copy still running reads from its open file, which the deletion does not take away.
    discard();
    for (const Prepared& prepared : copying_) remove(prepared);
}

void FileSharing::remove(const Prepared& prepared) {
    if (prepared.file.file()) {
        prepared.file.file()->remove();
    } else {
        QFile::remove(prepared.path);
    }
}

QString FileSharing::prepare(const SharedFile& file) {
    QString path = writePrepared(file);
    // The file waiting before goes, unless this one took its place under the same path.
    if (pending_ && pending_->path != path) remove(*pending_);
    pending_.reset();
    if (!path.isEmpty()) pending_ = Prepared{path, file};
    return path;
}

QString FileSharing::writePrepared(const SharedFile& file) const {
    if (file.file()) return QString::fromStdString(file.file()->path());
    if (!file.bytes() || !isPlainFileName(file.name())) return {};
    try {
        const std::filesystem::path folder =
            folder_.empty() ? util::AppFolders::temporary() : folder_;
        const QString path = QString::fromStdString((folder / file.name()).string());
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly)) return {};
        const auto& bytes = *file.bytes();
        const auto size = static_cast<qint64>(bytes.size());
        if (out.write(reinterpret_cast<const char*>(bytes.data()), size) != size) return {};
        if (!out.commit()) return {};
        return path;
    } catch (const std::exception& failure) {
        util::AppLog::log("FileSharing", [&] { return std::string(failure.what()); });
        return {};
    }
}

void FileSharing::discard() {
    if (pending_) remove(*pending_);
    pending_.reset();
}

void FileSharing::handedOver(const QString& path) {
    const auto it = std::find_if(copying_.begin(), copying_.end(),
                                 [&](const Prepared& prepared) { return prepared.path == path; });
    if (it == copying_.end()) return;
    // Prepared again meanwhile: the new file waits under that path.
    if (!pending_ || pending_->path != path) remove(*it);
    copying_.erase(it);
}

void FileSharing::saveTo(const QString& path, const QUrl& destination, const QString& suffix) {
    if (pending_ && pending_->path == path) {
        copying_.push_back(std::move(*pending_));
        pending_.reset();
    }
    const QString to = chosenPath(destination, suffix);
    if (to.isEmpty()) {
        util::AppLog::log("FileSharing", [&] {
            return "not a local file: " + destination.toString().toStdString();
        });
        handedOver(path);
        Q_EMIT failed(
            text(std::string(i18n::Strings::instance().current().components().fileNotSaved())));
        return;
    }
    scope_.launch([path, to, self = QPointer(this)] {
        std::optional<i18n::SaveProblem> problem;
        try {
            copyFileAtomically(path, to);
        } catch (const std::exception& failure) {
            util::AppLog::log("FileSharing", [&] { return std::string(failure.what()); });
            problem = problemAt(to);
        }
        QMetaObject::invokeMethod(
            self.get(),
            [self, path, to, problem] {
                if (self.isNull()) return;
                self->handedOver(path);
                const i18n::ComponentStrings& texts =
                    i18n::Strings::instance().current().components();
                const std::string place = QDir::toNativeSeparators(to).toStdString();
                if (problem) {
                    Q_EMIT self->failed(text(texts.notSavedTo(place, *problem)));
                } else {
                    Q_EMIT self->saved(text(texts.savedTo(place)));
                }
            },
            Qt::QueuedConnection);
    });
}

QString FileSharing::chosenPath(const QUrl& answer, const QString& suffix) {
    QString path;
    if (answer.isLocalFile()) {
        path = answer.toLocalFile();
    } else if (answer.scheme().isEmpty() && !answer.isEmpty()) {
        // The bare path as typed: its "query" and "fragment" were the user's '?' and '#'.
        path = answer.path(QUrl::FullyDecoded);
        if (answer.hasQuery()) path += u'?' + answer.query(QUrl::FullyDecoded);
        if (answer.hasFragment()) path += u'#' + answer.fragment(QUrl::FullyDecoded);
        const qsizetype typedAbsolute = path.indexOf(QStringLiteral("//"));
        if (typedAbsolute >= 0) path = path.mid(typedAbsolute + 1);
        if (!path.startsWith(u'/')) return {};
        path = QDir::cleanPath(path);
    } else {
        return {};
    }
    if (!suffix.isEmpty() && !path.endsWith(u'/') && QFileInfo(path).suffix().isEmpty()) {
        path += u'.' + suffix;
    }
    return path;
}

QUrl FileSharing::startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return QUrl::fromLocalFile(documents);
    return QUrl::fromLocalFile(QDir::homePath());
}

QUrl FileSharing::offeredFile(const QString& name) {
    return QUrl::fromLocalFile(QDir(startFolder().toLocalFile()).filePath(name));
}

QString FileSharing::suffixOf(const QString& name) {
    return QFileInfo(name).suffix();
}

void copyFileAtomically(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) throw std::runtime_error("can't read " + from.toStdString());
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("couldn't write " + to.toStdString());
    }
    while (true) {
        util::checkCancelled();
        const QByteArray block = in.read(BLOCK_BYTES);
        if (block.isEmpty()) break;
        if (out.write(block) != block.size()) {
            throw std::runtime_error("couldn't write " + to.toStdString());
        }
    }
    if (in.error() != QFileDevice::NoError)
        throw std::runtime_error("can't read " + from.toStdString());
    if (!out.commit()) throw std::runtime_error("couldn't write " + to.toStdString());
}

}  // namespace cartavo::presentation
