#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/components/ComponentStrings.h"

namespace cartavo::i18n {

class GermanComponentStrings final : public ComponentStrings {
public:
    std::string_view scanTab() const noexcept override { return "Scannen"; }
    std::string_view lookUpTab() const noexcept override { return "Suchen"; }
    std::string_view ownTab() const noexcept override { return "Sammlung"; }
    std::string_view gameTitleLabel() const noexcept override { return "Spieltitel"; }
    std::string_view consoleLabel() const noexcept override { return "Konsole (z. B. SNES, PS1)"; }

    std::string marketName(domain::Market market) const override {
        static constexpr std::array<std::string_view, 8> NAMES{
            "USA",        "Kanada",      "Vereinigtes Königreich",
            "Australien", "Deutschland", "Frankreich",
            "Italien",    "Spanien"};
        return std::string(domain::rowOf(NAMES, market));
    }

    std::string currencyName(std::string_view currency) const override {
        return currencyFrom(currency, {"US-Dollar", "Kanadische Dollar", "Britische Pfund",
                                       "Australische Dollar", "Euro"});
    }

    std::string dateThisYear(util::LocalDate date) const override {
        static constexpr std::array<std::string_view, 12> MONTHS{"Jan.",  "Feb.", "März", "Apr.",
                                                                 "Mai",   "Juni", "Juli", "Aug.",
                                                                 "Sept.", "Okt.", "Nov.", "Dez."};
        return concat(date.day, ". ", monthOf(date, MONTHS));
    }

    std::string dateWithYear(util::LocalDate date) const override {
        return concat(dateThisYear(date), " ", date.year);
    }

    std::string percent(int64_t tenths) const override {
        return percentOf(tenths, "<0,1 %", ",", " %");
    }

    std::string valueUp(std::string_view amount, std::optional<std::string_view> percent,
                        std::string_view since) const override {
        return changeLine("+", amount, percent, sinceClause(" seit ", since));
    }

    std::string valueDown(std::string_view amount, std::optional<std::string_view> percent,
                          std::string_view since) const override {
        return changeLine("\u2212", amount, percent, sinceClause(" seit ", since));
    }

    std::string noChangeSince(std::string_view since) const override {
        return concat("Unverändert", sinceClause(" seit ", since));
    }

    std::string_view today() const noexcept override { return "heute"; }
    std::string_view yesterday() const noexcept override { return "gestern"; }

    std::string daysAgo(int32_t days) const override { return concat("vor ", days, " Tagen"); }

    std::string weeksAgo(int32_t weeks) const override {
        return weeks == 1 ? "vor 1 Woche" : concat("vor ", weeks, " Wochen");
    }

    std::string monthsAgo(int32_t months) const override {
        return concat("vor ", months, " Monaten");
    }

    std::string yearsAgo(int32_t years) const override {
        return years == 1 ? "vor 1 Jahr" : concat("vor ", years, " Jahren");
    }

    std::string_view saveButton() const noexcept override { return "Speichern"; }
    std::string_view saveBackupTitle() const noexcept override { return "Sicherung speichern"; }
    std::string_view saveSpreadsheetTitle() const noexcept override { return "Tabelle speichern"; }
    std::string_view openBackupTitle() const noexcept override {
        return "Sicherung zum Wiederherstellen wählen";
    }
    std::string_view fileNotSaved() const noexcept override {
        return "Die Datei konnte nicht gespeichert werden.";
    }

    std::string savedTo(std::string_view place) const override {
        return concat("Gespeichert unter ", place);
    }

    std::string notSavedTo(std::string_view place, SaveProblem problem) const override {
        return saveFailure(concat("Speichern unter ", place, " nicht möglich."), problem,
                           " Diesen Ordner gibt es nicht.",
                           " Die App darf in diesen Ordner nicht schreiben.");
    }
};

const ComponentStrings& germanComponentStrings() {
    return processWide<GermanComponentStrings>();
}

}  // namespace cartavo::i18n
