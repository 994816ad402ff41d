#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/repository/LocalFile.h"

namespace cartavo::presentation {

/// A file to hand to the user (FileSharer): the name they see, its media type, and its content,
/// either as bytes or as an existing LocalFile; exactly one of the two. View models make it and
/// QML passes it on as a value. Immutable; safe to copy across threads.
class SharedFile {
    Q_GADGET
    QML_VALUE_TYPE(sharedFile)
    Q_PROPERTY(QString name READ displayName CONSTANT)
    Q_PROPERTY(QString mimeType READ displayMimeType CONSTANT)

public:
    SharedFile() = default;
    SharedFile(std::string name, std::string mimeType, std::vector<uint8_t> bytes)
        : name_(std::move(name)), mimeType_(std::move(mimeType)), bytes_(std::move(bytes)) {}
    SharedFile(std::string name, std::string mimeType, std::shared_ptr<domain::LocalFile> file)
        : name_(std::move(name)), mimeType_(std::move(mimeType)), file_(std::move(file)) {}

    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    [[nodiscard]] const std::string& mimeType() const noexcept { return mimeType_; }
    [[nodiscard]] const std::optional<std::vector<uint8_t>>& bytes() const noexcept {
        return bytes_;
    }
    [[nodiscard]] const std::shared_ptr<domain::LocalFile>& file() const noexcept { return file_; }

    [[nodiscard]] QString displayName() const { return QString::fromStdString(name_); }
    [[nodiscard]] QString displayMimeType() const { return QString::fromStdString(mimeType_); }

private:
    std::string name_;
    std::string mimeType_;
    std::optional<std::vector<uint8_t>> bytes_;
    std::shared_ptr<domain::LocalFile> file_;
};

}  // namespace cartavo::presentation
