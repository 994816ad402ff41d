#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/components/ComponentStrings.h"

namespace cartavo::i18n {

class SpanishComponentStrings final : public ComponentStrings {
public:
    std::string_view scanTab() const noexcept override { return "Escanear"; }
    std::string_view lookUpTab() const noexcept override { return "Buscar"; }
    std::string_view ownTab() const noexcept override { return "Colección"; }
    std::string_view gameTitleLabel() const noexcept override { return "Título del juego"; }
    std::string_view consoleLabel() const noexcept override {
        return "Consola (p. ej., SNES, PS1)";
    }

    std::string marketName(domain::Market market) const override {
        static constexpr std::array<std::string_view, 8> NAMES{
            "Estados Unidos", "Canadá",  "Reino Unido", "Australia",
            "Alemania",       "Francia", "Italia",      "España"};
        return std::string(domain::rowOf(NAMES, market));
    }

    std::string currencyName(std::string_view currency) const override {
        return currencyFrom(currency, {"Dólares estadounidenses", "Dólares canadienses",
                                       "Libras esterlinas", "Dólares australianos", "Euro"});
    }

    std::string dateThisYear(util::LocalDate date) const override {
        static constexpr std::array<std::string_view, 12> MONTHS{
            "ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sept", "oct", "nov", "dic"};
        return concat(date.day, " ", monthOf(date, MONTHS));
    }

    std::string dateWithYear(util::LocalDate date) const override {
        return concat(dateThisYear(date), " ", date.year);
    }

    std::string percent(int64_t tenths) const override {
        return percentOf(tenths, "<0,1\u00A0%", ",", "\u00A0%");
    }

    std::string valueUp(std::string_view amount, std::optional<std::string_view> percent,
                        std::string_view since) const override {
        return changeLine("+", amount, percent, sinceClause(" desde el ", since));
    }

    std::string valueDown(std::string_view amount, std::optional<std::string_view> percent,
                          std::string_view since) const override {
        return changeLine("\u2212", amount, percent, sinceClause(" desde el ", since));
    }

    std::string noChangeSince(std::string_view since) const override {
        return concat("Sin cambios", sinceClause(" desde el ", since));
    }

    std::string_view today() const noexcept override { return "hoy"; }
    std::string_view yesterday() const noexcept override { return "ayer"; }

    std::string daysAgo(int32_t days) const override { return concat("hace ", days, " días"); }

    std::string weeksAgo(int32_t weeks) const override {
        return weeks == 1 ? "hace 1 semana" : concat("hace ", weeks, " semanas");
    }

    std::string monthsAgo(int32_t months) const override {
        return concat("hace ", months, " meses");
    }

    std::string yearsAgo(int32_t years) const override {
        return years == 1 ? "hace 1 año" : concat("hace ", years, " años");
    }

    std::string_view saveButton() const noexcept override { return "Guardar"; }
    std::string_view saveBackupTitle() const noexcept override {
        return "Guardar la copia de seguridad";
    }
    std::string_view saveSpreadsheetTitle() const noexcept override {
        return "Guardar la hoja de cálculo";
    }
    std::string_view openBackupTitle() const noexcept override {
        return "Elige una copia de seguridad para restaurar";
    }
    std::string_view fileNotSaved() const noexcept override {
        return "No se pudo guardar el archivo.";
    }

    std::string savedTo(std::string_view place) const override {
        return concat("Guardado en ", place);
    }

    std::string notSavedTo(std::string_view place, SaveProblem problem) const override {
        return saveFailure(concat("No se pudo guardar en ", place, "."), problem,
                           " Esa carpeta no existe.", " La app no puede escribir en esa carpeta.");
    }
};

const ComponentStrings& spanishComponentStrings() {
    return processWide<SpanishComponentStrings>();
}

}  // namespace cartavo::i18n
