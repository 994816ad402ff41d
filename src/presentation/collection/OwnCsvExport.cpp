#include "presentation/collection/OwnCsvExport.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "domain/export/OwnCsv.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::presentation {

OwnCsvExport::OwnCsvExport(const OwnCollection& collection, const util::Clock& clock,
                           const util::TimeZoneProvider& timeZone, util::MainDispatcher& main,
                           QObject* parent)
    : QObject(parent),
      collection_(collection),
      clock_(clock),
      timeZone_(timeZone),
      main_(main),
      scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {}

OwnCsvExport::~OwnCsvExport() {
    scope_.cancel();
}

SharedFile OwnCsvExport::csvExport() const {
    const util::TimeZone zone = timeZone_.current();
    std::string name = domain::OwnCsv::fileName(clock_.now(), zone);
    const std::string text = domain::OwnCsv::write(collection_.loaded()->items(), zone);
    return SharedFile(std::move(name), std::string(domain::OwnCsv::MIME_TYPE),
                      std::vector<uint8_t>(text.begin(), text.end()));
}

void OwnCsvExport::exportCsv() {
    scope_.launch([this] {
        try {
            SharedFile file = csvExport();
            scope_.launch(main_, [this, file = std::move(file)] { Q_EMIT exportReady(file); });
        } catch (const std::exception&) {
            scope_.launch(main_, [this] { Q_EMIT exportFailed(); });
        }
    });
}

}  // namespace cartavo::presentation
