#include "presentation/components/PickedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <stdexcept>

#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"

namespace cartavo::presentation {
namespace {

constexpr qint64 BLOCK_BYTES = 1 << 20;

// Removes the half-made copy unless the copy is kept.
class CopyGuard {
public:
    explicit CopyGuard(QString path) : path_(std::move(path)) {}
    ~CopyGuard() {
        if (!kept_) QFile::remove(path_);
    }
    CopyGuard(const CopyGuard&) = delete;
    CopyGuard& operator=(const CopyGuard&) = delete;
    void keep() noexcept { kept_ = true; }

private:
    QString path_;
    bool kept_ = false;
};

}  // namespace

std::shared_ptr<domain::LocalFile> PickedFile::localCopy() const {
    const QString name = QFileInfo(url_.path()).fileName();
    if (!url_.isLocalFile()) throw std::runtime_error("can't read " + name.toStdString());
    QFile original(url_.toLocalFile());
    if (!original.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("can't read " + name.toStdString());
    }
    if (!localFiles_) throw std::runtime_error("can't read " + name.toStdString() + ": no files");

    const QString folder = QString::fromStdString(copies_.string());
    QTemporaryFile copy(folder + QStringLiteral("/picked-XXXXXX.zip"));
    copy.setAutoRemove(false);
    if (!copy.open()) {
        throw std::runtime_error("couldn't write " + (folder + "/picked.zip").toStdString());
    }
    const QString copyPath = copy.fileName();
    CopyGuard guard(copyPath);
    const auto failed = [&] {
        return std::runtime_error("couldn't write " + copyPath.toStdString());
    };
    while (true) {
        util::checkCancelled();
        const QByteArray block = original.read(BLOCK_BYTES);
        if (block.isEmpty()) {
            if (original.error() != QFileDevice::NoError) {
                throw std::runtime_error("can't read " + name.toStdString());
            }
            break;
        }
        if (copy.write(block) != block.size()) throw failed();
    }
    if (!copy.flush()) throw failed();
    copy.close();
    std::shared_ptr<domain::LocalFile> file = localFiles_(copyPath.toStdString());
    guard.keep();
    return file;
}

}  // namespace cartavo::presentation
