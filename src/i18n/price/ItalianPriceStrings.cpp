/*
 * Supplies the Italian wording for prices, listings and game details behind the PriceStrings
 * interface. Texts without values are returned as views of literals; those with a price, count or
 * name are assembled on demand into a std::string. Missing error reasons are filled from the
 * Italian message set, and the "since" phrase comes from a helper shared with other Italian texts.
 * Media names, last-price lines and shared-price lines are laid out by the base class, which
 * receives the Italian words as arguments.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/components/ComponentStrings.h"
#include "i18n/messages/MessageStrings.h"
#include "i18n/price/PriceStrings.h"

namespace cartavo::i18n {

// The fixed texts can be noexcept because returning a view of a literal can't fail. The joined
// ones build a std::string, which may have to allocate and so may throw; keep noexcept off a
// method that starts to use concat.
class ItalianPriceStrings final : public PriceStrings {
public:
    std::string_view title() const noexcept override { return "Quanto vale"; }
    std::string_view pickAGame() const noexcept override {
        return "Scegli un gioco per vedere quanto vale.";
    }
    std::string_view yourPhoto() const noexcept override { return "La tua foto"; }

    std::string boxArtFor(std::string_view title) const override {
        // An empty title drops "di" together with the name, which leaves the plain word
        // "Copertina".
        return isGiven(title) ? concat("Copertina di ", title) : "Copertina";
    }

    std::string barcode(std::string_view barcode) const override {
        return isGiven(barcode) ? concat("Codice a barre ", barcode) : "Codice a barre";
    }

    std::string_view lowConfidence() const noexcept override {
        return "Corrispondenza incerta \u2013 controllala.";
    }
    std::string_view notThisGame() const noexcept override {
        return "Non è questo gioco? Correggi";
    }
    std::string_view otherMatches() const noexcept override {
        return "Qual è? Altre possibili corrispondenze:";
    }
    std::string_view findingPrices() const noexcept override {
        return "Ricerca dei prezzi attuali\u2026";
    }

    std::string couldNotLoadPrices(std::string_view message) const override {
        // The general unknown-error text stands in for an empty message, because the prefix ends
        // in a colon and needs a reason after it.
        return concat("Impossibile caricare i prezzi: ",
                      orElse(message, italianMessageStrings().unknownError()));
    }

    std::string_view pricesUnavailable() const noexcept override {
        // The app's name is treated as feminine here ("riuscita"), so other texts with a past
        // participle should agree with that. The final colon leads into whatever eBay lookup is
        // shown after the text.
        return "I prezzi non sono disponibili al momento: Cartavo non è riuscita a caricare le "
               "chiavi del suo servizio prezzi (sei offline?). Continua a riprovare e questa "
               "pagina si aggiorna appena arrivano. Nel frattempo, controlla su eBay:";
    }
    std::string_view pricesNotSetUp() const noexcept override {
        // The space at the end of "prezzi. " keeps the two sentences apart, since adjacent
        // literals are joined as they stand. No retry is promised, because the keys are absent
        // from this version and not merely late.
        return "I prezzi non sono disponibili in questa versione: non ha chiavi per i servizi "
               "prezzi. "
               "Controlla invece su eBay:";
    }
    std::string_view ebayListingsUnavailable() const noexcept override {
        return "Le inserzioni eBay non sono disponibili al momento (le chiavi non sono ancora "
               "caricate). Questa pagina si aggiorna appena arrivano.";
    }

    std::string sourceFailed(std::string_view source, std::string_view reason) const override {
        // The source sits in the middle of the sentence, where an empty one would leave a gap
        // before the colon. ("", "timeout") therefore gives "Impossibile caricare i prezzi:
        // timeout", while ("eBay", "timeout") gives "Impossibile caricare eBay: timeout".
        if (!isGiven(source)) return couldNotLoadPrices(reason);
        return concat("Impossibile caricare ", source, ": ",
                      orElse(reason, italianMessageStrings().unknownError()));
    }

    std::string currentListings(int32_t count) const override {
        // The count stands after the dot as a bare total, so the plural heading also works for 1.
        return concat("Inserzioni eBay attuali \u00B7 ", count);
    }

    std::string conditionChip(domain::ItemCondition condition) const override {
        // The entries are looked up by the row of the condition, so they must stay in the order
        // loose, complete, new, the same as in noPricesFound(). Swapping two would compile and
        // show the wrong label.
        static constexpr std::array<std::string_view, 3> CHIPS{"Sfuso", "Completo (scatola)",
                                                               "Nuovo"};
        return std::string(domain::rowOf(CHIPS, condition));
    }

    std::string noPricesFound(domain::ItemCondition condition) const override {
        // Whole sentences are stored instead of inserting the chip text, because the wording
        // differs: the chip says "Completo (scatola)", the sentence "completo in scatola".
        static constexpr std::array<std::string_view, 3> SENTENCES{
            "Nessun prezzo trovato per un gioco sfuso",
            "Nessun prezzo trovato per un gioco completo in scatola",
            "Nessun prezzo trovato per un gioco nuovo"};
        return std::string(domain::rowOf(SENTENCES, condition));
    }

    std::string_view tryAnotherCondition() const noexcept override {
        return "Prova un'altra condizione o controlla qui sotto gli oggetti venduti di recente.";
    }
    std::string_view suggestedPrice() const noexcept override { return "Prezzo consigliato"; }
    std::string_view withFreeShipping() const noexcept override {
        return "con spedizione gratuita";
    }

    std::string basedOnListings(int32_t count, std::string_view typical,
                                std::string_view lowest) const override {
        // Noun and adjective both change with the number and "eBay" stands between them, so the
        // whole phrase is chosen at once: 1 gives "1 inserzione eBay attuale", 3 gives "3
        // inserzioni eBay attuali". Zero takes the plural.
        return concat("In base a ", count, " ",
                      count == 1 ? "inserzione eBay attuale" : "inserzioni eBay attuali",
                      " \u00B7 tipico ", typical, " \u00B7 da ", lowest);
    }

    std::string_view basedOnGuide() const noexcept override {
        return "In base alla quotazione PriceCharting";
    }
    std::string_view quickSale() const noexcept override { return "Vendita rapida"; }

    std::string youKeepAt(std::string_view list) const override {
        // This is the first half of a statement: "A 30 € ti restano" needs the remaining amount
        // right after it.
        return concat("A ", list, " ti restano");
    }

    std::string_view afterFeesNote() const noexcept override {
        return "dopo le commissioni eBay, spedizione esclusa";
    }
    std::string_view howWorkedOut() const noexcept override { return "Come è stato calcolato"; }

    std::string priceChartingGuide(std::string_view price) const override {
        return concat("Quotazione PriceCharting: ", price);
    }

    std::string fewListings(int32_t count) const override {
        // The noun and its adjective are again picked as one phrase, so 1 gives "Solo 1 inserzione
        // comparabile" and 2 gives "Solo 2 inserzioni comparabili".
        return concat("Solo ", count, " ",
                      count == 1 ? "inserzione comparabile" : "inserzioni comparabili",
                      " \u2013 consideralo una stima approssimativa.");
    }

    std::string_view askingPricesNote() const noexcept override {
        return "I prezzi delle inserzioni sono prezzi richiesti; controlla i prezzi di vendita "
               "prima di mettere in vendita.";
    }
    std::string_view ebaySold() const noexcept override { return "Venduti su eBay \u2197"; }
    std::string_view shippingNotListed() const noexcept override {
        return "spedizione non indicata";
    }
    std::string_view freeShipping() const noexcept override { return "spedizione gratuita"; }

    std::string inclShipping(std::string_view price) const override {
        // The price is inserted in mid-phrase, as in "spedizione di 5 € inclusa". Where there is
        // no amount to show, freeShipping() and shippingNotListed() have the matching wording.
        return concat("spedizione di ", price, " inclusa");
    }

    std::string_view barcodeMatch() const noexcept override { return "tramite codice a barre"; }
    std::string_view draftListing() const noexcept override { return "Prepara un'inserzione eBay"; }
    std::string_view iOwnThis() const noexcept override { return "Ce l'ho"; }
    std::string_view youOwnThis() const noexcept override { return "Ce l'hai"; }
    std::string_view addCopies() const noexcept override { return "Aggiungi copie"; }
    std::string_view addToOwn() const noexcept override { return "Aggiungi alla collezione"; }
    std::string_view yourCopy() const noexcept override { return "La tua copia"; }

    std::string paid(std::string_view price, bool each) const override {
        // The space before "l'uno" is part of the suffix, so the text ends cleanly after the price
        // when each is false: "pagato 20 €" or "pagato 20 € l'uno".
        return concat("pagato ", price, each ? " l'uno" : "");
    }

    std::string valueSince(std::string_view since) const override {
        // The words after "Valore " come from italianSince(), which is given "dal" and the date
        // text, so the preposition must not be repeated in the prefix. Without a date the label is
        // just "Valore".
        return isGiven(since) ? concat("Valore ", italianSince("dal", since)) : "Valore";
    }

    std::string_view whatGameIsThis() const noexcept override { return "Che gioco è questo?"; }
    std::string_view updatePrice() const noexcept override { return "Aggiorna il prezzo"; }
    std::string_view aboutThisGame() const noexcept override { return "Informazioni sul gioco"; }
    std::string_view metaRelease() const noexcept override { return "Edizione"; }
    std::string_view metaPublisher() const noexcept override { return "Editore"; }
    std::string_view metaDeveloper() const noexcept override { return "Sviluppatore"; }
    std::string_view metaReleased() const noexcept override { return "Uscita"; }
    std::string_view metaGenres() const noexcept override { return "Generi"; }
    std::string_view metaVersion() const noexcept override { return "Versione"; }
    std::string_view metaMedia() const noexcept override { return "Supporto"; }

    std::string mediaType(std::string_view raw) const override {
        // The words are matched to the keys in PriceStrings::mediaTypeFrom() by position alone, so
        // the list can't be sorted or shortened. For example, "disk" is the sixth key and gives
        // "Floppy disk", while "disc" is the second and gives "Disco".
        return mediaTypeFrom(
            raw, {"Cartuccia", "Disco", "CD", "DVD", "Blu-ray", "Floppy disk", "Cassetta"});
    }

    std::string_view draftTitle() const noexcept override { return "Bozza di inserzione eBay"; }

    std::string draftTitleLabel(int32_t length, int32_t max) const override {
        // The current length comes first and the limit second, both unchanged: 62 and 80 give
        // "Titolo (62/80)".
        return concat("Titolo (", length, "/", max, ")");
    }

    std::string_view draftPriceLabel() const noexcept override {
        return "Prezzo (spedizione gratuita)";
    }
    std::string_view draftDescriptionLabel() const noexcept override { return "Descrizione"; }
    std::string_view draftBracketsNote() const noexcept override {
        return "Sostituisci le note [tra parentesi quadre] prima di pubblicare.";
    }
    std::string_view copied() const noexcept override { return "Copiato \u2713"; }
    std::string_view clipListingTitle() const noexcept override { return "Titolo dell'inserzione"; }
    std::string_view clipPrice() const noexcept override { return "Prezzo"; }
    std::string_view clipListingDescription() const noexcept override {
        return "Descrizione dell'inserzione";
    }
    std::string_view gameNotFound() const noexcept override { return "Gioco non trovato"; }
    std::string_view pricingFetchFailed() const noexcept override {
        return "Recupero dei prezzi non riuscito";
    }

    std::string lastPrice(std::string_view price, std::string_view condition,
                          std::string_view age) const override {
        // Condition and age are optional, and the helper drops their punctuation with them:
        // "Ultimo prezzo: 20 € (Sfuso), 2 giorni fa" shrinks to "Ultimo prezzo: 20 €" when both
        // are empty.
        return lastPriceLine("Ultimo prezzo: ", price, condition, age);
    }

    std::string_view noAnswer() const noexcept override {
        return "Impossibile ottenere i prezzi al momento";
    }
    std::string_view pricedWhenOnline() const noexcept override {
        return "Cartavo cercherà il prezzo appena torna la connessione.";
    }
    std::string_view limitReached() const noexcept override {
        return "È stato raggiunto il limite di richieste a eBay";
    }
    std::string_view pricedWhenLimitLifts() const noexcept override {
        return "Cartavo cercherà il prezzo appena eBay accetterà di nuovo le richieste.";
    }
    std::string_view sharePrice() const noexcept override { return "Condividi il prezzo"; }

    std::string sharedPrice(std::string_view game, std::string_view condition,
                            std::string_view price, std::string_view source) const override {
        // The order of the last three pieces matters, since they are all plain text: the joiner
        // after a game or condition, the capitalised opening for a line without either, then the
        // word before the source. They yield "Tetris – Sfuso: circa 20 € su eBay" or "Circa 20 €
        // su eBay".
        return sharedPriceLine(game, condition, price, source, ": circa ", "Circa ", " su ");
    }

    std::string_view correctionFailed() const noexcept override {
        return "Impossibile salvare la correzione";
    }
    std::string_view scanNotRead() const noexcept override {
        return "Impossibile leggere questa scansione. Riprova.";
    }
    std::string_view catalogUnavailable() const noexcept override {
        return "Non è stato possibile leggere il catalogo, quindi mancano i dati di questo gioco.";
    }
    std::string_view copyNotAdded() const noexcept override {
        return "Impossibile aggiungere la copia alla collezione. Riprova.";
    }
    std::string_view copyNotSaved() const noexcept override {
        return "Impossibile salvare la copia. Riprova.";
    }
    std::string_view copyNotRemoved() const noexcept override {
        return "Impossibile rimuovere la copia. Riprova.";
    }
};

// Hands out a const reference to the interface, so callers neither own nor delete the object.
const PriceStrings& italianPriceStrings() {
    return processWide<ItalianPriceStrings>();
}

}  // namespace cartavo::i18n
