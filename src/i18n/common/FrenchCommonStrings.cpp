/*
 * Supplies the French wording of the shared interface words behind the CommonStrings interface.
 * Fixed texts point straight at string literals, and only the condition label builds a string. The
 * one object is made on the first call of the accessor at the end.
 */
#include "i18n/ProcessWide.h"
#include "i18n/common/CommonStrings.h"

namespace cartavo::i18n {

class FrenchCommonStrings final : public CommonStrings {
public:
    std::string_view cancel() const noexcept override { return "Annuler"; }
    std::string_view ok() const noexcept override { return "OK"; }
    // Accented letters take two bytes in UTF-8, so the view's size is not a count of letters: this
    // word has 9 letters and 10 bytes.
    std::string_view retry() const noexcept override { return "Réessayer"; }
    std::string_view delete_() const noexcept override { return "Supprimer"; }
    // Kept apart from "Supprimer" above, so that taking something out of a place does not read
    // like deleting it.
    std::string_view remove() const noexcept override { return "Retirer"; }
    std::string_view save() const noexcept override { return "Enregistrer"; }
    std::string_view edit() const noexcept override { return "Modifier"; }
    std::string_view close() const noexcept override { return "Fermer"; }
    std::string_view clearText() const noexcept override { return "Effacer"; }
    std::string_view share() const noexcept override { return "Partager"; }
    std::string_view back() const noexcept override { return "Retour"; }
    std::string_view done() const noexcept override { return "Terminé"; }
    std::string_view later() const noexcept override { return "Plus tard"; }
    std::string_view open() const noexcept override { return "Ouvrir"; }
    std::string_view install() const noexcept override { return "Installer"; }
    std::string_view update() const noexcept override { return "Mettre à jour"; }
    std::string_view copy() const noexcept override { return "Copier"; }
    std::string_view settings() const noexcept override { return "Paramètres"; }
    std::string_view about() const noexcept override { return "À propos"; }
    std::string_view apps() const noexcept override { return "Applis"; }
    std::string_view export_() const noexcept override { return "Exporter"; }
    std::string_view more() const noexcept override { return "Plus d'options"; }

    // The list has one label for each of three conditions, in the same order as the other
    // languages' lists; "Loose" stays untranslated here. The result is a copy that the caller
    // owns.
    std::string conditionLabel(domain::ItemCondition condition) const override {
        static constexpr std::array<std::string_view, 3> LABELS{"Loose", "Complet", "Neuf"};
        return std::string(domain::rowOf(LABELS, condition));
    }

    std::string_view language() const noexcept override { return "Langue"; }
    std::string_view systemDefault() const noexcept override { return "Selon le système"; }
};

// Returns the base type, so a caller depends on no language class, and repeated calls give the
// same object.
const CommonStrings& frenchCommonStrings() {
    return processWide<FrenchCommonStrings>();
}

}  // namespace cartavo::i18n
