/*
 * Supplies the Spanish wording of the shared interface words behind the CommonStrings interface.
 * Views of literals serve the fixed texts, a small table serves the condition labels, and the
 * accessor at the end gives access to the single object.
 */
#include "i18n/ProcessWide.h"
#include "i18n/common/CommonStrings.h"

namespace cartavo::i18n {

class SpanishCommonStrings final : public CommonStrings {
public:
    std::string_view cancel() const noexcept override { return "Cancelar"; }
    // The other four languages show "OK" here, so a layout must not count on a two-letter button.
    std::string_view ok() const noexcept override { return "Aceptar"; }
    std::string_view retry() const noexcept override { return "Reintentar"; }
    std::string_view delete_() const noexcept override { return "Eliminar"; }
    // "Quitar" takes something away from where it is, "Eliminar" above deletes it and "Borrar"
    // below empties a field; the three words keep these actions apart.
    std::string_view remove() const noexcept override { return "Quitar"; }
    std::string_view save() const noexcept override { return "Guardar"; }
    std::string_view edit() const noexcept override { return "Editar"; }
    std::string_view close() const noexcept override { return "Cerrar"; }
    std::string_view clearText() const noexcept override { return "Borrar"; }
    std::string_view share() const noexcept override { return "Compartir"; }
    std::string_view back() const noexcept override { return "Atrás"; }
    std::string_view done() const noexcept override { return "Listo"; }
    std::string_view later() const noexcept override { return "Más tarde"; }
    std::string_view open() const noexcept override { return "Abrir"; }
    std::string_view install() const noexcept override { return "Instalar"; }
    std::string_view update() const noexcept override { return "Actualizar"; }
    std::string_view copy() const noexcept override { return "Copiar"; }
    std::string_view settings() const noexcept override { return "Ajustes"; }
    std::string_view about() const noexcept override { return "Acerca de"; }
    std::string_view apps() const noexcept override { return "Apps"; }
    std::string_view export_() const noexcept override { return "Exportar"; }
    std::string_view more() const noexcept override { return "Más opciones"; }

    // The second label belongs to the condition that English calls "CIB", so the list must keep
    // that order. Returning a string rather than a view gives the caller a text of its own.
    std::string conditionLabel(domain::ItemCondition condition) const override {
        static constexpr std::array<std::string_view, 3> LABELS{"Suelto", "Completo", "Nuevo"};
        return std::string(domain::rowOf(LABELS, condition));
    }

    std::string_view language() const noexcept override { return "Idioma"; }
    // This text has 16 characters but 17 bytes in UTF-8, because "ú" takes two; measure its width
    // in characters, not by size().
    std::string_view systemDefault() const noexcept override { return "Según el sistema"; }
};

// Returns the same object on each call, so its address can also serve to tell whether two callers
// use the same language.
const CommonStrings& spanishCommonStrings() {
    return processWide<SpanishCommonStrings>();
}

}  // namespace cartavo::i18n
