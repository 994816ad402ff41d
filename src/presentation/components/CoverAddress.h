#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <optional>
#include <string>

#include "domain/usecase/FindCoverImageUseCase.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Job.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::presentation {

/// The small cover of a recognised game (title and console) from the process's cover look-up:
/// a cover found earlier in the process is there at once; otherwise it arrives when the look-up
/// answers. A change of title or console starts a new look-up and keeps the cover shown until
/// the answer. While `active` is false (the scan has a photo of its own) nothing is looked up.
/// `address` is the cover's https address, empty while there is none; `source` loads it through
/// the image loader.
///
/// Threads: properties on the GUI thread; the look-up runs on the I/O pool and its answer comes
/// back on the UI dispatcher. Destroying it cancels a look-up in progress.
class CoverAddress : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString platform READ platform WRITE setPlatform NOTIFY platformChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QString address READ address NOTIFY addressChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY addressChanged)

public:
    /// For QML: takes the cover look-up and the dispatcher of the engine's ComponentServices.
    explicit CoverAddress(QObject* parent = nullptr);
    /// For tests and C++ callers; `covers` may be null (no covers).
    CoverAddress(domain::FindCoverImageUseCase* covers, util::MainDispatcher& main,
                 QObject* parent = nullptr);
    ~CoverAddress() override;

    [[nodiscard]] const QString& title() const noexcept { return title_; }
    void setTitle(const QString& title);
    [[nodiscard]] const QString& platform() const noexcept { return platform_; }
    void setPlatform(const QString& platform);
    [[nodiscard]] bool active() const noexcept { return active_; }
    void setActive(bool active);
    [[nodiscard]] QString address() const;
    [[nodiscard]] QUrl source() const;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void titleChanged();
    void platformChanged();
    void activeChanged();
    void addressChanged();

private:
    void lookUp();
    void setImageId(std::optional<std::string> imageId);

    domain::FindCoverImageUseCase* covers_ = nullptr;
    util::MainDispatcher* main_ = nullptr;
    bool complete_ = false;
    QString title_;
    QString platform_;
    bool active_ = true;
    std::optional<std::string> imageId_;
    uint64_t run_ = 0;
    util::Job job_;
    // Last, so that it ends (cancelling the look-up) before the rest goes.
    util::TaskScope scope_;
};

}  // namespace cartavo::presentation
