/*
 * Supplies the Italian wording of the scanner, the title search, the recent scans and the
 * condition names. The rest of the program gets the shared object from italianScanStrings() and
 * calls it through the ScanStrings interface. Texts without arguments are returned as views of
 * literals and cost no allocation; those that take a count, price, query, title or condition
 * return a new std::string. Nothing is stored between calls, so the texts can be asked for in any
 * order. Sentences and many button labels use the informal imperative, as in "Scegli una foto".
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/scan/ScanStrings.h"

namespace cartavo::i18n {

// The texts without arguments are also listed by name in SCAN_TEXTS, as pointers to the
// interface's methods. A call through such a pointer is still virtual, so on this object it yields
// the Italian text and no table of its own is needed.
class ItalianScanStrings final : public ScanStrings {
public:
    std::string_view allowCamera() const noexcept override {
        return "Consenti l'accesso alla fotocamera";
    }
    std::string_view openSettings() const noexcept override { return "Apri Impostazioni"; }
    std::string_view choosePhoto() const noexcept override { return "Scegli una foto"; }
    std::string_view lookUpByName() const noexcept override { return "Cerca per nome"; }
    // The colon leads into the choices that follow, so this text is not meant to stand alone or
    // come last.
    std::string_view orWithoutCamera() const noexcept override {
        return "Oppure, senza fotocamera:";
    }
    std::string_view fromPhotos() const noexcept override { return "Dalle foto"; }
    std::string_view lookItUp() const noexcept override { return "Cerca"; }
    std::string_view cameraIntroTitle() const noexcept override {
        return "Scansiona i giochi con la fotocamera";
    }
    std::string_view cameraIntroBody() const noexcept override {
        return "Inquadra una cartuccia, una scatola o un disco e Cartavo ti dice di che gioco si "
               "tratta e quanto vale.";
    }
    std::string_view cameraBlockedTitle() const noexcept override {
        return "L'accesso alla fotocamera è disattivato";
    }
    std::string_view cameraBlockedAsk() const noexcept override {
        return "Per scansionare i giochi con la fotocamera, consentila a Cartavo.";
    }
    // "Poi" continues an earlier instruction: first the change in the settings, then the way back
    // to the app.
    std::string_view cameraBlockedThen() const noexcept override { return "Poi torna qui."; }
    std::string_view cameraRestrictedTitle() const noexcept override {
        return "L'uso della fotocamera è limitato";
    }
    // "Tempo di utilizzo" is the Italian name of the Screen Time feature on iOS. It is kept as the
    // system shows it, so that the user can recognise what holds the camera back.
    std::string_view cameraRestrictedBody() const noexcept override {
        return "Tempo di utilizzo o un profilo del dispositivo non consente la fotocamera, quindi "
               "Cartavo non può chiederla. Puoi comunque valutare un gioco da una foto o cercarlo "
               "per nome.";
    }
    std::string_view noCameraTitle() const noexcept override {
        return "Nessuna fotocamera su questo dispositivo";
    }
    std::string_view noCameraBody() const noexcept override {
        return "Valuta un gioco da una sua foto o cercalo per nome.";
    }
    std::string_view cameraSettingsHintIos() const noexcept override {
        return "In Impostazioni, attiva “Fotocamera”.";
    }
    std::string_view cameraSettingsHintAndroid() const noexcept override {
        return "In Impostazioni, tocca “Autorizzazioni” \u203A “Fotocamera” e consenti l'accesso.";
    }
    std::string_view recent() const noexcept override { return "Recenti"; }
    std::string_view recentScans() const noexcept override { return "Scansioni recenti"; }
    std::string_view photos() const noexcept override { return "Foto"; }
    std::string_view capture() const noexcept override { return "Scatta"; }
    std::string_view pointAtGame() const noexcept override {
        return "Inquadra la cartuccia, la scatola o il disco di un gioco retrò.";
    }
    std::string_view lookUpInstead() const noexcept override { return "Oppure cerca"; }
    std::string_view light() const noexcept override { return "Torcia"; }
    std::string_view startLot() const noexcept override { return "Inizia un lotto"; }
    std::string_view noGameIdentified() const noexcept override {
        return "Nessun gioco identificato";
    }
    std::string_view noGameIdentifiedBody() const noexcept override {
        return "Prova con una foto più nitida e più vicina all'etichetta, oppure scrivi il titolo.";
    }
    std::string_view tryAgain() const noexcept override { return "Riprova"; }
    std::string_view typeItIn() const noexcept override { return "Scrivi il titolo"; }
    std::string_view whichGameIsIt() const noexcept override { return "Che gioco è?"; }
    std::string_view getPrice() const noexcept override { return "Vedi il prezzo"; }
    std::string_view capturing() const noexcept override { return "Scatto in corso\u2026"; }
    std::string_view identifying() const noexcept override {
        return "Identificazione del gioco\u2026";
    }
    std::string_view openingDetails() const noexcept override {
        return "Apertura dei dettagli\u2026";
    }

    // "gioco" is used for exactly 1 and "giochi" for every other count. Games 1 and total "15 €"
    // give "Lotto · 1 gioco · 15 €   Vedi ›"; the three spaces set the action apart from the
    // figures.
    std::string lotBar(int32_t games, std::string_view total) const override {
        return concat("Lotto \u00B7 ", games, " ", games == 1 ? "gioco" : "giochi", " \u00B7 ",
                      total, "   Vedi\u00A0\u203A");
    }

    // Does no arithmetic: the asking price and the margin arrive as finished texts, and afterFees
    // only decides on the ending. "30 €", "-5 €" and false give "Prezzo richiesto 30 € · -5 €".
    std::string lotBarAsking(std::string_view asking, std::string_view margin,
                             bool afterFees) const override {
        return concat("Prezzo richiesto ", asking, " \u00B7 ", margin,
                      afterFees ? " dopo le commissioni" : "");
    }

    // With asking "30 €", 4 priced and a count of 7 this reads "Prezzo richiesto 30 € · prezzo
    // noto per 4 su 7". No margin is shown.
    std::string lotBarAskingPartial(std::string_view asking, int32_t priced,
                                    int32_t count) const override {
        return concat("Prezzo richiesto ", asking, " \u00B7 prezzo noto per ", priced, " su ",
                      count);
    }

    std::string_view addedToLot() const noexcept override { return "Aggiunto al lotto"; }
    std::string_view cameraReturnedNoImage() const noexcept override {
        return "La fotocamera non ha restituito alcuna immagine";
    }
    std::string_view photoUnreadable() const noexcept override {
        return "Impossibile caricare la foto. Controlla la connessione o scegline un'altra.";
    }
    // Asks for an undamaged JPEG or PNG because trying the same file again would not help, whereas
    // photoUnreadable suggests checking the connection.
    std::string_view photoNotDecodable() const noexcept override {
        return "Impossibile leggere la foto. Scegli una foto JPEG o PNG non danneggiata.";
    }
    // The number is printed as it is with the unit after it, so the caller must pass megabytes and
    // not bytes: 20 gives "La foto supera i 20 MB."
    std::string photoTooLarge(int32_t megabytes) const override {
        return concat("La foto supera i ", megabytes, " MB. Scegline una più piccola.");
    }
    std::string_view scanFailed() const noexcept override { return "Scansione non riuscita"; }
    std::string_view couldNotSaveGame() const noexcept override {
        return "Impossibile salvare il gioco";
    }
    std::string_view searchPlaceholder() const noexcept override { return "Titolo del gioco"; }
    // Feminine plural, as is "Altre", because both refer to "le console"; neither would fit a
    // filter over a masculine noun.
    std::string_view allConsoles() const noexcept override { return "Tutte"; }
    std::string_view moreConsoles() const noexcept override { return "Altre"; }
    std::string_view chooseConsole() const noexcept override { return "Scegli una console"; }

    // The check comes first so that an absent query never produces an empty pair of quotation
    // marks. "abc" gives "Nessun risultato nel catalogo – vedi il prezzo di “abc” così come l'hai
    // scritto".
    std::string noMatchPriceAsTyped(std::string_view query) const override {
        if (!isGiven(query)) return "Nessun risultato nel catalogo";
        return concat("Nessun risultato nel catalogo \u2013 vedi il prezzo di \u201C", query,
                      "\u201D così come l'hai scritto");
    }

    // Follows the same rule, but opens with a question because there are results above it: "Non
    // c'è?" alone, or the offer to price the typed text when there is one.
    std::string notListedPriceAsTyped(std::string_view query) const override {
        if (!isGiven(query)) return "Non c'è?";
        return concat("Non c'è? Vedi il prezzo di \u201C", query, "\u201D così come l'hai scritto");
    }

    std::string_view lookUpHintTitle() const noexcept override { return "Niente foto? Cercalo."; }
    std::string_view lookUpHintBody() const noexcept override {
        return "Cerca i giochi retrò per titolo \u2013 funziona anche offline \u2013 poi toccane "
               "uno per vedere quanto vale.";
    }
    std::string_view searchOrPhotoTitle() const noexcept override {
        return "Cerca per titolo o usa una foto";
    }
    // "qui sopra" points at a search field above this text, so moving the text elsewhere on the
    // screen calls for new wording.
    std::string_view searchOrPhotoBody() const noexcept override {
        return "Cerca i giochi retrò per titolo qui sopra (funziona anche offline) o scegli la "
               "foto di una cartuccia, una scatola o un disco per far identificare il gioco.";
    }
    std::string_view deleteScanTitle() const noexcept override {
        return "Eliminare questa scansione?";
    }

    // The second sentence tells the user that removing the scan does not touch the collection, so
    // this text may only be used for a scan whose game is kept there.
    std::string deleteScanOwned(std::string_view title) const override {
        return concat(subject(title),
                      " verrà tolto dalle scansioni recenti. Resta nella tua collezione.");
    }

    // Masculine plural "eliminati" covers the game and its photo together; the photo goes too,
    // which is why such a scan has a confirmation of its own.
    std::string deleteScanWithPhoto(std::string_view title) const override {
        return concat(subject(title), " e la sua foto verranno eliminati.");
    }

    std::string deleteScan(std::string_view title) const override {
        return concat(subject(title), " verrà tolto dalle scansioni recenti.");
    }

    std::string_view owned() const noexcept override { return "Nella collezione \u2713"; }
    std::string_view pricePending() const noexcept override { return "Prezzo in attesa"; }

    std::string conditionName(domain::ItemCondition condition) const override {
        // Loose, complete and new stand in the same order as in the French and German tables. The
        // lookup goes by position, so a change in the set or order of conditions has to be made in
        // every language at once.
        static constexpr std::array<std::string_view, 3> NAMES{
            "Sfuso (solo gioco)", "Completo in scatola", "Nuovo / sigillato"};
        return std::string(domain::rowOf(NAMES, condition));
    }

    std::string_view noScansTitle() const noexcept override { return "Ancora nessuna scansione"; }
    std::string_view deleteScanFailed() const noexcept override {
        return "Impossibile eliminare la scansione.";
    }
    std::string_view noScansBody() const noexcept override {
        return "Scansiona una cartuccia, un disco o una scatola per vedere quanto vale.";
    }
    std::string_view scanAGame() const noexcept override { return "Scansiona un gioco"; }
    std::string_view allRecent() const noexcept override { return "Tutte \u203A"; }

private:
    // What a delete confirmation names when the scan's game has no title.
    static std::string_view subject(std::string_view title) {
        // Returns the title untouched when there is one, with no quotation marks or change of
        // case. "Questo gioco" is masculine singular, so "verrà tolto" fits it.
        return isGiven(title) ? title : "Questo gioco";
    }
};

// Callers may hold on to this reference, since the object is shared by the whole process and has
// no state that could change under them.
const ScanStrings& italianScanStrings() {
    return processWide<ItalianScanStrings>();
}

}  // namespace cartavo::i18n
