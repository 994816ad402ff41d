/*
 * Joins the two halves of a message, setting a reason between them in parentheses unless it is
 * blank.
 */
#include "i18n/screens/ScreenStrings.h"

#include "i18n/TextPieces.h"

namespace cartavo::i18n {

std::string ScreenStrings::aroundReason(std::string_view before, std::string_view why,
                                        std::string_view after) {
    if (!isGiven(why)) return concat(before, after);
    return concat(before, " (", why, ")", after);
}

}  // namespace cartavo::i18n
