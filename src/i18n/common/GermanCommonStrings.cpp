/*
 * Supplies the German wording of the shared interface words behind the CommonStrings interface.
 * Fixed texts are views of literals, condition labels are looked up by position and copied, and
 * the accessor at the end shares one object among its callers.
 */
#include "i18n/ProcessWide.h"
#include "i18n/common/CommonStrings.h"

namespace cartavo::i18n {

class GermanCommonStrings final : public CommonStrings {
public:
    std::string_view cancel() const noexcept override { return "Abbrechen"; }
    std::string_view ok() const noexcept override { return "OK"; }
    std::string_view retry() const noexcept override { return "Erneut versuchen"; }
    std::string_view delete_() const noexcept override { return "Löschen"; }
    std::string_view remove() const noexcept override { return "Entfernen"; }
    std::string_view save() const noexcept override { return "Speichern"; }
    std::string_view edit() const noexcept override { return "Bearbeiten"; }
    std::string_view close() const noexcept override { return "Schließen"; }
    // Names the input as the thing being cleared, because a bare "Löschen" is already the text of
    // delete_ and would sound like deleting the entry itself.
    std::string_view clearText() const noexcept override { return "Eingabe löschen"; }
    std::string_view share() const noexcept override { return "Teilen"; }
    std::string_view back() const noexcept override { return "Zurück"; }
    std::string_view done() const noexcept override { return "Fertig"; }
    std::string_view later() const noexcept override { return "Später"; }
    std::string_view open() const noexcept override { return "Öffnen"; }
    std::string_view install() const noexcept override { return "Installieren"; }
    std::string_view update() const noexcept override { return "Aktualisieren"; }
    std::string_view copy() const noexcept override { return "Kopieren"; }
    std::string_view settings() const noexcept override { return "Einstellungen"; }
    // The umlaut takes two bytes in UTF-8, so this view has size 5 for 4 letters; cutting a text
    // at a byte position could split a letter.
    std::string_view about() const noexcept override { return "Über"; }
    std::string_view apps() const noexcept override { return "Apps"; }
    std::string_view export_() const noexcept override { return "Exportieren"; }
    std::string_view more() const noexcept override { return "Weitere Optionen"; }

    // A new condition needs a label here and in the list of each other language, with the array
    // size raised to match; the position alone links label and condition.
    std::string conditionLabel(domain::ItemCondition condition) const override {
        static constexpr std::array<std::string_view, 3> LABELS{"Lose", "Komplett", "Neu"};
        return std::string(domain::rowOf(LABELS, condition));
    }

    std::string_view language() const noexcept override { return "Sprache"; }
    std::string_view systemDefault() const noexcept override { return "Systemstandard"; }
};

// Creation happens inside processWide, so no German object exists until someone first asks for it,
// and the reference then stays valid until the process ends.
const CommonStrings& germanCommonStrings() {
    return processWide<GermanCommonStrings>();
}

}  // namespace cartavo::i18n
