/*
 * Supplies the Italian wording for the collection, the copy dialog and the lot summary, handed out
 * by italianOwnStrings(). Texts without arguments are views of string literals, the others are put
 * together on each call. In the deal sentences the comparison ends in "del" or "il", and dealLine
 * completes it with "prezzo richiesto", so the two parts only make sense together. Where a verb or
 * participle changes with the count, the method holds two full sentences instead of reusing
 * gameCount.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/components/ComponentStrings.h"
#include "i18n/messages/MessageStrings.h"
#include "i18n/own/OwnStrings.h"

namespace cartavo::i18n {

// Italian needs its own word order and agreement in several places, and these are settled inside
// the methods. Callers pass the same arguments as for the other languages, so a change here must
// keep what each number means.
class ItalianOwnStrings final : public OwnStrings {
public:
    std::string_view exportCsv() const noexcept override { return "Esporta in CSV"; }
    std::string_view emptyTitle() const noexcept override { return "Qui non c'è ancora niente"; }
    std::string_view emptyMessage() const noexcept override {
        // The curly quotes are ordinary characters inside the literal and need no escape. The
        // label between them has to match the button on the price screen.
        return "Scansiona o cerca un gioco, poi tocca “Ce l'ho” nella sua schermata del prezzo "
               "per seguirne il valore.";
    }
    std::string_view noMatch() const noexcept override {
        return "Nessun gioco della collezione corrisponde.";
    }
    std::string_view worthToday() const noexcept override { return "Valore di oggi"; }

    std::string gameCount(int32_t count) const override {
        // "giochi" also serves for zero: 0 gives "0 giochi", 1 gives "1 gioco". The lot titles put
        // this result in the middle of a sentence, so it carries no capital or punctuation.
        return count == 1 ? "1 gioco" : concat(count, " giochi");
    }

    std::string copyCount(int32_t count) const override {
        return count == 1 ? "1 copia" : concat(count, " copie");
    }

    std::string gainOverPaid(std::string_view amount) const override {
        // Gain and loss share the same words, so the sign is the only thing that tells them apart:
        // "+12,00 € rispetto a quanto hai pagato" against "−12,00 € rispetto a quanto hai pagato".
        // Dropping it would make both texts equal.
        return concat("+", amount, " rispetto a quanto hai pagato");
    }

    std::string lossUnderPaid(std::string_view amount) const override {
        return concat("\u2212", amount, " rispetto a quanto hai pagato");
    }

    std::string updatingProgress(int32_t current, int32_t total) const override {
        return concat("Aggiornamento ", current, " di ", total, "\u2026");
    }

    std::string unvaluedCount(int32_t count) const override {
        // "senza prezzo" does not change with the number, so 1 and 4 share one form.
        return concat(count, " ancora senza prezzo");
    }

    std::string_view updatePrices() const noexcept override { return "Aggiorna i prezzi"; }

    std::string totalValueSince(std::string_view since) const override {
        if (!isGiven(since)) return "Valore totale giorno per giorno";
        // "dal" is passed to italianSince together with the date instead of being written into the
        // caption, so joining the two is left to that helper. The check above keeps a blank date
        // away from it.
        return concat("Valore totale giorno per giorno ", italianSince("dal", since));
    }

    std::string_view searchPlaceholder() const noexcept override {
        return "Cerca tra i tuoi giochi";
    }
    // Feminine plural, because it stands for the consoles; the sort label "Aggiunti di recente" is
    // masculine, because it speaks of the games.
    std::string_view allConsoles() const noexcept override { return "Tutte"; }

    std::string sortChip(std::string_view sort) const override {
        // The short form drops the colon along with the label. With "Titolo" the chip reads
        // "Ordina: Titolo ▾".
        if (!isGiven(sort)) return "Ordina \u25BE";
        return concat("Ordina: ", sort, " \u25BE");
    }

    std::string_view sortValue() const noexcept override { return "Valore"; }
    std::string_view sortRecent() const noexcept override { return "Aggiunti di recente"; }
    std::string_view sortTitle() const noexcept override { return "Titolo"; }

    std::string pricePerCopy(std::string_view amount) const override {
        return concat(amount, " l'uno");
    }

    std::string_view pricesUnavailable() const noexcept override {
        return "I prezzi non sono disponibili al momento (le chiavi non sono ancora caricate). I "
               "tuoi valori restano invariati.";
    }

    std::string pricesUpdated(int32_t valued, int32_t total) const override {
        // The numbers follow a colon, so no word has to agree with them and no noun helper is
        // needed: 1 and 1 give "Prezzi aggiornati: 1 su 1."
        return concat("Prezzi aggiornati: ", valued, " su ", total, ".");
    }

    std::string pricesUpdateFailed(std::optional<std::string_view> reason) const override {
        // Takes the fallback from the Italian message texts, so a missing reason does not bring in
        // another language. A reason that is given appears as it was passed, without translation.
        return concat("Impossibile aggiornare i prezzi: ",
                      orElse(reason, italianMessageStrings().unknownError()));
    }

    std::string pricesLimitReached(int32_t valued, int32_t total) const override {
        return concat("Il limite di richieste a eBay è stato raggiunto: prezzi aggiornati ", valued,
                      " su ", total, ". Il resto seguirà più tardi.");
    }

    std::string_view condition() const noexcept override { return "Condizioni"; }
    std::string_view copies() const noexcept override { return "Copie"; }
    std::string_view pricePaidEach() const noexcept override {
        return "Prezzo pagato per copia (facoltativo)";
    }
    std::string_view notesOptional() const noexcept override { return "Note (facoltative)"; }
    std::string_view notesPlaceholder() const noexcept override {
        return "es. etichetta rovinata, senza manuale";
    }
    std::string_view removeFromOwn() const noexcept override { return "Rimuovi dalla collezione"; }
    std::string_view removeFromOwnTitle() const noexcept override {
        return "Rimuovere dalla collezione?";
    }
    std::string_view removeFromOwnMessage() const noexcept override {
        return "Con il gioco vengono rimossi anche le sue copie, il prezzo pagato e le tue note.";
    }
    std::string_view exportFailed() const noexcept override {
        return "Impossibile esportare la collezione.";
    }

    std::string_view currentLot() const noexcept override { return "Lotto in corso"; }
    std::string_view endLot() const noexcept override { return "Chiudi il lotto"; }
    std::string_view noLot() const noexcept override {
        // Names a tab and a button in quotes; both have to stay the same as the labels on screen,
        // here and in the variant without a camera.
        return "Nessun lotto in corso. Tocca “Inizia un lotto” nella scheda Scansiona, poi "
               "scansiona ogni gioco.";
    }
    std::string_view noLotWithoutCamera() const noexcept override {
        return "Nessun lotto in corso. Tocca “Inizia un lotto” nella scheda Cerca, poi scegli la "
               "foto "
               "di ogni gioco.";
    }
    std::string_view endLotTitle() const noexcept override { return "Chiudere questo lotto?"; }
    std::string_view endLotMessage() const noexcept override {
        return "I giochi restano nelle scansioni recenti; si azzera solo il totale parziale.";
    }
    std::string_view notPriced() const noexcept override { return "senza prezzo"; }

    std::string pricesPending(int32_t count) const override {
        // The future form and the participle follow the number, "verrà cercato" for one and
        // "verranno cercati" for the rest, so the sentence is written out twice.
        if (count == 1) {
            return "1 in attesa del prezzo \u2013 verrà cercato appena torna la connessione.";
        }
        return concat(count,
                      " in attesa del prezzo \u2013 verranno cercati appena torna la connessione.");
    }

    std::string_view suggestedTotal() const noexcept override {
        return "totale dei prezzi consigliati";
    }

    std::string suggestedTotalPartial(int32_t priced, int32_t count) const override {
        // The opening words repeat suggestedTotal, so the two captions have to be reworded
        // together. 3 and 5 end in "(prezzo noto per 3 su 5)".
        return concat("totale dei prezzi consigliati (prezzo noto per ", priced, " su ", count,
                      ")");
    }

    std::string payoutAfterFees(std::string_view amount) const override {
        // The amount is expected with the fees already taken off; this method only adds the
        // wording around it.
        return concat("\u2248 ", amount,
                      " dopo le commissioni eBay se venduti uno per uno (spedizione esclusa)");
    }

    std::string_view noSellingFees() const noexcept override {
        return "Nessuna commissione eBay per i privati in questo paese";
    }

    std::string unpricedCount(int32_t count) const override {
        return concat(count, " ancora senza prezzo \u2013 apri un gioco per cercarne il prezzo.");
    }

    std::string_view askingPrice() const noexcept override { return "Prezzo richiesto"; }
    std::string_view addAskingPrice() const noexcept override {
        return "Aggiungi il prezzo richiesto";
    }
    std::string_view askingPriceHelp() const noexcept override {
        return "Quanto chiede il venditore per l'intero lotto. Viene confrontato con quanto "
               "renderebbe vendere i giochi uno per uno.";
    }

    std::string dealMore(std::string_view amount, std::optional<int32_t> percent,
                         bool afterFees) const override {
        // Ends in "del" because dealLine supplies the noun. "20,00 €" and 25 give "20,00 € (25%)
        // in più del", and with fees the whole reads "Dopo le commissioni eBay, venderli
        // renderebbe 20,00 € (25%) in più del prezzo richiesto." Without a percentage the bracket
        // is left out.
        return dealLine(afterFees, dealComparison(amount, percent, "%)", " in più del"));
    }

    std::string dealLess(std::string_view amount, std::optional<int32_t> percent,
                         bool afterFees) const override {
        // "in meno" already states the direction, so a signed amount would say it twice.
        return dealLine(afterFees, dealComparison(amount, percent, "%)", " in meno del"));
    }

    std::string dealEven(bool afterFees) const override {
        // Uses the plain article "il" where the comparisons use "del", since nothing is being
        // compared: "Venderli renderebbe esattamente il prezzo richiesto."
        return dealLine(afterFees, "esattamente il");
    }

    std::string dealAwaitingPrices(int32_t priced, int32_t count) const override {
        // Both numbers sit in the closing bracket, so the main clause stays the same for each
        // count: 3 and 5 end in "(3 su 5 finora)."
        return concat("Confrontato con il prezzo richiesto quando ogni gioco avrà un prezzo (",
                      priced, " su ", count, " finora).");
    }

    std::string addLotToOwn(int32_t count) const override {
        // The verb comes first in Italian, so the count lands in the middle, with the blanks on
        // both sides written here: "Aggiungi 3 giochi alla collezione".
        return concat("Aggiungi ", gameCount(count), " alla collezione");
    }

    std::string addLotTitle(int32_t count) const override {
        return concat("Aggiungere ", gameCount(count), " alla collezione?");
    }

    std::string_view addLotPaidSplit() const noexcept override {
        // States that the paid price is shared out by value; the text has to follow if that rule
        // changes.
        return "Il prezzo richiesto viene salvato come prezzo pagato, ripartito in base al valore "
               "di ogni gioco.";
    }
    std::string_view addLotNoAsking() const noexcept override {
        return "Non c'è un prezzo richiesto, quindi non viene salvato nessun prezzo pagato.";
    }

    std::string addLotUnpricedNoPaid(int32_t count) const override {
        // "riceve" and "ricevono" differ, so the singular is a sentence of its own; 0 uses the
        // plural.
        if (count == 1) return "1 gioco senza prezzo non riceve un prezzo pagato.";
        return concat(count, " giochi senza prezzo non ricevono un prezzo pagato.");
    }

    std::string_view addLotConditions() const noexcept override {
        return "Ogni gioco viene aggiunto come una copia, nella condizione in cui è stato "
               "valutato.";
    }
    std::string_view addLotConditionsUnpriced() const noexcept override {
        return "Ogni gioco viene aggiunto come una copia, nella condizione mostrata dalla sua "
               "scansione, altrimenti come sfuso.";
    }
    std::string_view addLotConditionsMixed() const noexcept override {
        // Speaks of groups of games, so "sfusi" is plural here while the text for unpriced lots
        // has "sfuso". Both condition rules above appear in it and have to be kept in step.
        return "Ogni gioco viene aggiunto come una copia: quelli valutati nella condizione in cui "
               "sono stati valutati, gli altri nella condizione mostrata dalla loro scansione, "
               "altrimenti come sfusi.";
    }

    std::string addLotAlreadyOwned(int32_t count) const override {
        if (count == 1) return "1 gioco già nella collezione resta com'è.";
        return concat(count, " giochi già nella collezione restano come sono.");
    }

    std::string_view add() const noexcept override { return "Aggiungi"; }

    std::string addedLotToOwn(int32_t count) const override {
        // The participle agrees with the noun, "aggiunto" for one game and "aggiunti" for more, so
        // gameCount followed by a fixed ending would be wrong for one of them.
        if (count == 1) return "1 gioco aggiunto alla collezione";
        return concat(count, " giochi aggiunti alla collezione");
    }

    std::string_view addLotFailed() const noexcept override {
        return "Impossibile aggiungere il lotto alla collezione. Riprova.";
    }
    std::string_view lotAllInOwn() const noexcept override {
        return "Tutti i giochi di questo lotto sono nella collezione.";
    }

private:
    // Completes a comparison that stops at its article: the closing literal starts with a blank
    // and brings "prezzo richiesto". A phrase with another ending, or one that already names the
    // price, would break the sentence. The fee wording changes only the opening, so the three deal
    // methods need no branch for it.
    static std::string dealLine(bool afterFees, std::string_view comparison) {
        return concat(
            afterFees ? "Dopo le commissioni eBay, venderli renderebbe " : "Venderli renderebbe ",
            comparison, " prezzo richiesto.");
    }
};

// Callers see only the base class, and the object is not theirs to delete.
const OwnStrings& italianOwnStrings() {
    return processWide<ItalianOwnStrings>();
}

}  // namespace cartavo::i18n
