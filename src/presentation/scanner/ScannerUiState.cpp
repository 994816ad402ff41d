#include "presentation/scanner/ScannerUiState.h"

#include <type_traits>

namespace cartavo::presentation {

namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

std::string toString(const ScannerUiState& state) {
    return std::visit(
        Overloaded{
            [](const scanner::Saved& s) {
                return "Saved(scannedGameId=" + std::to_string(s.scannedGameId) + ")";
            },
            [](const scanner::Error& e) { return "Error(message=" + e.message + ")"; },
            [&](const auto&) { return std::string(kindOf(state)); },
        },
        state);
}

const char* kindOf(const ScannerUiState& state) noexcept {
    static constexpr const char* NAMES[] = {"Idle",  "Capturing", "Identifying",
                                            "Saved", "NotFound",  "Error"};
    static_assert(std::size(NAMES) == std::variant_size_v<ScannerUiState>);
    return NAMES[state.index()];
}

std::optional<std::string> scanStatusText(const ScannerUiState& state,
                                          const i18n::ScanStrings& strings) {
    if (std::holds_alternative<scanner::Capturing>(state)) return std::string(strings.capturing());
    if (std::holds_alternative<scanner::Identifying>(state)) {
        return std::string(strings.identifying());
    }
    if (std::holds_alternative<scanner::Saved>(state)) {
        return std::string(strings.openingDetails());
    }
    return std::nullopt;
}

std::string toString(const LotScanPrice& price) {
    return std::visit(Overloaded{
                          [](const lotprice::Finding&) { return std::string("Finding"); },
                          [](const lotprice::Found& f) {
                              return "Found(cents=" + std::to_string(f.cents)
                                     + ", currency=" + f.currency + ")";
                          },
                          [](const lotprice::None&) { return std::string("None"); },
                          [](const lotprice::Waiting&) { return std::string("Waiting"); },
                      },
                      price);
}

std::string toString(const LotScan& scan) {
    return "LotScan(scannedGameId=" + std::to_string(scan.scannedGameId) + ", title=" + scan.title
           + ", price=" + toString(scan.price) + ")";
}

}  // namespace cartavo::presentation
