#include "domain/usecase/RecognizeAndSaveOutcome.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {

std::string toString(const Saved& s) {
    return util::RecordText("Saved").add("scannedGameId", s.scannedGameId).str();
}

std::string toString(const RecognizeAndSaveOutcome& o) {
    return std::visit([](const auto& v) { return toString(v); }, o);
}

}  // namespace cartavo::domain
