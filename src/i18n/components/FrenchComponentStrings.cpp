#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/components/ComponentStrings.h"

namespace cartavo::i18n {

class FrenchComponentStrings final : public ComponentStrings {
public:
    std::string_view scanTab() const noexcept override { return "Scanner"; }
    std::string_view lookUpTab() const noexcept override { return "Rechercher"; }
    std::string_view ownTab() const noexcept override { return "Collection"; }
    std::string_view gameTitleLabel() const noexcept override { return "Titre du jeu"; }
    std::string_view consoleLabel() const noexcept override { return "Console (ex. SNES, PS1)"; }

    std::string marketName(domain::Market market) const override {
        static constexpr std::array<std::string_view, 8> NAMES{
            "États-Unis", "Canada", "Royaume-Uni", "Australie",
            "Allemagne",  "France", "Italie",      "Espagne"};
        return std::string(domain::rowOf(NAMES, market));
    }

    std::string currencyName(std::string_view currency) const override {
        return currencyFrom(currency, {"Dollars américains", "Dollars canadiens", "Livres sterling",
                                       "Dollars australiens", "Euro"});
    }

    std::string dateThisYear(util::LocalDate date) const override {
        static constexpr std::array<std::string_view, 12> MONTHS{"janv.", "févr.", "mars",  "avr.",
                                                                 "mai",   "juin",  "juil.", "août",
                                                                 "sept.", "oct.",  "nov.",  "déc."};
        // The first of the month is an ordinal in French.
        if (date.day == 1) return concat("1er ", monthOf(date, MONTHS));
        return concat(date.day, " ", monthOf(date, MONTHS));
    }

    std::string dateWithYear(util::LocalDate date) const override {
        return concat(dateThisYear(date), " ", date.year);
    }

    std::string percent(int64_t tenths) const override {
        return percentOf(tenths, "<0,1\u202F%", ",", "\u202F%");
    }

    std::string valueUp(std::string_view amount, std::optional<std::string_view> percent,
                        std::string_view since) const override {
        return changeLine("+", amount, percent, sinceClause(" depuis le ", since));
    }

    std::string valueDown(std::string_view amount, std::optional<std::string_view> percent,
                          std::string_view since) const override {
        return changeLine("\u2212", amount, percent, sinceClause(" depuis le ", since));
    }

    std::string noChangeSince(std::string_view since) const override {
        return concat("Inchangé", sinceClause(" depuis le ", since));
    }

    std::string_view today() const noexcept override { return "aujourd'hui"; }
    std::string_view yesterday() const noexcept override { return "hier"; }

    std::string daysAgo(int32_t days) const override { return concat("il y a ", days, " jours"); }

    std::string weeksAgo(int32_t weeks) const override {
        return weeks == 1 ? "il y a 1 semaine" : concat("il y a ", weeks, " semaines");
    }

    std::string monthsAgo(int32_t months) const override {
        return concat("il y a ", months, " mois");
    }

    std::string yearsAgo(int32_t years) const override {
        return years == 1 ? "il y a 1 an" : concat("il y a ", years, " ans");
    }

    std::string_view saveButton() const noexcept override { return "Enregistrer"; }
    std::string_view saveBackupTitle() const noexcept override {
        return "Enregistrer la sauvegarde";
    }
    std::string_view saveSpreadsheetTitle() const noexcept override {
        return "Enregistrer le tableau";
    }
    std::string_view openBackupTitle() const noexcept override {
        return "Choisir une sauvegarde à restaurer";
    }
    std::string_view fileNotSaved() const noexcept override {
        return "Impossible d'enregistrer le fichier.";
    }

    std::string savedTo(std::string_view place) const override {
        return concat("Enregistré dans ", place);
    }

    std::string notSavedTo(std::string_view place, SaveProblem problem) const override {
        return saveFailure(concat("Impossible d'enregistrer dans ", place, "."), problem,
                           " Ce dossier n'existe pas.",
                           " L'app n'a pas le droit d'écrire dans ce dossier.");
    }
};

const ComponentStrings& frenchComponentStrings() {
    return processWide<FrenchComponentStrings>();
}

}  // namespace cartavo::i18n
