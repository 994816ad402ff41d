#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/components/ComponentStrings.h"

namespace cartavo::i18n {

class EnglishComponentStrings final : public ComponentStrings {
public:
    std::string_view scanTab() const noexcept override { return "Scan"; }
    std::string_view lookUpTab() const noexcept override { return "Search"; }
    std::string_view ownTab() const noexcept override { return "Own"; }
    std::string_view gameTitleLabel() const noexcept override { return "Game title"; }
    std::string_view consoleLabel() const noexcept override { return "Console (e.g. SNES, PS1)"; }

    std::string marketName(domain::Market market) const override {
        static constexpr std::array<std::string_view, 8> NAMES{
            "United States", "Canada", "United Kingdom", "Australia",
            "Germany",       "France", "Italy",          "Spain"};
        return std::string(domain::rowOf(NAMES, market));
    }

    std::string currencyName(std::string_view currency) const override {
        return currencyFrom(currency, {"US dollars", "Canadian dollars", "British pounds",
                                       "Australian dollars", "Euro"});
    }

    std::string dateThisYear(util::LocalDate date) const override {
        static constexpr std::array<std::string_view, 12> MONTHS{
            "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        return concat(monthOf(date, MONTHS), " ", date.day);
    }

    std::string dateWithYear(util::LocalDate date) const override {
        return concat(dateThisYear(date), ", ", date.year);
    }

    std::string percent(int64_t tenths) const override {
        return percentOf(tenths, "<0.1%", ".", "%");
    }

    std::string valueUp(std::string_view amount, std::optional<std::string_view> percent,
                        std::string_view since) const override {
        return changeLine("Up ", amount, percent, sinceClause(" since ", since));
    }

    std::string valueDown(std::string_view amount, std::optional<std::string_view> percent,
                          std::string_view since) const override {
        return changeLine("Down ", amount, percent, sinceClause(" since ", since));
    }

    std::string noChangeSince(std::string_view since) const override {
        return concat("No change", sinceClause(" since ", since));
    }

    std::string_view today() const noexcept override { return "today"; }
    std::string_view yesterday() const noexcept override { return "yesterday"; }

    std::string daysAgo(int32_t days) const override { return concat(days, " days ago"); }

    std::string weeksAgo(int32_t weeks) const override {
        return weeks == 1 ? "1 week ago" : concat(weeks, " weeks ago");
    }

    std::string monthsAgo(int32_t months) const override { return concat(months, " months ago"); }

    std::string yearsAgo(int32_t years) const override {
        return years == 1 ? "1 year ago" : concat(years, " years ago");
    }

    std::string_view saveButton() const noexcept override { return "Save"; }
    std::string_view saveBackupTitle() const noexcept override { return "Save the backup"; }
    std::string_view saveSpreadsheetTitle() const noexcept override {
        return "Save the spreadsheet";
    }
    std::string_view openBackupTitle() const noexcept override {
        return "Choose a backup to restore";
    }
    std::string_view fileNotSaved() const noexcept override { return "Couldn't save the file."; }

    std::string savedTo(std::string_view place) const override {
        return concat("Saved to ", place);
    }

    std::string notSavedTo(std::string_view place, SaveProblem problem) const override {
        return saveFailure(concat("Couldn't save to ", place, "."), problem,
                           " That folder doesn't exist.", " The app may not write in that folder.");
    }
};

const ComponentStrings& englishComponentStrings() {
    return processWide<EnglishComponentStrings>();
}

}  // namespace cartavo::i18n
