/*
 * Supplies the German wording for the collection screen, the copy dialog and the lot summary,
 * which callers reach through germanOwnStrings(). Fixed texts come back as views of string
 * literals and stay valid for the whole run; texts that carry a count, an amount or a label are
 * built as a new string on each call. Deal sentences take two steps: dealComparison in the base
 * class writes the difference, then dealLine puts it into a full sentence. Several lot texts reuse
 * gameCount, so the choice between singular and plural is made there.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/messages/MessageStrings.h"
#include "i18n/own/OwnStrings.h"

namespace cartavo::i18n {

// Each pure virtual of OwnStrings needs an override here, since an abstract class cannot be
// instantiated for germanOwnStrings(). The class has no fields, so a call depends on its arguments
// alone.
class GermanOwnStrings final : public OwnStrings {
public:
    std::string_view exportCsv() const noexcept override { return "Als CSV exportieren"; }
    std::string_view emptyTitle() const noexcept override { return "Noch nichts hier"; }
    std::string_view emptyMessage() const noexcept override {
        // The quoted label names a button on the price screen, so the two have to change together.
        // The compiler joins adjacent literals without adding a space, which is why the first one
        // ends in a blank.
        return "Scanne oder suche ein Spiel und tippe dann auf seiner Preisseite auf „In die "
               "Sammlung“, um seinen Wert zu verfolgen.";
    }
    std::string_view noMatch() const noexcept override {
        return "Keine Spiele in deiner Sammlung passen dazu.";
    }
    std::string_view worthToday() const noexcept override { return "Heutiger Wert"; }

    std::string gameCount(int32_t count) const override {
        // Zero takes the plural: 0 gives "0 Spiele", 1 gives "1 Spiel", 2 gives "2 Spiele". Other
        // texts embed this result, so it has to stay a bare number and noun.
        return count == 1 ? "1 Spiel" : concat(count, " Spiele");
    }

    std::string copyCount(int32_t count) const override {
        return count == 1 ? "1 Exemplar" : concat(count, " Exemplare");
    }

    std::string gainOverPaid(std::string_view amount) const override {
        // The plus is written here, so an amount that already has a sign would show two. "12,00 €"
        // becomes "+12,00 € über deinem Kaufpreis".
        return concat("+", amount, " über deinem Kaufpreis");
    }

    std::string lossUnderPaid(std::string_view amount) const override {
        return concat("\u2212", amount, " unter deinem Kaufpreis");
    }

    std::string updatingProgress(int32_t current, int32_t total) const override {
        return concat("Aktualisiere ", current, " von ", total, "\u2026");
    }

    std::string unvaluedCount(int32_t count) const override {
        // Needs no branch for 1, because no noun or verb depends on the count: "1 noch ohne
        // Preis", "4 noch ohne Preis".
        return concat(count, " noch ohne Preis");
    }

    std::string_view updatePrices() const noexcept override { return "Preise aktualisieren"; }

    std::string totalValueSince(std::string_view since) const override {
        // A missing date has to be caught before the join, or the caption would end in a dangling
        // "seit".
        if (!isGiven(since)) return "Gesamtwert pro Tag";
        return concat("Gesamtwert pro Tag seit ", since);
    }

    std::string_view searchPlaceholder() const noexcept override {
        return "Deine Spiele durchsuchen";
    }
    std::string_view allConsoles() const noexcept override { return "Alle"; }

    std::string sortChip(std::string_view sort) const override {
        // Without a label the colon goes too, so nothing is left hanging before the triangle. With
        // "Wert" the chip reads "Sortierung: Wert ▾".
        if (!isGiven(sort)) return "Sortierung \u25BE";
        return concat("Sortierung: ", sort, " \u25BE");
    }

    std::string_view sortValue() const noexcept override { return "Wert"; }
    std::string_view sortRecent() const noexcept override { return "Zuletzt hinzugefügt"; }
    std::string_view sortTitle() const noexcept override { return "Titel"; }

    std::string pricePerCopy(std::string_view amount) const override {
        return concat("je ", amount);
    }

    std::string_view pricesUnavailable() const noexcept override {
        return "Preise sind gerade nicht verfügbar (die Schlüssel sind noch nicht geladen). "
               "Deine Werte bleiben, wie sie waren.";
    }

    std::string pricesUpdated(int32_t valued, int32_t total) const override {
        // The noun helper returns the bare word, so the blanks on both sides of it are written
        // here. 3 and 5 give "3 von 5 Preisen aktualisiert."
        return concat(valued, " von ", total, " ", prices(total), " aktualisiert.");
    }

    std::string pricesUpdateFailed(std::optional<std::string_view> reason) const override {
        // The fallback comes from the German message texts, which keeps the sentence in one
        // language. Nothing is added after the reason, so the message ends with whatever
        // punctuation the reason has.
        return concat("Preise konnten nicht aktualisiert werden: ",
                      orElse(reason, germanMessageStrings().unknownError()));
    }

    std::string pricesLimitReached(int32_t valued, int32_t total) const override {
        // Reports progress in the same form as pricesUpdated, so a run cut short still tells what
        // it managed: 40 and 100 give "40 von 100 Preisen aktualisiert."
        return concat("Das Anfragelimit bei eBay ist erreicht: ", valued, " von ", total, " ",
                      prices(total), " aktualisiert. Der Rest folgt später.");
    }

    std::string_view condition() const noexcept override { return "Zustand"; }
    std::string_view copies() const noexcept override { return "Exemplare"; }
    std::string_view pricePaidEach() const noexcept override {
        return "Kaufpreis pro Stück (optional)";
    }
    std::string_view notesOptional() const noexcept override { return "Notizen (optional)"; }
    std::string_view notesPlaceholder() const noexcept override {
        return "z. B. Etikett abgenutzt, ohne Anleitung";
    }
    std::string_view removeFromOwn() const noexcept override {
        return "Aus der Sammlung entfernen";
    }
    std::string_view removeFromOwnTitle() const noexcept override {
        return "Aus der Sammlung entfernen?";
    }
    std::string_view removeFromOwnMessage() const noexcept override {
        return "Die Exemplare, dein Kaufpreis und deine Notizen werden ebenfalls entfernt.";
    }
    std::string_view exportFailed() const noexcept override {
        return "Die Sammlung konnte nicht exportiert werden.";
    }

    std::string_view currentLot() const noexcept override { return "Aktuelles Konvolut"; }
    std::string_view endLot() const noexcept override { return "Konvolut beenden"; }
    std::string_view noLot() const noexcept override {
        // The quoted tab and button names have to match the labels the user sees; renaming the
        // button affects noLotWithoutCamera as well.
        return "Kein Konvolut aktiv. Tippe im Tab „Scannen“ auf „Konvolut starten“ und scanne "
               "dann jedes Spiel.";
    }
    std::string_view noLotWithoutCamera() const noexcept override {
        return "Kein Konvolut aktiv. Tippe im Tab „Suchen“ auf „Konvolut starten“ und wähle dann "
               "das Foto jedes Spiels.";
    }
    std::string_view endLotTitle() const noexcept override { return "Dieses Konvolut beenden?"; }
    std::string_view endLotMessage() const noexcept override {
        return "Die Spiele bleiben unter „Letzte Scans“; nur die laufende Summe wird gelöscht.";
    }
    std::string_view notPriced() const noexcept override { return "ohne Preis"; }

    std::string pricesPending(int32_t count) const override {
        // One waiting game needs its own sentence, because verb and pronoun change along with the
        // number: "wartet … er wird" against "warten … sie werden". A count of 0 falls through to
        // the plural.
        if (count == 1) {
            return "1 wartet auf einen Preis \u2013 er wird nachgeholt, sobald die Verbindung "
                   "wieder da ist.";
        }
        return concat(count,
                      " warten auf einen Preis \u2013 sie werden nachgeholt, sobald die "
                      "Verbindung wieder da ist.");
    }

    std::string_view suggestedTotal() const noexcept override {
        return "Summe der empfohlenen Preise";
    }

    std::string suggestedTotalPartial(int32_t priced, int32_t count) const override {
        return concat("Summe der empfohlenen Preise (Preis bekannt für ", priced, " von ", count,
                      ")");
    }

    std::string payoutAfterFees(std::string_view amount) const override {
        // Nothing is subtracted here: the caller passes the sum that is left after fees, and the ≈
        // sign marks it as an estimate.
        return concat("\u2248 ", amount, " nach eBay-Gebühren bei Einzelverkauf (vor Versand)");
    }

    std::string_view noSellingFees() const noexcept override {
        return "Hier zahlen Privatverkäufer keine eBay-Gebühren";
    }

    std::string unpricedCount(int32_t count) const override {
        return concat(count,
                      " noch ohne Preis \u2013 öffne ein Spiel, um seinen Preis nachzuschlagen.");
    }

    std::string_view askingPrice() const noexcept override { return "Preisvorstellung"; }
    std::string_view addAskingPrice() const noexcept override {
        return "Preisvorstellung eingeben";
    }
    std::string_view askingPriceHelp() const noexcept override {
        return "Was der Verkäufer für das ganze Konvolut haben möchte. Verglichen wird mit dem, "
               "was der Einzelverkauf der Spiele bringen würde.";
    }

    std::string dealMore(std::string_view amount, std::optional<int32_t> percent,
                         bool afterFees) const override {
        // The word starts with its own blank because dealComparison adds none, and German puts a
        // space before the percent sign. "20,00 €" and 25 without fees give "20,00 € (25 %) mehr
        // als die Preisvorstellung", which dealLine turns into "Der Verkauf würde 20,00 € (25 %)
        // mehr als die Preisvorstellung bringen."
        return dealLine(afterFees,
                        dealComparison(amount, percent, " %)", " mehr als die Preisvorstellung"));
    }

    std::string dealLess(std::string_view amount, std::optional<int32_t> percent,
                         bool afterFees) const override {
        // The direction lies in "weniger als" alone, so the amount has to arrive without a minus
        // sign.
        return dealLine(
            afterFees, dealComparison(amount, percent, " %)", " weniger als die Preisvorstellung"));
    }

    std::string dealEven(bool afterFees) const override {
        // There is no difference to state, so dealComparison is skipped and the phrase goes
        // straight into the sentence frame.
        return dealLine(afterFees, "genau die Preisvorstellung");
    }

    std::string dealAwaitingPrices(int32_t priced, int32_t count) const override {
        return concat(
            "Der Vergleich mit der Preisvorstellung folgt, sobald jedes Spiel einen "
            "Preis hat (bisher ",
            priced, " von ", count, ").");
    }

    std::string addLotToOwn(int32_t count) const override {
        // The verb stands at the end and does not change with the number, so the result of
        // gameCount is all that varies: "1 Spiel zur Sammlung hinzufügen".
        return concat(gameCount(count), " zur Sammlung hinzufügen");
    }

    std::string addLotTitle(int32_t count) const override {
        return concat(gameCount(count), " zur Sammlung hinzufügen?");
    }

    std::string_view addLotPaidSplit() const noexcept override {
        // Promises a split by value, so a change to how the paid price is shared out has to be
        // matched in this text.
        return "Die Preisvorstellung wird als Kaufpreis gespeichert und nach dem Wert der "
               "einzelnen Spiele aufgeteilt.";
    }
    std::string_view addLotNoAsking() const noexcept override {
        return "Es gibt keine Preisvorstellung, daher wird kein Kaufpreis gespeichert.";
    }

    std::string addLotUnpricedNoPaid(int32_t count) const override {
        // The verb changes with the noun, "bekommt" for one game and "bekommen" otherwise, so
        // gameCount would not be enough here.
        if (count == 1) return "1 Spiel ohne Preis bekommt keinen Kaufpreis.";
        return concat(count, " Spiele ohne Preis bekommen keinen Kaufpreis.");
    }

    std::string_view addLotConditions() const noexcept override {
        return "Jedes Spiel wird als ein Exemplar in dem Zustand hinzugefügt, für den es bewertet "
               "wurde.";
    }
    std::string_view addLotConditionsUnpriced() const noexcept override {
        return "Jedes Spiel wird als ein Exemplar in dem Zustand hinzugefügt, den sein Scan "
               "zeigt, sonst als lose.";
    }
    std::string_view addLotConditionsMixed() const noexcept override {
        // Joins the rules of the two texts above: valued games keep the condition they were valued
        // for, the others take the one from their scan, or "lose" without one. A change to either
        // rule belongs here too.
        return "Jedes Spiel wird als ein Exemplar hinzugefügt: ein bewertetes in dem Zustand, für "
               "den es bewertet wurde, die anderen in dem Zustand, den ihr Scan zeigt, sonst als "
               "lose.";
    }

    std::string addLotAlreadyOwned(int32_t count) const override {
        // Noun, relative pronoun and both verbs depend on the number, hence two whole sentences.
        if (count == 1) return "1 Spiel, das schon in der Sammlung ist, bleibt, wie es ist.";
        return concat(count, " Spiele, die schon in der Sammlung sind, bleiben, wie sie sind.");
    }

    std::string_view add() const noexcept override { return "Hinzufügen"; }

    std::string addedLotToOwn(int32_t count) const override {
        return concat(gameCount(count), " zur Sammlung hinzugefügt");
    }

    std::string_view addLotFailed() const noexcept override {
        return "Das Konvolut konnte nicht zur Sammlung hinzugefügt werden. Versuch es noch "
               "einmal.";
    }
    std::string_view lotAllInOwn() const noexcept override {
        return "Alle Spiele dieses Konvoluts sind in der Sammlung.";
    }

private:
    // The noun follows the total alone: "0 von 1 Preis", "1 von 2 Preisen".
    static std::string_view prices(int32_t total) { return total == 1 ? "Preis" : "Preisen"; }

    // Wraps the comparison between an opening that ends in a blank and a closing that starts with
    // one, so the comparison must bring none at its ends. It has to read as the object of
    // "bringen". A temporary string from dealComparison may be passed as the view, because it
    // lives until the calling expression ends and the result is a new string.
    static std::string dealLine(bool afterFees, std::string_view comparison) {
        return concat(afterFees ? "Nach eBay-Gebühren würde der Verkauf " : "Der Verkauf würde ",
                      comparison, " bringen.");
    }
};

// Returning the base type lets callers treat the languages alike; they get a reference and do not
// own the object.
const OwnStrings& germanOwnStrings() {
    return processWide<GermanOwnStrings>();
}

}  // namespace cartavo::i18n
