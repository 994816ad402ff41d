#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/screens/ScreenStrings.h"

namespace cartavo::i18n {

// Nothing is stored between calls: each public method is const and depends only on its arguments.
// A new text in the base interface needs an override here too if it is pure virtual there,
// otherwise the class becomes abstract and cannot be instantiated.
class GermanScreenStrings final : public ScreenStrings {
public:
    // The noexcept methods return a view, so they must keep returning literals. A view of a string
    // built inside the method would dangle as soon as it returned, and an exception during
    // building would end the program.
    std::string_view pricingRegion() const noexcept override { return "Preisregion"; }
    std::string_view pricingRegionExplanation() const noexcept override {
        // The German quotation marks „ and “ are ordinary characters to the compiler, so they need
        // no escape. A straight double quote in the same place would end the literal.
        return "Die Preise kommen von der eBay-Seite dieses Landes, in dessen Währung, für die "
               "dort verkauften Spiele (PAL überall außer in den USA und Kanada). Nach einem "
               "Wechsel wird deine Sammlung beim nächsten Öffnen von „Sammlung“ neu bewertet.";
    }
    std::string_view appearance() const noexcept override { return "Erscheinungsbild"; }
    std::string_view light() const noexcept override { return "Hell"; }
    std::string_view dark() const noexcept override { return "Dunkel"; }
    std::string_view recognitionProvider() const noexcept override { return "Erkennungsdienst"; }
    std::string_view providerOnDevice() const noexcept override {
        return "Gemini Nano (auf diesem Handy)";
    }
    std::string_view providerGemini() const noexcept override { return "Gemini (Google)"; }
    std::string_view providerOpenSource() const noexcept override {
        return "Open Source (Qwen3-VL über OpenRouter)";
    }
    std::string_view providerFree() const noexcept override {
        return "Kostenlos (Gemma 4, Nemotron)";
    }
    std::string_view openSourceModel() const noexcept override { return "Open-Source-Modell"; }
    std::string_view freeModels() const noexcept override { return "Kostenlose Modelle"; }
    // The order given here, first one service and then the other, describes how scans are passed
    // along. If that order or the set of free models changes, this note and the short label in
    // providerFree must change with it.
    std::string_view freeModelsNote() const noexcept override {
        return "Scans gehen zuerst an Gemma 4 von Google, das schnell, aber oft ausgelastet ist, "
               "dann an Nemotron von NVIDIA (über OpenRouter). Keines kostet etwas. Beide haben "
               "Tageslimits, und kostenlose Dienste können die gesendeten Fotos nutzen, um ihre "
               "Modelle zu verbessern.";
    }
    std::string_view onDeviceModel() const noexcept override { return "Gemini Nano"; }
    std::string_view onDeviceModelInUse() const noexcept override {
        return "Auf diesem Handy liest Gemini Nano jeden Scan, ohne das Foto irgendwohin zu "
               "senden. Ist es unsicher oder kann es ein Foto nicht lesen, geht der Scan weiter an "
               "die kostenlosen Online-Modelle.";
    }
    // Describes a passing state: the local model is still being fetched and the online models
    // answer until then. It suits only the time before the download is complete, after which
    // onDeviceModelInUse tells the user what happens.
    std::string_view onDeviceModelDownloading() const noexcept override {
        return "Gemini Nano kommt gerade auf dieses Handy: Android lädt es im Hintergrund "
               "herunter, "
               "was eine Weile dauern kann. Danach liest es jeden Scan zuerst, ohne das Foto "
               "irgendwohin zu senden. Bis dahin antworten die kostenlosen Online-Modelle.";
    }
    std::string_view geminiModel() const noexcept override { return "Gemini-Modell"; }
    std::string_view privacy() const noexcept override { return "Datenschutz"; }
    std::string_view crashReporting() const noexcept override { return "Absturzberichte"; }
    std::string_view crashReportingExplanation() const noexcept override {
        return "Hält jeden Absturz in einer Datei auf diesem Computer fest, wo diese Installation "
               "dafür eingerichtet ist. Nichts wird irgendwohin gesendet.";
    }
    std::string_view yourData() const noexcept override { return "Deine Daten"; }
    // Promises which data goes into the single file and which stays out. Keep it in step with the
    // backup contents, above all the statement that settings and API keys are not included.
    std::string_view backupExplanation() const noexcept override {
        return "Sichere deine Scans, deine Sammlung mit ihrem Wertverlauf und die Fotos in einer "
               "Datei (ein Ordner, ein USB-Stick, E-Mail \u2026) und stelle sie hier oder auf "
               "einem "
               "anderen Computer wieder her. Einstellungen und API-Schlüssel sind nicht enthalten.";
    }
    std::string_view backUp() const noexcept override { return "Sichern"; }
    std::string_view restore() const noexcept override { return "Wiederherstellen"; }
    // Gives the steps in the order they must be done, first holding the file and then tapping the
    // button. The button is quoted by its label, so the quoted word must match what the user sees.
    std::string_view holdToPickBackup() const noexcept override {
        return "Zum Auswählen die Sicherungsdatei gedrückt halten, dann auf „Öffnen“ tippen.";
    }
    std::string_view restoreTitle() const noexcept override {
        return "Diese Sicherung wiederherstellen?";
    }

    // Puts together one text from an opening, the contents of the backup and a closing sentence
    // about the present data. For no date, 2 scans, 1 game and a computer with 0 scans and 3 games
    // it gives "Die Sicherung enthält 2 Scans und 1 Spiel in der Sammlung. Sie ersetzt, was jetzt
    // auf diesem Computer ist (0 Scans, 3 Spiele in der Sammlung)."
    std::string restoreMessage(std::string_view date, int32_t scans, int32_t ownedGames,
                               int32_t currentScans, int32_t currentOwnedGames) const override {
        // A backup without a creation time still reads as a whole sentence.
        std::string text =
            isGiven(date) ? concat("Die Sicherung vom ", date) : std::string("Die Sicherung");
        // The verb is added here and not in the opening, because it follows both "Die Sicherung"
        // and "Die Sicherung vom …". The closing ". " leaves the text ready for either final
        // sentence.
        text += concat(" enthält ", scanPhrase(scans), " und ", ownedPhrase(ownedGames), ". ");
        // Zero scans alone are not enough for the short ending, since the games would still be
        // replaced. In that case the longer text lists both counts, including the zero.
        if (currentScans == 0 && currentOwnedGames == 0)
            return text + "Auf diesem Computer ist noch nichts davon.";
        return text
               + concat("Sie ersetzt, was jetzt auf diesem Computer ist (",
                        scanPhrase(currentScans), ", ", ownedPhrase(currentOwnedGames), ").");
    }

    // The participle comes last in German, so the counts open the sentence: 1 scan and 4 games
    // give "1 Scan und 4 Spiele in der Sammlung wiederhergestellt." Both phrases start with a
    // digit, so no capital letter is needed.
    std::string restored(int32_t scans, int32_t ownedGames) const override {
        return concat(scanPhrase(scans), " und ", ownedPhrase(ownedGames), " wiederhergestellt.");
    }

    std::string_view backupFailed() const noexcept override {
        return "Die Sicherung konnte nicht erstellt werden.";
    }
    std::string_view backupNoSpace() const noexcept override {
        return "Für die Sicherung ist nicht genug Speicherplatz frei. Bitte Speicherplatz "
               "freigeben und "
               "erneut versuchen.";
    }
    std::string_view notABackup() const noexcept override {
        return "Diese Datei ist keine Cartavo-Sicherung oder beschädigt. Es wurde nichts geändert.";
    }
    // Tells the user to update first and restore afterwards. The order matters, because the
    // message is about a backup from a newer version than the one running.
    std::string_view backupTooNew() const noexcept override {
        return "Diese Sicherung stammt aus einer neueren Cartavo-Version. Aktualisiere die App und "
               "stelle sie dann wieder her.";
    }
    // The second sentence assures the user that the data is as it was before. Use this text only
    // for failures where that holds.
    std::string_view restoreFailed() const noexcept override {
        return "Die Sicherung konnte nicht wiederhergestellt werden. Es wurde nichts geändert.";
    }
    std::string_view welcomeTitle() const noexcept override { return "Willkommen bei Cartavo"; }
    std::string_view welcomeBody() const noexcept override {
        return "Finde heraus, was deine Retro-Spiele wert sind \u2013 nach aktuellen "
               "eBay-Angeboten.";
    }
    std::string_view scanTitle() const noexcept override { return "Scannen oder suchen"; }
    std::string_view scanBody() const noexcept override {
        return "Richte die Kamera auf ein Modul, eine Verpackung oder eine Disc. Kein Spiel zur "
               "Hand? Suche es nach Titel.";
    }
    std::string_view searchTitle() const noexcept override { return "Suchen oder ein Foto nutzen"; }
    std::string_view searchBody() const noexcept override {
        return "Suche ein Spiel nach Titel oder wähle ein Foto davon.";
    }
    std::string_view ownTitle() const noexcept override {
        return "Behalte deine Sammlung im Blick";
    }
    std::string_view ownBody() const noexcept override {
        return "Füge deine Spiele zur Sammlung hinzu und sieh, wie sich ihr Gesamtwert mit der "
               "Zeit entwickelt.";
    }
    std::string_view skip() const noexcept override { return "Überspringen"; }
    std::string_view next() const noexcept override { return "Weiter"; }

    // Inserts both numbers unchanged, so the first page has to arrive as 1. For page 3 of 4 the
    // text is "Seite 3 von 4".
    std::string pageOf(int32_t page, int32_t count) const override {
        return concat("Seite ", page, " von ", count);
    }

    std::string_view getStarted() const noexcept override { return "Los geht's"; }
    std::string_view pricingRegionQuestion() const noexcept override {
        return "Wo kaufst und verkaufst du?";
    }
    std::string_view pricingRegionIntro() const noexcept override {
        return "Cartavo bewertet Spiele anhand aktueller eBay-Angebote in diesem Land, in dessen "
               "Währung. Du kannst das jederzeit in den Einstellungen ändern.";
    }
    std::string_view yourPhonesRegion() const noexcept override {
        return "Region dieses Computers";
    }
    // Has the same text as next, but the two stay separate because other languages use different
    // words for them: the Italian versions are "Avanti" and "Continua".
    std::string_view continueLabel() const noexcept override { return "Weiter"; }
    std::string_view developer() const noexcept override { return "Entwickler"; }
    std::string_view version() const noexcept override { return "Version"; }
    std::string_view unknownVersion() const noexcept override { return "Unbekannt"; }
    std::string_view gameCatalog() const noexcept override { return "Spielekatalog"; }
    std::string_view catalogCredit() const noexcept override {
        return "Erstellt aus den Veröffentlichungslisten des Projekts libretro-database, das "
               "auf No-Intro und Redump beruht, für diese App gekürzt.";
    }
    std::string_view licence() const noexcept override { return "Lizenz"; }
    std::string_view catalogLicence() const noexcept override {
        return "Der Spielekatalog steht wie seine Listen unter Creative Commons BY-SA 4.0.";
    }

    // The infinitive ends the phrase, so the name leads, as in "Redump öffnen". The fallback is a
    // whole phrase of its own instead of a replacement noun.
    std::string openLink(std::string_view name) const override {
        return isGiven(name) ? concat(name, " öffnen") : "Website öffnen";
    }

    std::string_view loadingApps() const noexcept override { return "Apps werden geladen\u2026"; }
    std::string_view appsServerProblem() const noexcept override {
        return "Die App-Liste konnte nicht geladen werden. Versuch es später noch einmal.";
    }
    std::string_view appsOffline() const noexcept override {
        return "Der Server ist nicht erreichbar. Prüf deine Verbindung und versuch es noch einmal.";
    }
    std::string_view tryAgain() const noexcept override { return "Erneut versuchen"; }
    std::string_view noApps() const noexcept override {
        return "Gerade sind keine Apps verfügbar.";
    }

    std::string appVersion(std::string_view version) const override {
        return isGiven(version) ? concat("Version ", version) : "Version";
    }

    std::string_view view() const noexcept override { return "Ansehen"; }
    std::string_view download() const noexcept override { return "Herunterladen"; }

    std::string downloadQuestion(std::string_view name) const override {
        return concat(isGiven(name) ? name : "Diese App",
                      " herunterladen? Der Download läuft in deinem Browser, und Android fragt vor "
                      "der Installation nach.");
    }

    std::string downloadUpdateQuestion(std::string_view name) const override {
        return concat("Eine neuere Version von ", isGiven(name) ? name : "dieser App",
                      " ist verfügbar. Herunterladen? Der Download läuft in deinem Browser, und "
                      "Android fragt vor der Installation nach.");
    }

    std::string cannotOpen(std::string_view name) const override {
        return concat(isGiven(name) ? name : "Diese App", " konnte nicht geöffnet werden.");
    }

    std::string openPageOf(std::string_view name) const override {
        // Two complete phrases are needed because the wording around the name changes as well:
        // "Seite von X öffnen" with a name, "Seite der App öffnen" without one.
        return isGiven(name) ? concat("Seite von ", name, " öffnen") : "Seite der App öffnen";
    }

    std::string_view noBrowser() const noexcept override {
        return "Auf diesem Gerät gibt es keine App, die den Link öffnen kann.";
    }

    // An absent version removes the brackets along with the number, so no empty pair is shown.
    // With "2.1" the text is "Ein neues Update [2.1] ist zum Download verfügbar!"
    std::string updateAvailable(std::optional<std::string_view> version) const override {
        if (!version) return "Ein neues Update ist zum Download verfügbar!";
        return concat("Ein neues Update [", *version, "] ist zum Download verfügbar!");
    }

    std::string_view notNow() const noexcept override { return "Nicht jetzt"; }
    std::string_view updateRequired() const noexcept override { return "Update erforderlich"; }
    std::string_view updateRequiredText() const noexcept override {
        return "Diese Version von Cartavo wird nicht mehr unterstützt. Aktualisiere sie, um sie "
               "weiter zu nutzen.";
    }
    std::string_view keysNotSetUp() const noexcept override {
        return "KI-Erkennung und Preise sind in dieser Version nicht eingerichtet. Scans lesen das "
               "Etikett auf dem Gerät.";
    }

    std::string keysUnavailable(std::string_view why, bool retrying) const override {
        // The opening has no closing punctuation, and the last piece brings the full stop itself.
        // A full stop added to the opening or to the reason would therefore appear twice.
        return aroundReason(
            "KI-Erkennung und Preise sind nicht verfügbar", why,
            retrying
                ? ". Scans lesen bis dahin das Etikett auf dem Gerät; neuer Versuch läuft\u2026"
                : ". Scans lesen bis dahin das Etikett auf dem Gerät.");
    }

    // The four reasons from here on are sentence fragments without a capital or full stop.
    // Articles such as "der" and "die" stay in lower case for the same reason, since they are
    // meant to follow other words.
    std::string_view keysOffline() const noexcept override { return "keine Verbindung"; }
    std::string_view keysAccessDenied() const noexcept override {
        return "der Server von Cartavo hat abgelehnt";
    }
    std::string_view keysMissing() const noexcept override {
        return "die Schlüssel sind noch nicht auf dem Server von Cartavo";
    }
    std::string_view keysServerError() const noexcept override {
        return "der Server von Cartavo hat nicht richtig geantwortet";
    }
    std::string_view startFailed() const noexcept override {
        return "Cartavo konnte nicht starten";
    }
    std::string_view diskFull() const noexcept override { return "Der Datenträger ist voll"; }
    std::string_view dataReadOnly() const noexcept override {
        return "Der Datenordner ist schreibgeschützt: Deine Sammlung wird so gezeigt, wie sie "
               "gespeichert wurde, und Änderungen können nicht gespeichert werden.";
    }

private:
    // Puts number and noun together, with the singular for exactly 1. Zero takes the plural in
    // German, so 0 gives "0 Scans", which restoreMessage can show when only games are present.
    static std::string scanPhrase(int32_t count) {
        return count == 1 ? "1 Scan" : concat(count, " Scans");
    }

    // The phrase stays the same after "enthält", in a list and at the start of a sentence, so one
    // form serves both backup messages: 1 gives "1 Spiel in der Sammlung", 5 gives "5 Spiele in
    // der Sammlung".
    static std::string ownedPhrase(int32_t count) {
        return count == 1 ? "1 Spiel in der Sammlung" : concat(count, " Spiele in der Sammlung");
    }
};

// The result is const and typed as the interface, so callers can read texts but not depend on this
// class. They must not delete the object, since they receive a reference and no ownership.
const ScreenStrings& germanScreenStrings() {
    return processWide<GermanScreenStrings>();
}

}  // namespace cartavo::i18n
