#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/components/ComponentStrings.h"
#include "i18n/screens/ScreenStrings.h"

namespace cartavo::i18n {

// Objects of this class differ in nothing, as it declares no fields and no constructor. That lets
// the accessor create it without arguments and lets callers share it.
class ItalianScreenStrings final : public ScreenStrings {
public:
    std::string_view pricingRegion() const noexcept override { return "Regione dei prezzi"; }
    // Explains that a change of region affects the collection later, when it is next opened, and
    // not at once. The sentence has to follow if the moment of revaluation changes.
    std::string_view pricingRegionExplanation() const noexcept override {
        return "I prezzi vengono dal sito eBay di questo paese, nella sua valuta, per i giochi "
               "venduti lì (PAL ovunque tranne Stati Uniti e Canada). Se la cambi, la tua "
               "collezione viene rivalutata la prossima volta che apri Collezione.";
    }
    std::string_view appearance() const noexcept override { return "Aspetto"; }
    std::string_view light() const noexcept override { return "Chiaro"; }
    std::string_view dark() const noexcept override { return "Scuro"; }
    std::string_view recognitionProvider() const noexcept override {
        return "Servizio di riconoscimento";
    }
    std::string_view providerOnDevice() const noexcept override {
        return "Gemini Nano (su questo telefono)";
    }
    std::string_view providerGemini() const noexcept override { return "Gemini (Google)"; }
    std::string_view providerOpenSource() const noexcept override {
        return "Open source (Qwen3-VL tramite OpenRouter)";
    }
    std::string_view providerFree() const noexcept override { return "Gratis (Gemma 4, Nemotron)"; }
    std::string_view openSourceModel() const noexcept override { return "Modello open source"; }
    std::string_view freeModels() const noexcept override { return "Modelli gratuiti"; }
    std::string_view freeModelsNote() const noexcept override {
        return "Le scansioni vanno prima a Gemma 4 di Google, veloce ma spesso occupato, poi a "
               "Nemotron di NVIDIA (tramite OpenRouter). Nessuno dei due è a pagamento. Entrambi "
               "hanno limiti giornalieri e i servizi gratuiti possono usare le foto inviate per "
               "migliorare i loro modelli.";
    }
    std::string_view onDeviceModel() const noexcept override { return "Gemini Nano"; }
    // Explains the hand-over to the online models when the local one is unsure or fails. The
    // promise that the photo is not sent covers only the scans that the phone can read by itself,
    // so the second sentence must not be dropped.
    std::string_view onDeviceModelInUse() const noexcept override {
        return "Su questo telefono Gemini Nano legge ogni scansione senza inviare la foto da "
               "nessuna parte. Se non è sicuro o non riesce a leggere una foto, la scansione passa "
               "ai modelli gratuiti online.";
    }
    std::string_view onDeviceModelDownloading() const noexcept override {
        return "Gemini Nano sta arrivando su questo telefono. Android lo scarica in background e "
               "può volerci un po'. Poi leggerà per primo ogni scansione, senza inviare la foto da "
               "nessuna parte. Fino ad allora rispondono i modelli gratuiti online.";
    }
    std::string_view geminiModel() const noexcept override { return "Modello Gemini"; }
    std::string_view privacy() const noexcept override { return "Privacy"; }
    std::string_view crashReporting() const noexcept override {
        return "Report sugli arresti anomali";
    }
    // Limits the promise to installations set up for it, so the text stays true where no crash
    // file is written. It also states that nothing is sent, which any change to crash reporting
    // has to respect.
    std::string_view crashReportingExplanation() const noexcept override {
        return "Registra ogni arresto anomalo in un file su questo computer, dove questa "
               "installazione è configurata per farlo. Non viene inviato nulla.";
    }
    std::string_view yourData() const noexcept override { return "I tuoi dati"; }
    // The breaks between the literals have no effect on the screen; only the spaces inside them
    // count. When rewrapping the text, keep exactly one space where two pieces meet.
    std::string_view backupExplanation() const noexcept override {
        return "Salva le tue scansioni, la tua collezione con lo storico dei valori e le foto in "
               "un unico file (una cartella, una chiavetta USB, email\u2026) e ripristinalo qui o "
               "su "
               "un altro computer. Impostazioni e chiavi API non sono incluse.";
    }
    std::string_view backUp() const noexcept override { return "Esegui il backup"; }
    std::string_view restore() const noexcept override { return "Ripristina"; }
    // Describes picking the file by a long press and then confirming with Apri. If the file picker
    // shows another label, the user will look for a button that is not there.
    std::string_view holdToPickBackup() const noexcept override {
        return "Tieni premuto il file di backup per sceglierlo, poi tocca Apri.";
    }
    std::string_view restoreTitle() const noexcept override {
        return "Ripristinare questo backup?";
    }

    // Describes the backup first and the data it would overwrite second. Without a date, with 1
    // scan and 5 games and an empty computer, it gives "Il backup contiene 1 scansione e 5 giochi
    // in collezione. Su questo computer non c'è ancora niente."
    std::string restoreMessage(std::string_view date, int32_t scans, int32_t ownedGames,
                               int32_t currentScans, int32_t currentOwnedGames) const override {
        // A backup without a creation time still reads as a whole sentence.
        std::string text = isGiven(date) ? concat("Il backup ", italianSince("del", date))
                                         : std::string("Il backup");
        // The text so far has no trailing space in the form without a date, so the verb brings its
        // own leading space. The sentence is closed here, and one of two further sentences
        // follows.
        text += concat(" contiene ", scanPhrase(scans), " e ", ownedPhrase(ownedGames), ". ");
        // An empty computer gets a reassuring ending instead of a list of zeros. One scan or one
        // game is enough to skip it, because the restore would then replace something.
        if (currentScans == 0 && currentOwnedGames == 0)
            return text + "Su questo computer non c'è ancora niente.";
        // Uses the current counts, not those of the backup; mixing up the pairs would tell the
        // user the wrong loss. With 3 scans and 1 game the brackets hold "3 scansioni, 1 gioco in
        // collezione".
        return text
               + concat("Sostituisce quello che c'è ora su questo computer (",
                        scanPhrase(currentScans), ", ", ownedPhrase(currentOwnedGames), ").");
    }

    // Reports the counts it is given and does no checking, so the caller should pass what was
    // really restored. For 12 and 1 it reads "Ripristino completato: 12 scansioni e 1 gioco in
    // collezione."
    std::string restored(int32_t scans, int32_t ownedGames) const override {
        return concat("Ripristino completato: ", scanPhrase(scans), " e ", ownedPhrase(ownedGames),
                      ".");
    }

    std::string_view backupFailed() const noexcept override {
        return "Impossibile creare il backup.";
    }
    // Names both the cause and the remedy, so it belongs to a lack of space alone. Other failures
    // while creating a backup are described by the more general backupFailed.
    std::string_view backupNoSpace() const noexcept override {
        return "Non c'è abbastanza spazio libero per il backup. Libera spazio e riprova.";
    }
    // The closing sentence says that nothing was modified, which ties the message to checks made
    // before the restore starts writing.
    std::string_view notABackup() const noexcept override {
        return "Questo file non è un backup di Cartavo, oppure è danneggiato. Non è stato "
               "modificato nulla.";
    }
    std::string_view backupTooNew() const noexcept override {
        return "Questo backup viene da una versione più recente di Cartavo. Aggiorna l'app, poi "
               "ripristinalo.";
    }
    std::string_view restoreFailed() const noexcept override {
        return "Impossibile ripristinare il backup. Non è stato modificato nulla.";
    }
    std::string_view welcomeTitle() const noexcept override {
        return "Ti diamo il benvenuto in Cartavo";
    }
    std::string_view welcomeBody() const noexcept override {
        return "Scopri quanto valgono i tuoi giochi retrò, in base alle inserzioni eBay attuali.";
    }
    std::string_view scanTitle() const noexcept override { return "Scansiona o cerca"; }
    std::string_view scanBody() const noexcept override {
        return "Inquadra una cartuccia, una scatola o un disco. Non hai il gioco con te? Cercalo "
               "per titolo.";
    }
    std::string_view searchTitle() const noexcept override { return "Cerca o usa una foto"; }
    std::string_view searchBody() const noexcept override {
        return "Cerca un gioco per titolo o scegline una foto.";
    }
    std::string_view ownTitle() const noexcept override {
        return "Tieni d'occhio la tua collezione";
    }
    std::string_view ownBody() const noexcept override {
        return "Aggiungi i tuoi giochi alla collezione e guarda come cambia il loro valore totale "
               "nel tempo.";
    }
    std::string_view skip() const noexcept override { return "Salta"; }
    std::string_view next() const noexcept override { return "Avanti"; }

    // Neither number is adjusted or checked against the other. Pages therefore count from 1 and
    // the total comes second: pageOf(1, 4) gives "Pagina 1 di 4".
    std::string pageOf(int32_t page, int32_t count) const override {
        return concat("Pagina ", page, " di ", count);
    }

    std::string_view getStarted() const noexcept override { return "Inizia"; }
    std::string_view pricingRegionQuestion() const noexcept override {
        return "Dove compri e vendi?";
    }
    std::string_view pricingRegionIntro() const noexcept override {
        return "Cartavo valuta i giochi in base alle inserzioni eBay attuali di questo paese, "
               "nella sua valuta. Puoi cambiarlo quando vuoi nelle Impostazioni.";
    }
    // The sentence refers to the computer the app runs on, although the method name mentions
    // phones. Callers should choose it by the text.
    std::string_view yourPhonesRegion() const noexcept override {
        return "Regione di questo computer";
    }
    std::string_view continueLabel() const noexcept override { return "Continua"; }
    std::string_view developer() const noexcept override { return "Sviluppatore"; }
    std::string_view version() const noexcept override { return "Versione"; }
    std::string_view unknownVersion() const noexcept override { return "Sconosciuta"; }
    std::string_view gameCatalog() const noexcept override { return "Catalogo dei giochi"; }
    std::string_view catalogCredit() const noexcept override {
        return "Creato dagli elenchi delle uscite del progetto libretro-database, tratti da "
               "No-Intro e Redump, ridotti per questa app.";
    }
    std::string_view licence() const noexcept override { return "Licenza"; }
    std::string_view catalogLicence() const noexcept override {
        return "Il catalogo dei giochi è condiviso con licenza Creative Commons BY-SA 4.0, "
               "come i suoi elenchi.";
    }

    std::string openLink(std::string_view name) const override {
        return isGiven(name) ? concat("Apri ", name) : "Apri il sito";
    }

    std::string_view loadingApps() const noexcept override { return "Caricamento delle app\u2026"; }
    std::string_view appsServerProblem() const noexcept override {
        return "Impossibile caricare l'elenco delle app. Riprova più tardi.";
    }
    std::string_view appsOffline() const noexcept override {
        return "Impossibile raggiungere il server. Controlla la connessione e riprova.";
    }
    std::string_view tryAgain() const noexcept override { return "Riprova"; }
    std::string_view noApps() const noexcept override {
        return "Nessuna app da mostrare al momento.";
    }

    // The label is part of the result, so a caller that also shows the text from version() would
    // print the word twice.
    std::string appVersion(std::string_view version) const override {
        return isGiven(version) ? concat("Versione ", version) : "Versione";
    }

    std::string_view view() const noexcept override { return "Vedi"; }
    std::string_view download() const noexcept override { return "Scarica"; }

    std::string downloadQuestion(std::string_view name) const override {
        return concat(
            "Scaricare ", isGiven(name) ? name : "questa app",
            "? Il download avviene nel browser e Android chiede conferma prima di installarla.");
    }

    std::string downloadUpdateQuestion(std::string_view name) const override {
        return concat("È disponibile una versione più recente di ",
                      isGiven(name) ? name : "questa app",
                      ". Scaricarla? Il download avviene nel browser e Android chiede conferma "
                      "prima di installarla.");
    }

    // Builds a complete sentence, with the full stop as a separate last piece. A name that itself
    // ends in a full stop would therefore show two.
    std::string cannotOpen(std::string_view name) const override {
        return concat("Impossibile aprire ", isGiven(name) ? name : "questa app", ".");
    }

    std::string openPageOf(std::string_view name) const override {
        // Without a name the preposition merges with the article into "dell'app", so replacing
        // only the name would not give correct Italian. That is why two whole phrases are kept.
        return isGiven(name) ? concat("Apri la pagina di ", name) : "Apri la pagina dell'app";
    }

    std::string_view noBrowser() const noexcept override {
        return "Su questo dispositivo nessuna app può aprire il link.";
    }

    std::string updateAvailable(std::optional<std::string_view> version) const override {
        // This check must come before the version is read, as dereferencing an empty optional is
        // undefined. The sentence without a version leaves out the square brackets too.
        if (!version) return "È disponibile un nuovo aggiornamento da scaricare!";
        return concat("È disponibile un nuovo aggiornamento [", *version, "] da scaricare!");
    }

    std::string_view notNow() const noexcept override { return "Non ora"; }
    std::string_view updateRequired() const noexcept override {
        return "Aggiornamento obbligatorio";
    }
    std::string_view updateRequiredText() const noexcept override {
        return "Questa versione di Cartavo non è più supportata. Aggiornala per continuare a "
               "usarla.";
    }
    // Describes a lasting state of the installed version, so no retry is mentioned. For a failure
    // that may pass, keysUnavailable gives the reason and can announce another attempt.
    std::string_view keysNotSetUp() const noexcept override {
        return "Il riconoscimento con IA e i prezzi non sono configurati in questa versione. Le "
               "scansioni leggono l'etichetta sul dispositivo.";
    }

    std::string keysUnavailable(std::string_view why, bool retrying) const override {
        // The three pieces form one message around the reason. Both closing variants begin with a
        // full stop and say that scans read the label on the device meanwhile; the retrying one
        // goes on after a semicolon, so its end must not be a separate sentence.
        return aroundReason(
            "Il riconoscimento con IA e i prezzi non sono disponibili", why,
            retrying ? ". Nel frattempo le scansioni leggono l'etichetta sul dispositivo; "
                       "nuovo tentativo in corso\u2026"
                     : ". Nel frattempo le scansioni leggono l'etichetta sul dispositivo.");
    }

    // These short reasons, up to keysServerError, are worded to follow other text, hence the small
    // first letter and the missing full stop. Keep a new reason in the same form.
    std::string_view keysOffline() const noexcept override { return "nessuna connessione"; }
    std::string_view keysAccessDenied() const noexcept override {
        return "il server di Cartavo ha rifiutato";
    }
    std::string_view keysMissing() const noexcept override {
        return "le chiavi non sono ancora sul server di Cartavo";
    }
    std::string_view keysServerError() const noexcept override {
        return "il server di Cartavo non ha risposto correttamente";
    }
    std::string_view startFailed() const noexcept override { return "Impossibile avviare Cartavo"; }
    std::string_view diskFull() const noexcept override { return "Il disco è pieno"; }
    // Tells the user that the collection is still shown but changes cannot be saved. It fits a
    // data folder that can be read but not written; a full disk has its own text in diskFull.
    std::string_view dataReadOnly() const noexcept override {
        return "La cartella dei dati è di sola lettura: la tua collezione è mostrata com'era "
               "salvata e le modifiche non possono essere salvate.";
    }

private:
    // Italian changes the ending of the noun, "scansione" to "scansioni", so the two forms are
    // written out. The number is part of the phrase: 0 gives "0 scansioni" and 1 gives "1
    // scansione".
    static std::string scanPhrase(int32_t count) {
        return count == 1 ? "1 scansione" : concat(count, " scansioni");
    }

    // The singular test is for exactly 1, and other values are printed as they come with the
    // plural. So 1 gives "1 gioco in collezione" and 8 gives "8 giochi in collezione".
    static std::string ownedPhrase(int32_t count) {
        return count == 1 ? "1 gioco in collezione" : concat(count, " giochi in collezione");
    }
};

// Gives out the object as a const reference to the interface, so no ownership passes to the
// caller. The type in the template argument is the one place where the accessor depends on the
// class above.
const ScreenStrings& italianScreenStrings() {
    return processWide<ItalianScreenStrings>();
}

}  // namespace cartavo::i18n
