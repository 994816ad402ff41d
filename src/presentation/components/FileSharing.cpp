#include "presentation/components/FileSharing.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <stdexcept>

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

void FileSharing::saveTo(const QString& path, const QUrl& destination) {
    if (pending_ && pending_->path == path) {
        copying_.push_back(std::move(*pending_));
        pending_.reset();
    }
    if (!destination.isLocalFile()) {
        handedOver(path);
        Q_EMIT failed(QStringLiteral("not a local file: ") + destination.toString());
        return;
    }
    scope_.launch([path, destination, self = QPointer(this)] {
        QString problem;
        try {
            copyFileAtomically(path, destination.toLocalFile());
        } catch (const std::exception& failure) {
            problem = QString::fromUtf8(failure.what());
        }
        QMetaObject::invokeMethod(
            self.get(),
            [self, path, destination, problem] {
                if (self.isNull()) return;
                self->handedOver(path);
                if (problem.isEmpty()) {
                    Q_EMIT self->saved(destination);
                } else {
                    Q_EMIT self->failed(problem);
                }
            },
            Qt::QueuedConnection);
    });
}

QUrl FileSharing::saveFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return QUrl::fromLocalFile(folder);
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
