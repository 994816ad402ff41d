/*
 * Supplies the French wording for a game's price page, from matches and listings to ownership, the
 * listing draft and errors. Fixed texts are views of literals, and those with values are built on
 * each call. French grammar shapes the assembly: phrases are swapped whole where noun and
 * adjective must agree, and a helper supplies the linking word before a title or source name.
 * No-break spaces keep colons, semicolons and question marks attached to the word before them.
 * Missing error reasons are filled from the French message strings, and the accessor at the end
 * returns the object through its interface.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/components/ComponentStrings.h"
#include "i18n/messages/MessageStrings.h"
#include "i18n/price/PriceStrings.h"

namespace cartavo::i18n {

// Has no fields, so each answer follows from the arguments and the shared French texts alone.
// Returned views point to literals and don't expire; built strings are owned by the caller.
class FrenchPriceStrings final : public PriceStrings {
public:
    std::string_view title() const noexcept override { return "Combien il vaut"; }
    std::string_view pickAGame() const noexcept override {
        return "Choisissez un jeu pour voir combien il vaut.";
    }
    std::string_view yourPhoto() const noexcept override { return "Votre photo"; }

    // The literal stops before the linking word, which has to come from frenchDe together with the
    // title. There is no isGiven check here, so frenchDe also settles what a missing title looks
    // like.
    std::string boxArtFor(std::string_view title) const override {
        return concat("Jaquette ", frenchDe(title));
    }

    // Without a number only the bare label remains, with no trailing space. In the body, barcode
    // refers to the parameter, not to this method.
    std::string barcode(std::string_view barcode) const override {
        return isGiven(barcode) ? concat("Code-barres ", barcode) : "Code-barres";
    }

    std::string_view lowConfidence() const noexcept override {
        return "Correspondance incertaine \u2013 vérifiez-la.";
    }
    std::string_view notThisGame() const noexcept override { return "Pas ce jeu\u00A0? Corriger"; }
    std::string_view otherMatches() const noexcept override {
        return "Lequel est-ce\u00A0? Autres correspondances possibles\u00A0:";
    }
    std::string_view findingPrices() const noexcept override {
        return "Recherche des prix actuels\u2026";
    }

    // An absent message is replaced by the French unknown-error text, so the line doesn't end at
    // the colon. The no-break space stands before the colon and a normal one after it, so the line
    // may wrap only after the colon.
    std::string couldNotLoadPrices(std::string_view message) const override {
        return concat("Impossible de charger les prix\u00A0: ",
                      orElse(message, frenchMessageStrings().unknownError()));
    }

    // Tells the user that loading is being retried and that the page will refresh, so it fits a
    // temporary lack of keys. The final colon introduces what the page shows next.
    std::string_view pricesUnavailable() const noexcept override {
        return "Les prix ne sont pas disponibles pour le moment\u00A0: Cartavo n'a pas pu charger "
               "les clés de son service de prix (hors ligne\u00A0?). L'appli réessaie, et cette "
               "page se met à jour dès qu'elles arrivent. En attendant, consultez eBay\u00A0:";
    }
    // Fits a build that has no keys at all, so it offers no retry and points straight to another
    // place to look. The short literal "pour " is joined to its neighbours at compile time and
    // needs its trailing space.
    std::string_view pricesNotSetUp() const noexcept override {
        return "Les prix ne sont pas disponibles dans cette version\u00A0: elle n'a pas de clés "
               "pour "
               "les services de prix. Consultez plutôt eBay\u00A0:";
    }
    std::string_view ebayListingsUnavailable() const noexcept override {
        return "Les annonces eBay ne sont pas disponibles pour le moment (leurs clés ne sont pas "
               "encore chargées). Cette page se met à jour dès qu'elles arrivent.";
    }

    // Tests the source first because the sentence can't be formed without a name after
    // "chargement". In that case the reason goes to couldNotLoadPrices, which replaces an empty
    // one with the same fallback text as here.
    std::string sourceFailed(std::string_view source, std::string_view reason) const override {
        if (!isGiven(source)) return couldNotLoadPrices(reason);
        return concat("Échec du chargement ", frenchDe(source),
                      "\u00A0: ", orElse(reason, frenchMessageStrings().unknownError()));
    }

    std::string currentListings(int32_t count) const override {
        return concat("Annonces eBay actuelles \u00B7 ", count);
    }

    std::string conditionChip(domain::ItemCondition condition) const override {
        // A chip is found by its position, so the rows must stay in the order of the condition
        // values. The array is static, which means it isn't rebuilt on each call, and the chosen
        // text is copied into the returned string.
        static constexpr std::array<std::string_view, 3> CHIPS{"Loose", "Complet (boîte)", "Neuf"};
        return std::string(domain::rowOf(CHIPS, condition));
    }

    std::string noPricesFound(domain::ItemCondition condition) const override {
        // Uses whole sentences instead of inserting a condition name, because each condition needs
        // different words: "en loose", "complet en boîte", "neuf". The order has to match the
        // chips above, or the message would name the wrong condition.
        static constexpr std::array<std::string_view, 3> SENTENCES{
            "Aucun prix trouvé pour un jeu en loose",
            "Aucun prix trouvé pour un jeu complet en boîte", "Aucun prix trouvé pour un jeu neuf"};
        return std::string(domain::rowOf(SENTENCES, condition));
    }

    std::string_view tryAnotherCondition() const noexcept override {
        return "Essayez un autre état, ou consultez les ventes récentes ci-dessous.";
    }
    std::string_view suggestedPrice() const noexcept override { return "Prix conseillé"; }
    std::string_view withFreeShipping() const noexcept override {
        return "avec livraison gratuite";
    }

    // The noun and the adjective after the brand name both take the plural, so the whole phrase is
    // swapped: 1 gives "1 annonce eBay actuelle" and 4 gives "4 annonces eBay actuelles". The
    // typical price comes before the lowest, and both are already formatted.
    std::string basedOnListings(int32_t count, std::string_view typical,
                                std::string_view lowest) const override {
        return concat("D'après ", count, " ",
                      count == 1 ? "annonce eBay actuelle" : "annonces eBay actuelles",
                      " \u00B7 prix courant ", typical, " \u00B7 dès ", lowest);
    }

    std::string_view basedOnGuide() const noexcept override {
        return "D'après la cote PriceCharting";
    }
    std::string_view quickSale() const noexcept override { return "Vente rapide"; }

    // The price sits in the middle of the phrase: "25 €" gives "À 25 €, il vous reste". The phrase
    // is left open for the amount kept, which the caller has to show next to it.
    std::string youKeepAt(std::string_view list) const override {
        return concat("À ", list, ", il vous reste");
    }

    std::string_view afterFeesNote() const noexcept override {
        return "après les frais eBay, hors frais de port";
    }
    std::string_view howWorkedOut() const noexcept override {
        return "Comment ce prix est calculé";
    }

    std::string priceChartingGuide(std::string_view price) const override {
        return concat("Cote PriceCharting\u00A0: ", price);
    }

    // Noun and adjective change together here too, from "annonce comparable" to "annonces
    // comparables". The text itself sets no limit, so deciding when there are too few listings is
    // up to the caller.
    std::string fewListings(int32_t count) const override {
        return concat("Seulement ", count, " ",
                      count == 1 ? "annonce comparable" : "annonces comparables",
                      " \u2013 considérez ce prix comme une estimation approximative.");
    }

    std::string_view askingPricesNote() const noexcept override {
        return "Les prix des annonces sont des prix demandés\u00A0; vérifiez les prix de vente "
               "réels avant de mettre en vente.";
    }
    std::string_view ebaySold() const noexcept override { return "Vendus sur eBay \u2197"; }
    // Says that postage is unknown, which differs from free postage and from a known amount. The
    // caller must pick the right one of the three texts, as none of them checks the listing.
    std::string_view shippingNotListed() const noexcept override { return "port non indiqué"; }
    std::string_view freeShipping() const noexcept override { return "livraison gratuite"; }

    // "dont" states that postage is already within the price shown, so this text belongs beside a
    // total that includes it. For "4 €" it reads "dont 4 € de port".
    std::string inclShipping(std::string_view price) const override {
        return concat("dont ", price, " de port");
    }

    std::string_view barcodeMatch() const noexcept override { return "via le code-barres"; }
    std::string_view draftListing() const noexcept override { return "Rédiger une annonce eBay"; }
    std::string_view iOwnThis() const noexcept override { return "Je le possède"; }
    std::string_view youOwnThis() const noexcept override { return "Vous le possédez"; }
    std::string_view addCopies() const noexcept override { return "Ajouter des exemplaires"; }
    std::string_view addToOwn() const noexcept override { return "Ajouter à la collection"; }
    std::string_view yourCopy() const noexcept override { return "Votre exemplaire"; }

    // The unit suffix starts with its own space, so leaving it out adds no stray blank: "10 €"
    // gives "payé 10 € l'unité" for a price per copy and "payé 10 €" otherwise.
    std::string paid(std::string_view price, bool each) const override {
        return concat("payé ", price, each ? " l'unité" : "");
    }

    // The article "le" is fixed in the text, so the date must be given without one. With no date
    // the label shrinks to "Valeur", which avoids an unfinished "depuis le".
    std::string valueSince(std::string_view since) const override {
        return isGiven(since) ? concat("Valeur depuis le ", since) : "Valeur";
    }

    std::string_view whatGameIsThis() const noexcept override { return "Quel est ce jeu\u00A0?"; }
    std::string_view updatePrice() const noexcept override { return "Mettre à jour le prix"; }
    std::string_view aboutThisGame() const noexcept override { return "À propos de ce jeu"; }
    std::string_view metaRelease() const noexcept override { return "Édition"; }
    std::string_view metaPublisher() const noexcept override { return "Éditeur"; }
    std::string_view metaDeveloper() const noexcept override { return "Développeur"; }
    std::string_view metaReleased() const noexcept override { return "Sortie"; }
    std::string_view metaGenres() const noexcept override { return "Genres"; }
    std::string_view metaVersion() const noexcept override { return "Version"; }
    std::string_view metaMedia() const noexcept override { return "Support"; }

    // The labels are passed without names, so position alone gives each its meaning. Reordering
    // them, or adding one in the middle, would compile and still show the wrong medium. The raw
    // text goes along for mediaTypeFrom to match.
    std::string mediaType(std::string_view raw) const override {
        return mediaTypeFrom(
            raw, {"Cartouche", "Disque", "CD", "DVD", "Blu-ray", "Disquette", "Cassette"});
    }

    std::string_view draftTitle() const noexcept override { return "Brouillon d'annonce eBay"; }

    // Puts both numbers in as they come, for example "Titre (45/80)", and doesn't shorten or
    // reject a title that is over the limit.
    std::string draftTitleLabel(int32_t length, int32_t max) const override {
        return concat("Titre (", length, "/", max, ")");
    }

    std::string_view draftPriceLabel() const noexcept override {
        return "Prix (livraison gratuite)";
    }
    std::string_view draftDescriptionLabel() const noexcept override { return "Description"; }
    std::string_view draftBracketsNote() const noexcept override {
        return "Remplacez les notes [entre crochets] avant de publier.";
    }
    std::string_view copied() const noexcept override { return "Copié \u2713"; }
    std::string_view clipListingTitle() const noexcept override { return "Titre de l'annonce"; }
    std::string_view clipPrice() const noexcept override { return "Prix"; }
    std::string_view clipListingDescription() const noexcept override {
        return "Description de l'annonce";
    }
    std::string_view gameNotFound() const noexcept override { return "Jeu introuvable"; }
    std::string_view pricingFetchFailed() const noexcept override {
        return "Échec de la recherche des prix";
    }

    // Only the opening is French here; the condition and age must already be in French when they
    // arrive, since they are passed on untouched.
    std::string lastPrice(std::string_view price, std::string_view condition,
                          std::string_view age) const override {
        return lastPriceLine("Dernier prix\u00A0: ", price, condition, age);
    }

    std::string_view noAnswer() const noexcept override {
        return "Impossible d'obtenir les prix pour le moment";
    }
    std::string_view pricedWhenOnline() const noexcept override {
        return "Cartavo cherchera le prix dès que la connexion sera rétablie.";
    }
    std::string_view limitReached() const noexcept override {
        return "La limite de requêtes eBay est atteinte";
    }
    // Linked to a request limit, not to a lost connection, which pricedWhenOnline covers.
    // Exchanging the two would name the wrong cause for the delay.
    std::string_view pricedWhenLimitLifts() const noexcept override {
        return "Cartavo cherchera le prix dès qu'eBay acceptera de nouveau les requêtes.";
    }
    std::string_view sharePrice() const noexcept override { return "Partager le prix"; }

    // Hands over two forms of "environ": the lowercase one with a colon can continue after a game
    // name, and the capitalised one can begin a line. The colon's no-break space is part of the
    // first fragment, so the shared helper needs no French rule of its own.
    std::string sharedPrice(std::string_view game, std::string_view condition,
                            std::string_view price, std::string_view source) const override {
        return sharedPriceLine(game, condition, price, source, "\u00A0: environ ", "Environ ",
                               " sur ");
    }

    std::string_view correctionFailed() const noexcept override {
        return "Impossible d'enregistrer la correction";
    }
    std::string_view scanNotRead() const noexcept override {
        return "Impossible de lire ce scan. Réessayez.";
    }
    std::string_view catalogUnavailable() const noexcept override {
        return "Le catalogue n'a pas pu être lu, les informations sur ce jeu manquent donc.";
    }
    std::string_view copyNotAdded() const noexcept override {
        return "Impossible d'ajouter l'exemplaire à la collection. Réessayez.";
    }
    std::string_view copyNotSaved() const noexcept override {
        return "Impossible d'enregistrer l'exemplaire. Réessayez.";
    }
    std::string_view copyNotRemoved() const noexcept override {
        return "Impossible de retirer l'exemplaire. Réessayez.";
    }
};

// Gives out the interface type, which keeps callers independent of this class. The reference is
// for reading only, as the interface is const, and the caller doesn't own the object.
const PriceStrings& frenchPriceStrings() {
    return processWide<FrenchPriceStrings>();
}

}  // namespace cartavo::i18n
