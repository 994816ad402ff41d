/*
 * Supplies the German wording for prices, listings and game details as one implementation of
 * PriceStrings. Fixed texts come back as views of string literals, while texts that carry a value
 * are joined by concat into a new std::string. Optional parts are tested before they are joined,
 * so that a missing one leaves no half-finished phrase. For media names and the last-price and
 * shared-price lines this class passes German pieces to base class helpers, which own the layout.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/messages/MessageStrings.h"
#include "i18n/price/PriceStrings.h"

namespace cartavo::i18n {

// The class has no fields and its methods are const, so one object can serve many callers. A
// string_view result points at a literal that lives as long as the program; a method changed to
// build its text must return std::string instead, or the view would outlive its buffer.
class GermanPriceStrings final : public PriceStrings {
public:
    std::string_view title() const noexcept override { return "Was es wert ist"; }
    std::string_view pickAGame() const noexcept override {
        return "Wähle ein Spiel, um zu sehen, was es wert ist.";
    }
    std::string_view yourPhoto() const noexcept override { return "Dein Foto"; }

    std::string boxArtFor(std::string_view title) const override {
        return isGiven(title) ? concat("Cover von ", title) : "Cover";
    }

    std::string barcode(std::string_view barcode) const override {
        return isGiven(barcode) ? concat("Barcode ", barcode) : "Barcode";
    }

    std::string_view lowConfidence() const noexcept override {
        return "Unsicherer Treffer \u2013 bitte prüfen.";
    }
    std::string_view notThisGame() const noexcept override { return "Falsches Spiel? Korrigieren"; }
    std::string_view otherMatches() const noexcept override {
        return "Welches ist es? Weitere mögliche Treffer:";
    }
    std::string_view findingPrices() const noexcept override {
        return "Suche aktuelle Preise\u2026";
    }

    std::string couldNotLoadPrices(std::string_view message) const override {
        // An empty message is replaced by the general unknown-error text of the German message
        // set, so that the colon has something after it.
        return concat("Preise konnten nicht geladen werden: ",
                      orElse(message, germanMessageStrings().unknownError()));
    }

    std::string_view pricesUnavailable() const noexcept override {
        // Adjacent literals are joined with nothing between them, so the space at the end of a
        // piece is needed. The text describes a passing failure and promises retries and a
        // refresh, so it fits a state that can still recover.
        return "Preise sind gerade nicht verfügbar: Cartavo konnte die Schlüssel für den "
               "Preisdienst nicht laden (offline?). Die App versucht es weiter, und diese Seite "
               "aktualisiert sich, sobald sie da sind. Schau solange auf eBay nach:";
    }
    std::string_view pricesNotSetUp() const noexcept override {
        // Covers a version that has no keys at all, so unlike pricesUnavailable() it promises no
        // later retry.
        return "Preise sind in dieser Version nicht verfügbar: Sie hat keine Schlüssel für die "
               "Preisdienste. Schau stattdessen auf eBay nach:";
    }
    std::string_view ebayListingsUnavailable() const noexcept override {
        return "eBay-Angebote sind gerade nicht verfügbar (die Schlüssel sind noch nicht geladen). "
               "Diese Seite aktualisiert sich, sobald sie da sind.";
    }

    std::string sourceFailed(std::string_view source, std::string_view reason) const override {
        // The source is the subject of the sentence and can't be left out, so an empty one falls
        // back to the general message: ("", "Timeout") gives "Preise konnten nicht geladen werden:
        // Timeout", while ("eBay", "Timeout") gives "eBay konnte nicht geladen werden: Timeout".
        if (!isGiven(source)) return couldNotLoadPrices(reason);
        return concat(source, " konnte nicht geladen werden: ",
                      orElse(reason, germanMessageStrings().unknownError()));
    }

    std::string currentListings(int32_t count) const override {
        return concat("Aktuelle eBay-Angebote \u00B7 ", count);
    }

    std::string conditionChip(domain::ItemCondition condition) const override {
        // rowOf picks the entry for the condition, so the order here has to follow the rows of
        // ItemCondition. noPricesFound() relies on the same order, and a new condition needs an
        // entry in both arrays.
        static constexpr std::array<std::string_view, 3> CHIPS{"Lose", "Komplett (OVP)", "Neu"};
        return std::string(domain::rowOf(CHIPS, condition));
    }

    std::string noPricesFound(domain::ItemCondition condition) const override {
        // The inner quotes are the German pair „ and “, not the ASCII quote, so they need no
        // escaping inside the literal.
        static constexpr std::array<std::string_view, 3> SENTENCES{
            "Keine Preise für „Lose“ gefunden", "Keine Preise für „Komplett in OVP“ gefunden",
            "Keine Preise für „Neu / versiegelt“ gefunden"};
        return std::string(domain::rowOf(SENTENCES, condition));
    }

    std::string_view tryAnotherCondition() const noexcept override {
        return "Probier einen anderen Zustand oder sieh dir unten kürzlich verkaufte Artikel an.";
    }
    std::string_view suggestedPrice() const noexcept override { return "Empfohlener Preis"; }
    std::string_view withFreeShipping() const noexcept override {
        return "mit kostenlosem Versand";
    }

    std::string basedOnListings(int32_t count, std::string_view typical,
                                std::string_view lowest) const override {
        // "aktuellen" fits both numbers after "auf", so just the noun changes: 1 gives "1
        // aktuellen eBay-Angebot", 3 gives "3 aktuellen eBay-Angeboten". Zero takes the plural.
        return concat("Basierend auf ", count, " aktuellen eBay-",
                      count == 1 ? "Angebot" : "Angeboten", " \u00B7 typisch ", typical,
                      " \u00B7 ab ", lowest);
    }

    std::string_view basedOnGuide() const noexcept override {
        return "Basierend auf dem PriceCharting-Richtwert";
    }
    std::string_view quickSale() const noexcept override { return "Schnellverkauf"; }

    std::string youKeepAt(std::string_view list) const override {
        // The phrase stops before its subject: "Bei 30 € bleiben dir" has to be followed by the
        // amount that is kept.
        return concat("Bei ", list, " bleiben dir");
    }

    std::string_view afterFeesNote() const noexcept override {
        return "nach eBay-Gebühren, vor Versand";
    }
    std::string_view howWorkedOut() const noexcept override { return "So wurde das berechnet"; }

    std::string priceChartingGuide(std::string_view price) const override {
        return concat("PriceCharting-Richtwert: ", price);
    }

    std::string fewListings(int32_t count) const override {
        // The plural here is "Vergleichsangebote", without the final n used in basedOnListings(),
        // because no preposition calls for the dative: 2 gives "Nur 2 Vergleichsangebote".
        return concat("Nur ", count, " ", count == 1 ? "Vergleichsangebot" : "Vergleichsangebote",
                      " \u2013 nimm das als grobe Schätzung.");
    }

    std::string_view askingPricesNote() const noexcept override {
        return "Angebotspreise sind Wunschpreise; prüf vor dem Einstellen die Verkaufspreise.";
    }
    std::string_view ebaySold() const noexcept override { return "Verkauft auf eBay \u2197"; }
    std::string_view shippingNotListed() const noexcept override {
        return "Versand nicht angegeben";
    }
    std::string_view freeShipping() const noexcept override { return "kostenloser Versand"; }

    std::string inclShipping(std::string_view price) const override {
        return concat("inkl. ", price, " Versand");
    }

    std::string_view barcodeMatch() const noexcept override { return "Barcode-Treffer"; }
    std::string_view draftListing() const noexcept override { return "eBay-Angebot entwerfen"; }
    std::string_view iOwnThis() const noexcept override { return "In die Sammlung"; }
    std::string_view youOwnThis() const noexcept override { return "In deiner Sammlung"; }
    std::string_view addCopies() const noexcept override { return "Exemplare hinzufügen"; }
    std::string_view addToOwn() const noexcept override { return "Zur Sammlung hinzufügen"; }
    std::string_view yourCopy() const noexcept override { return "Dein Exemplar"; }

    std::string paid(std::string_view price, bool each) const override {
        // The suffix brings its own leading space, so nothing trails when each is false: "bezahlt
        // 20 €" against "bezahlt 20 € pro Stück".
        return concat("bezahlt ", price, each ? " pro Stück" : "");
    }

    std::string valueSince(std::string_view since) const override {
        return isGiven(since) ? concat("Wert seit ", since) : "Wert";
    }

    std::string_view whatGameIsThis() const noexcept override { return "Welches Spiel ist das?"; }
    std::string_view updatePrice() const noexcept override { return "Preis aktualisieren"; }
    std::string_view aboutThisGame() const noexcept override { return "Über dieses Spiel"; }
    std::string_view metaRelease() const noexcept override { return "Ausgabe"; }
    std::string_view metaPublisher() const noexcept override { return "Publisher"; }
    std::string_view metaDeveloper() const noexcept override { return "Entwickler"; }
    std::string_view metaReleased() const noexcept override { return "Erschienen"; }
    std::string_view metaGenres() const noexcept override { return "Genres"; }
    std::string_view metaVersion() const noexcept override { return "Version"; }
    std::string_view metaMedia() const noexcept override { return "Medium"; }

    std::string mediaType(std::string_view raw) const override {
        // The seven words stand in the order of the keys in PriceStrings::mediaTypeFrom(). "disc"
        // and "disk" are separate keys there: the first gives "Disc", the second "Diskette".
        return mediaTypeFrom(raw,
                             {"Modul", "Disc", "CD", "DVD", "Blu-ray", "Diskette", "Kassette"});
    }

    std::string_view draftTitle() const noexcept override { return "Entwurf für ein eBay-Angebot"; }

    std::string draftTitleLabel(int32_t length, int32_t max) const override {
        // Both numbers are printed as passed, with no clamping, so a title over the limit shows
        // as, say, "Titel (85/80)".
        return concat("Titel (", length, "/", max, ")");
    }

    std::string_view draftPriceLabel() const noexcept override {
        return "Preis (kostenloser Versand)";
    }
    std::string_view draftDescriptionLabel() const noexcept override { return "Beschreibung"; }
    std::string_view draftBracketsNote() const noexcept override {
        return "Ersetze vor dem Einstellen die Hinweise in [eckigen Klammern].";
    }
    std::string_view copied() const noexcept override { return "Kopiert \u2713"; }
    std::string_view clipListingTitle() const noexcept override { return "Angebotstitel"; }
    std::string_view clipPrice() const noexcept override { return "Preis"; }
    std::string_view clipListingDescription() const noexcept override {
        return "Angebotsbeschreibung";
    }
    std::string_view gameNotFound() const noexcept override { return "Spiel nicht gefunden"; }
    std::string_view pricingFetchFailed() const noexcept override {
        return "Preisabfrage fehlgeschlagen";
    }

    std::string lastPrice(std::string_view price, std::string_view condition,
                          std::string_view age) const override {
        // The helper adds the brackets and the comma, so just the prefix with its trailing space
        // is German layout: "Letzter Preis: 20 € (Lose), vor 2 Tagen".
        return lastPriceLine("Letzter Preis: ", price, condition, age);
    }

    std::string_view noAnswer() const noexcept override {
        return "Preise konnten gerade nicht abgerufen werden";
    }
    std::string_view pricedWhenOnline() const noexcept override {
        return "Cartavo holt den Preis nach, sobald die Verbindung wieder da ist.";
    }
    std::string_view limitReached() const noexcept override {
        return "Das Anfragelimit bei eBay ist erreicht";
    }
    std::string_view pricedWhenLimitLifts() const noexcept override {
        return "Cartavo holt den Preis nach, sobald eBay wieder Anfragen annimmt.";
    }
    std::string_view sharePrice() const noexcept override { return "Preis teilen"; }

    std::string sharedPrice(std::string_view game, std::string_view condition,
                            std::string_view price, std::string_view source) const override {
        // Two forms of "about" are passed because the price may open the line: ": etwa " follows a
        // game or condition, while "Etwa " is capitalised for a line that has neither. The spaces
        // belong to the pieces, as in "Tetris – Lose: etwa 20 € bei eBay".
        return sharedPriceLine(game, condition, price, source, ": etwa ", "Etwa ", " bei ");
    }

    std::string_view correctionFailed() const noexcept override {
        return "Die Korrektur konnte nicht gespeichert werden";
    }
    std::string_view scanNotRead() const noexcept override {
        return "Dieser Scan konnte nicht gelesen werden. Versuch es noch einmal.";
    }
    std::string_view catalogUnavailable() const noexcept override {
        return "Der Katalog konnte nicht gelesen werden, daher fehlen die Angaben zu diesem Spiel.";
    }
    std::string_view copyNotAdded() const noexcept override {
        return "Das Exemplar konnte nicht zur Sammlung hinzugefügt werden. Versuch es noch einmal.";
    }
    std::string_view copyNotSaved() const noexcept override {
        return "Das Exemplar konnte nicht gespeichert werden. Versuch es noch einmal.";
    }
    std::string_view copyNotRemoved() const noexcept override {
        return "Das Exemplar konnte nicht entfernt werden. Versuch es noch einmal.";
    }
};

// Returns the base type, so callers depend on the interface and the class needs no declaration in
// a header.
const PriceStrings& germanPriceStrings() {
    return processWide<GermanPriceStrings>();
}

}  // namespace cartavo::i18n
