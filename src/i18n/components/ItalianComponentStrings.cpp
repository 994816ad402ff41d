#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/components/ComponentStrings.h"

namespace cartavo::i18n {

class ItalianComponentStrings final : public ComponentStrings {
public:
    std::string_view scanTab() const noexcept override { return "Scansiona"; }
    std::string_view lookUpTab() const noexcept override { return "Cerca"; }
    std::string_view ownTab() const noexcept override { return "Collezione"; }
    std::string_view gameTitleLabel() const noexcept override { return "Titolo del gioco"; }
    std::string_view consoleLabel() const noexcept override { return "Console (es. SNES, PS1)"; }

    std::string marketName(domain::Market market) const override {
        static constexpr std::array<std::string_view, 8> NAMES{
            "Stati Uniti", "Canada",  "Regno Unito", "Australia",
            "Germania",    "Francia", "Italia",      "Spagna"};
        return std::string(domain::rowOf(NAMES, market));
    }

    std::string currencyName(std::string_view currency) const override {
        return currencyFrom(currency, {"Dollari statunitensi", "Dollari canadesi",
                                       "Sterline britanniche", "Dollari australiani", "Euro"});
    }

    std::string dateThisYear(util::LocalDate date) const override {
        static constexpr std::array<std::string_view, 12> MONTHS{
            "gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
        return concat(date.day, " ", monthOf(date, MONTHS));
    }

    std::string dateWithYear(util::LocalDate date) const override {
        return concat(dateThisYear(date), " ", date.year);
    }

    std::string percent(int64_t tenths) const override {
        return percentOf(tenths, "<0,1%", ",", "%");
    }

    std::string valueUp(std::string_view amount, std::optional<std::string_view> percent,
                        std::string_view since) const override {
        return changeLine("+", amount, percent, dalClause(since));
    }

    std::string valueDown(std::string_view amount, std::optional<std::string_view> percent,
                          std::string_view since) const override {
        return changeLine("\u2212", amount, percent, dalClause(since));
    }

    std::string noChangeSince(std::string_view since) const override {
        return concat("Invariato", dalClause(since));
    }

    std::string_view today() const noexcept override { return "oggi"; }
    std::string_view yesterday() const noexcept override { return "ieri"; }

    std::string daysAgo(int32_t days) const override { return concat(days, " giorni fa"); }

    std::string weeksAgo(int32_t weeks) const override {
        return weeks == 1 ? "1 settimana fa" : concat(weeks, " settimane fa");
    }

    std::string monthsAgo(int32_t months) const override { return concat(months, " mesi fa"); }

    std::string yearsAgo(int32_t years) const override {
        return years == 1 ? "1 anno fa" : concat(years, " anni fa");
    }

    std::string_view saveButton() const noexcept override { return "Salva"; }
    std::string_view saveBackupTitle() const noexcept override { return "Salva il backup"; }
    std::string_view saveSpreadsheetTitle() const noexcept override {
        return "Salva il foglio di calcolo";
    }
    std::string_view openBackupTitle() const noexcept override {
        return "Scegli un backup da ripristinare";
    }
    std::string_view fileNotSaved() const noexcept override {
        return "Impossibile salvare il file.";
    }

    std::string savedTo(std::string_view place) const override {
        return concat("Salvato in ", place);
    }

    std::string notSavedTo(std::string_view place, SaveProblem problem) const override {
        return saveFailure(concat("Impossibile salvare in ", place, "."), problem,
                           " Questa cartella non esiste.",
                           " L'app non può scrivere in questa cartella.");
    }

private:
    // "dal" elided before the 8th and 11th ("dall'8 gen"); nothing when no date is given.
    static std::string dalClause(std::string_view since) {
        return isGiven(since) ? concat(" ", italianSince("dal", since)) : std::string();
    }
};

const ComponentStrings& italianComponentStrings() {
    return processWide<ItalianComponentStrings>();
}

}  // namespace cartavo::i18n
