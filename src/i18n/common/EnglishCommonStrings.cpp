/*
 * Supplies the English wording of the shared interface words and hands it out through one
 * accessor. The class is visible only here, so callers reach it through the CommonStrings
 * interface. Fixed texts are views of string literals and cost no allocation, while condition
 * labels are returned as strings of their own.
 */
#include "i18n/ProcessWide.h"
#include "i18n/common/CommonStrings.h"

namespace cartavo::i18n {

// Overrides each pure virtual member of the base; leaving one out would keep the class abstract,
// and processWide could not create it.
class EnglishCommonStrings final : public CommonStrings {
public:
    std::string_view cancel() const noexcept override { return "Cancel"; }
    std::string_view ok() const noexcept override { return "OK"; }
    std::string_view retry() const noexcept override { return "Retry"; }
    std::string_view delete_() const noexcept override { return "Delete"; }
    std::string_view remove() const noexcept override { return "Remove"; }
    std::string_view save() const noexcept override { return "Save"; }
    std::string_view edit() const noexcept override { return "Edit"; }
    std::string_view close() const noexcept override { return "Close"; }
    std::string_view clearText() const noexcept override { return "Clear"; }
    std::string_view share() const noexcept override { return "Share"; }
    std::string_view back() const noexcept override { return "Back"; }
    std::string_view done() const noexcept override { return "Done"; }
    std::string_view later() const noexcept override { return "Later"; }
    std::string_view open() const noexcept override { return "Open"; }
    std::string_view install() const noexcept override { return "Install"; }
    std::string_view update() const noexcept override { return "Update"; }
    std::string_view copy() const noexcept override { return "Copy"; }
    std::string_view settings() const noexcept override { return "Settings"; }
    std::string_view about() const noexcept override { return "About"; }
    std::string_view apps() const noexcept override { return "Apps"; }
    std::string_view export_() const noexcept override { return "Export"; }
    std::string_view more() const noexcept override { return "More options"; }

    // rowOf selects the label by the condition's place, so the order of the list carries the
    // meaning: swapping two labels would compile and show the wrong one.
    std::string conditionLabel(domain::ItemCondition condition) const override {
        // Collectors say "CIB" for complete in box.
        static constexpr std::array<std::string_view, 3> LABELS{"Loose", "CIB", "New"};
        return std::string(domain::rowOf(LABELS, condition));
    }

    std::string_view language() const noexcept override { return "Language"; }
    std::string_view systemDefault() const noexcept override { return "System default"; }
};

// The first call creates the object and later calls return the same one, so callers may keep the
// reference and the views read from it for the rest of the process.
const CommonStrings& englishCommonStrings() {
    return processWide<EnglishCommonStrings>();
}

}  // namespace cartavo::i18n
