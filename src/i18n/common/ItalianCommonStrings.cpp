/*
 * Supplies the Italian wording of the shared interface words behind the CommonStrings interface.
 * The fixed texts are literals seen through views, the condition label is a fresh string, and the
 * accessor at the end returns one shared object.
 */
#include "i18n/ProcessWide.h"
#include "i18n/common/CommonStrings.h"

namespace cartavo::i18n {

class ItalianCommonStrings final : public CommonStrings {
public:
    std::string_view cancel() const noexcept override { return "Annulla"; }
    std::string_view ok() const noexcept override { return "OK"; }
    std::string_view retry() const noexcept override { return "Riprova"; }
    std::string_view delete_() const noexcept override { return "Elimina"; }
    std::string_view remove() const noexcept override { return "Rimuovi"; }
    std::string_view save() const noexcept override { return "Salva"; }
    std::string_view edit() const noexcept override { return "Modifica"; }
    std::string_view close() const noexcept override { return "Chiudi"; }
    // A false friend: "Cancella" means clear or erase, whereas the English "Cancel" is "Annulla"
    // above. Swapping the two would turn a dialog's way out into an erasing action.
    std::string_view clearText() const noexcept override { return "Cancella"; }
    std::string_view share() const noexcept override { return "Condividi"; }
    std::string_view back() const noexcept override { return "Indietro"; }
    // The Italian word for the end, used here for a finished action; it is not the English "fine".
    std::string_view done() const noexcept override { return "Fine"; }
    std::string_view later() const noexcept override { return "Più tardi"; }
    std::string_view open() const noexcept override { return "Apri"; }
    std::string_view install() const noexcept override { return "Installa"; }
    std::string_view update() const noexcept override { return "Aggiorna"; }
    std::string_view copy() const noexcept override { return "Copia"; }
    std::string_view settings() const noexcept override { return "Impostazioni"; }
    std::string_view about() const noexcept override { return "Informazioni"; }
    // The Italian loanword has no plural "s", so the singular form is also right for several apps.
    std::string_view apps() const noexcept override { return "App"; }
    std::string_view export_() const noexcept override { return "Esporta"; }
    std::string_view more() const noexcept override { return "Altre opzioni"; }

    // The labels follow the same order as in the other languages, so one condition gives
    // "Completo" here where English gives "CIB". The static array is built at compile time, and
    // only the returned string is new.
    std::string conditionLabel(domain::ItemCondition condition) const override {
        static constexpr std::array<std::string_view, 3> LABELS{"Sfuso", "Completo", "Nuovo"};
        return std::string(domain::rowOf(LABELS, condition));
    }

    std::string_view language() const noexcept override { return "Lingua"; }
    std::string_view systemDefault() const noexcept override { return "Come il sistema"; }
};

// Callers share this object without owning it and must not delete it; its members are const and
// hold no state.
const CommonStrings& italianCommonStrings() {
    return processWide<ItalianCommonStrings>();
}

}  // namespace cartavo::i18n
