// The judgement of one eBay answer: 200 listing titles as a title search returns them for one
// game (the game's copies in every condition and language, other games, sequels, other
// platforms and regions, lots, accessories, reproductions), classified one after the other.

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "data/pricing/ebay/EbayListingClassifier.h"

namespace {

using cartavo::data::EbayListingClassifier;

std::vector<std::string> titles(std::size_t count) {
    const std::array<const char*, 20> heads{"Super Mario World",
                                            "Super Mario World SNES",
                                            "Super Mario World Super Nintendo",
                                            "Nintendo SNES Super Mario World",
                                            "Super Mario World 2 Yoshi's Island",
                                            "Super Mario All-Stars + Super Mario World",
                                            "Super Mario World: Super Mario Advance 2",
                                            "Donkey Kong Country SNES with Super Mario World",
                                            "Super Mario Kart",
                                            "Mario Paint",
                                            "Super Mario World Game Boy Advance",
                                            "Super Mario World Famicom",
                                            "SUPER MARIO WORLD",
                                            "Super Mario World PAL",
                                            "Super Mario World (USA)",
                                            "Super-Mario-World",
                                            "Super Mario World Super Famicom Japan import",
                                            "Super Mario World SNES Lot",
                                            "Super Mario World Repro",
                                            "Kaizo Mario World"};
    const std::array<const char*, 20> tails{"Authentic Cartridge Tested",
                                            "CIB Complete in Box",
                                            "Cart Only",
                                            "Loose",
                                            "Factory Sealed",
                                            "Brand New",
                                            "OVP Modul",
                                            "nur Modul getestet",
                                            "complet en boîte",
                                            "cartouche seule",
                                            "solo cartuccia",
                                            "completo con scatola",
                                            "sin caja",
                                            "en caja",
                                            "Box Only",
                                            "Manual Only",
                                            "For Parts Not Working",
                                            "Wie Neu",
                                            "with case",
                                            "Rare Vintage Nintendo Game Free Shipping"};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> head(0, heads.size() - 1);
    std::uniform_int_distribution<std::size_t> tail(0, tails.size() - 1);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(std::string(heads[head(random)]) + " " + tails[tail(random)]);
    }
    return out;
}

void BM_Classify200Titles(benchmark::State& state) {
    const std::vector<std::string> listings = titles(200);
    const cartavo::domain::RecognizedGame game{
        .title = "Super Mario World", .platform = "Super Nintendo", .region = "NTSC-U"};
    (void)EbayListingClassifier::classify("warm up", std::nullopt, std::nullopt, game, false);
    for (auto _ : state) {
        for (const std::string& title : listings) {
            auto verdict = EbayListingClassifier::classify(title, "Used", "3000", game, false);
            benchmark::DoNotOptimize(verdict);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(listings.size()));
}
BENCHMARK(BM_Classify200Titles)->Unit(benchmark::kMicrosecond);

}  // namespace
