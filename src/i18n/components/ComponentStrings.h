#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/model/Market.h"
#include "i18n/TextMember.h"
#include "util/time/LocalDate.h"

namespace cartavo::i18n {

/// Why a file could not be saved where the user chose.
enum class SaveProblem {
    /// The chosen folder does not exist.
    NO_FOLDER,
    /// The app may not write in the chosen folder.
    NOT_ALLOWED,
    /// Anything else (a full disk, a folder of that name).
    OTHER,
};

/// The texts of the shared interface pieces: tab names, the game entry dialog's labels, market
/// and currency names, short dates, relative ages, percentages and value-change lines. Money
/// amounts and dates arrive already formatted. One process-wide object per language; safe to
/// read from any thread.
class ComponentStrings {
public:
    virtual ~ComponentStrings() = default;
    ComponentStrings(const ComponentStrings&) = delete;
    ComponentStrings& operator=(const ComponentStrings&) = delete;

    [[nodiscard]] virtual std::string_view scanTab() const noexcept = 0;
    [[nodiscard]] virtual std::string_view lookUpTab() const noexcept = 0;
    [[nodiscard]] virtual std::string_view ownTab() const noexcept = 0;
    [[nodiscard]] virtual std::string_view gameTitleLabel() const noexcept = 0;
    [[nodiscard]] virtual std::string_view consoleLabel() const noexcept = 0;
    [[nodiscard]] virtual std::string marketName(domain::Market market) const = 0;
    /// The name of the currency of an ISO 4217 code ("USD", "CAD", "GBP", "AUD", "EUR", matched
    /// exactly); any other code comes back unchanged, and a blank one names LEGACY_CURRENCY.
    [[nodiscard]] virtual std::string currencyName(std::string_view currency) const = 0;
    /// A short date without the year ("Mar 5", "5. März", "1er mars").
    [[nodiscard]] virtual std::string dateThisYear(util::LocalDate date) const = 0;
    /// A short date with the year ("Mar 5, 2024", "5. März 2024").
    [[nodiscard]] virtual std::string dateWithYear(util::LocalDate date) const = 0;
    /// A percentage given in tenths of a percent, always with one decimal ("12.5%", "12,5 %");
    /// 0 is the language's "<0.1%". A negative value is written with the minus sign U+2212.
    [[nodiscard]] virtual std::string percent(int64_t tenths) const = 0;
    /// "Up $5.00 (3.0%) since Mar 5"; `percent` (made by `percent`) may be absent, and a blank
    /// `since` leaves the date clause out.
    [[nodiscard]] virtual std::string valueUp(std::string_view amount,
                                              std::optional<std::string_view> percent,
                                              std::string_view since) const = 0;
    /// As `valueUp`, for a fall.
    [[nodiscard]] virtual std::string valueDown(std::string_view amount,
                                                std::optional<std::string_view> percent,
                                                std::string_view since) const = 0;
    [[nodiscard]] virtual std::string noChangeSince(std::string_view since) const = 0;
    [[nodiscard]] virtual std::string_view today() const noexcept = 0;
    [[nodiscard]] virtual std::string_view yesterday() const noexcept = 0;
    /// Only ever asked for 2 days or more, so it has no singular.
    [[nodiscard]] virtual std::string daysAgo(int32_t days) const = 0;
    [[nodiscard]] virtual std::string weeksAgo(int32_t weeks) const = 0;
    /// Only ever asked for 2 months or more, so it has no singular.
    [[nodiscard]] virtual std::string monthsAgo(int32_t months) const = 0;
    [[nodiscard]] virtual std::string yearsAgo(int32_t years) const = 0;

    // Saving a copy of a file (a backup, a spreadsheet) where the user chooses.
    /// The save dialog's button.
    [[nodiscard]] virtual std::string_view saveButton() const noexcept = 0;
    [[nodiscard]] virtual std::string_view saveBackupTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view saveSpreadsheetTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view openBackupTitle() const noexcept = 0;
    /// The file could not even be made ready for saving.
    [[nodiscard]] virtual std::string_view fileNotSaved() const noexcept = 0;
    /// "Saved to /home/ana/Documents/cartavo-backup-2024-03-05.zip"; `place` is the file's path.
    [[nodiscard]] virtual std::string savedTo(std::string_view place) const = 0;
    /// The file could not be saved at `place`, and why.
    [[nodiscard]] virtual std::string notSavedTo(std::string_view place,
                                                 SaveProblem problem) const = 0;

protected:
    ComponentStrings() = default;

    /// The language's name of `currency`, from its names of USD, CAD, GBP, AUD and EUR.
    [[nodiscard]] static std::string currencyFrom(std::string_view currency,
                                                  const std::array<std::string_view, 5>& names);
    /// The short name of the date's month from a list starting with January.
    [[nodiscard]] static std::string_view monthOf(util::LocalDate date,
                                                  const std::array<std::string_view, 12>& months);
    /// `tenths` / 10, the decimal mark, `tenths` % 10 and the suffix; `zero` for 0; U+2212 before
    /// a negative value.
    [[nodiscard]] static std::string percentOf(int64_t tenths, std::string_view zero,
                                               std::string_view decimalMark,
                                               std::string_view suffix);
    /// `lead` ("Up ", "+", U+2212) + amount + the parenthesized percentage + `sinceClause`.
    [[nodiscard]] static std::string changeLine(std::string_view lead, std::string_view amount,
                                                std::optional<std::string_view> percent,
                                                std::string_view sinceClause);
    /// `failure` ("Couldn't save to /b.zip."), followed by the sentence that says why when the
    /// problem is known.
    [[nodiscard]] static std::string saveFailure(std::string failure, SaveProblem problem,
                                                 std::string_view noFolder,
                                                 std::string_view notAllowed);
    /// `joiner` + since (" seit 5. März"), or nothing when no date is given.
    [[nodiscard]] static std::string sinceClause(std::string_view joiner, std::string_view since);
};

[[nodiscard]] const ComponentStrings& englishComponentStrings();
[[nodiscard]] const ComponentStrings& germanComponentStrings();
[[nodiscard]] const ComponentStrings& frenchComponentStrings();
[[nodiscard]] const ComponentStrings& italianComponentStrings();
[[nodiscard]] const ComponentStrings& spanishComponentStrings();

inline constexpr std::array<TextMember<ComponentStrings>, 12> COMPONENT_TEXTS{{
    {"scanTab", &ComponentStrings::scanTab},
    {"lookUpTab", &ComponentStrings::lookUpTab},
    {"ownTab", &ComponentStrings::ownTab},
    {"gameTitleLabel", &ComponentStrings::gameTitleLabel},
    {"consoleLabel", &ComponentStrings::consoleLabel},
    {"today", &ComponentStrings::today},
    {"yesterday", &ComponentStrings::yesterday},
    {"saveButton", &ComponentStrings::saveButton},
    {"saveBackupTitle", &ComponentStrings::saveBackupTitle},
    {"saveSpreadsheetTitle", &ComponentStrings::saveSpreadsheetTitle},
    {"openBackupTitle", &ComponentStrings::openBackupTitle},
    {"fileNotSaved", &ComponentStrings::fileNotSaved},
}};

// Small rules that texts of several areas share.

/// The letters after which French elides "de" to "d'"; h is not among them.
inline constexpr std::u32string_view frenchVowels = U"aeiouyàâéèêëîïôûù";

/// " (" + text + ")", or nothing when the text is absent or blank.
[[nodiscard]] std::string parenthesized(std::optional<std::string_view> text);

/// "d'" + word when the word's first character, lower-cased (simple mapping, so "É" counts as
/// "é"), is one of `frenchVowels`; "de " + word otherwise, an empty word included.
[[nodiscard]] std::string frenchDe(std::string_view word);

/// The Italian preposition before a date that starts with the day: elided before the 8th and
/// the 11th ("dall'8 gen", "dall'11 gen"), with a space before every other day ("dal 18 gen").
[[nodiscard]] std::string italianSince(std::string_view preposition, std::string_view date);

}  // namespace cartavo::i18n
