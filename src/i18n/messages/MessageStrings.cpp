#include "i18n/messages/MessageStrings.h"

#include "i18n/TextPieces.h"

namespace cartavo::i18n {

std::string_view MessageStrings::reasonOrUnknown(std::string_view reason) const noexcept {
    return isGiven(reason) ? reason : unknownError();
}

}  // namespace cartavo::i18n
