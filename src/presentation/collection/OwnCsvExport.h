#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "presentation/collection/OwnCollection.h"
#include "presentation/components/SharedFile.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/TaskScope.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::presentation {

/// The Own tab's spreadsheet: the whole collection as CSV, named by today's date, whatever the
/// list's filters.
///
/// Threads: made, used and destroyed on the GUI thread, whose dispatcher is `main`; exportCsv
/// builds the file in its own supervisor scope on the I/O pool and signals on the GUI thread.
/// Destroying it cancels an export, which then signals nothing. `collection`, `clock` and
/// `timeZone` must outlive it.
class OwnCsvExport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the Own tab's view model")

public:
    OwnCsvExport(const OwnCollection& collection, const util::Clock& clock,
                 const util::TimeZoneProvider& timeZone, util::MainDispatcher& main,
                 QObject* parent = nullptr);
    ~OwnCsvExport() override;

    /// Builds the export in the background: exportReady follows, or exportFailed.
    Q_INVOKABLE void exportCsv();

    /// The export itself. Blocking, for any thread but the GUI thread; waits for the
    /// collection's first reading. Throws std::runtime_error when the collection could not be
    /// read; Cancelled passes.
    [[nodiscard]] SharedFile csvExport() const;

Q_SIGNALS:
    void exportReady(const cartavo::presentation::SharedFile& file);
    void exportFailed();

private:
    const OwnCollection& collection_;
    const util::Clock& clock_;
    const util::TimeZoneProvider& timeZone_;
    util::MainDispatcher& main_;
    util::TaskScope scope_;
};

}  // namespace cartavo::presentation
