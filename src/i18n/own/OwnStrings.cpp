/*
 * Builds the part of a deal sentence that states the difference; percentClosing must close the
 * bracket opened here.
 */
#include "i18n/own/OwnStrings.h"

#include "i18n/TextPieces.h"

namespace cartavo::i18n {

std::string OwnStrings::dealComparison(std::string_view amount, std::optional<int32_t> percent,
                                       std::string_view percentClosing, std::string_view word) {
    if (!percent) return concat(amount, word);
    return concat(amount, " (", *percent, percentClosing, word);
}

}  // namespace cartavo::i18n
