#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "domain/model/LabelCode.h"

namespace cartavo::data {

/// Finds the product code printed on a game's label, box or disc and tells the platform and,
/// where the code shows it, the video region. Two kinds of code are known: a Nintendo product
/// code (system prefix, game code, optional region suffix, such as "SNS-MW-USA") and a
/// PlayStation, PSP or PlayStation 3 serial (such as "SLUS-00067"). A Nintendo code anywhere in
/// the text wins over a serial; of several codes of one kind, the first counts.
///
/// Thread contract: pure; any number of calls may run at once from any thread. Never throws but
/// std::bad_alloc, and takes time linear in the length of the text.
class LabelCodeParser {
public:
    /// The code found in `text`, upper-cased, with its platform's display name ("SNES",
    /// "Nintendo 64", "PlayStation 2") and its region ("NTSC-U", "NTSC-J" or "PAL") when it shows
    /// one; none when the text holds no code.
    [[nodiscard]] static std::optional<domain::LabelCode> parse(std::string_view text);

    /// The text with the common misreads of a reader mended inside what looks like a code (a word
    /// of letters and digits with a hyphen): in the part before the first hyphen, which is
    /// letters, 0, 1 and 5 become O, I and S; in a later part of three or more characters that is
    /// mostly digits, O, I, l and S become 0, 1, 1 and 5 ("SLES-O0585" gives "SLES-00585"). The
    /// rest of the text stays as it is.
    [[nodiscard]] static std::string repairMisreads(std::string_view text);
};

}  // namespace cartavo::data
