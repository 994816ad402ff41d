/*
 * Supplies the German wording of the scanner, the title search, the recent scans and the condition
 * names. germanScanStrings() hands out one shared object behind the ScanStrings interface, and
 * virtual calls on it end in the overrides here. Texts without arguments are views of literals,
 * while those with arguments return their own std::string, most of them joined by concat. No state
 * is kept between calls, so the order of calls does not matter. Sentences address the user
 * informally as "du", and a few words, such as "Konvolut" and "OVP", recur across texts and should
 * stay the same everywhere.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/scan/ScanStrings.h"

namespace cartavo::i18n {

// `override` ties each signature to the interface: if a parameter or the noexcept of a text
// changes there in a way that no longer fits, this class stops compiling instead of quietly adding
// an unrelated method.
class GermanScanStrings final : public ScanStrings {
public:
    std::string_view allowCamera() const noexcept override { return "Kamera erlauben"; }
    std::string_view openSettings() const noexcept override { return "Einstellungen öffnen"; }
    std::string_view choosePhoto() const noexcept override { return "Foto auswählen"; }
    std::string_view lookUpByName() const noexcept override { return "Nach Namen suchen"; }
    std::string_view orWithoutCamera() const noexcept override { return "Oder ohne Kamera:"; }
    std::string_view fromPhotos() const noexcept override { return "Aus den Fotos"; }
    std::string_view lookItUp() const noexcept override { return "Suchen"; }
    std::string_view cameraIntroTitle() const noexcept override {
        return "Spiele mit der Kamera scannen";
    }
    // "Modul", "OVP" and "Disc" name the things to scan here, in pointAtGame, in searchOrPhotoBody
    // and in noScansBody, so a change of term has to be made in all of them.
    std::string_view cameraIntroBody() const noexcept override {
        return "Richte sie auf ein Modul, eine OVP oder eine Disc, und Cartavo sagt dir, welches "
               "Spiel es ist und was es wert ist.";
    }
    std::string_view cameraBlockedTitle() const noexcept override {
        return "Kamerazugriff ist deaktiviert";
    }
    std::string_view cameraBlockedAsk() const noexcept override {
        return "Erlaube Cartavo die Kamera, um Spiele damit zu scannen.";
    }
    // "dann" makes this the step after another one, so it only makes sense below an instruction
    // such as the settings hints.
    std::string_view cameraBlockedThen() const noexcept override {
        return "Komm dann hierher zurück.";
    }
    std::string_view cameraRestrictedTitle() const noexcept override {
        return "Die Kamera ist gesperrt";
    }
    // Names the system feature or profile that locks the camera, then turns to the ways that still
    // work without it, a photo or the name search. It does not send the user to a switch, as the
    // hints below do.
    std::string_view cameraRestrictedBody() const noexcept override {
        return "Bildschirmzeit oder ein Geräteprofil sperrt die Kamera auf diesem Gerät, deshalb "
               "kann Cartavo nicht danach fragen. Den Preis eines Spiels findest du trotzdem über "
               "ein Foto oder die Suche nach Namen.";
    }
    std::string_view noCameraTitle() const noexcept override {
        return "Keine Kamera auf diesem Gerät";
    }
    std::string_view noCameraBody() const noexcept override {
        return "Ermittle den Preis eines Spiels über ein Foto davon oder such es nach Namen.";
    }
    // The German quotation marks „ and “ are characters of their own, not the plain double quote,
    // so they need no escape and do not end the literal.
    std::string_view cameraSettingsHintIos() const noexcept override {
        return "Schalte in den Einstellungen „Kamera“ ein.";
    }
    std::string_view cameraSettingsHintAndroid() const noexcept override {
        return "Tippe in den Einstellungen auf „Berechtigungen“ \u203A „Kamera“ und erlaube den "
               "Zugriff.";
    }
    std::string_view recent() const noexcept override { return "Zuletzt gescannt"; }
    // The delete confirmations below quote this heading word for word as „Letzte Scans“. If it is
    // renamed, deleteScanOwned and deleteScan must be changed with it, or they will name a list
    // the user cannot find.
    std::string_view recentScans() const noexcept override { return "Letzte Scans"; }
    std::string_view photos() const noexcept override { return "Fotos"; }
    std::string_view capture() const noexcept override { return "Aufnehmen"; }
    std::string_view pointAtGame() const noexcept override {
        return "Richte die Kamera auf ein Modul, eine OVP oder eine Disc eines Retro-Spiels.";
    }
    std::string_view lookUpInstead() const noexcept override { return "Stattdessen suchen"; }
    std::string_view light() const noexcept override { return "Licht"; }
    std::string_view startLot() const noexcept override { return "Konvolut starten"; }
    std::string_view noGameIdentified() const noexcept override { return "Kein Spiel erkannt"; }
    std::string_view noGameIdentifiedBody() const noexcept override {
        return "Versuch es mit einem schärferen Foto näher am Etikett \u2013 oder tippe den Titel "
               "ein.";
    }
    std::string_view tryAgain() const noexcept override { return "Erneut versuchen"; }
    std::string_view typeItIn() const noexcept override { return "Titel eintippen"; }
    std::string_view whichGameIsIt() const noexcept override { return "Welches Spiel ist es?"; }
    std::string_view getPrice() const noexcept override { return "Preis ermitteln"; }
    std::string_view capturing() const noexcept override { return "Foto wird aufgenommen\u2026"; }
    std::string_view identifying() const noexcept override { return "Spiel wird erkannt\u2026"; }
    std::string_view openingDetails() const noexcept override {
        return "Details werden geöffnet\u2026";
    }

    // The count picks the noun: 1 gives "1 Spiel", while 0, 2 and above give "Spiele". With games
    // 4 and total "85 €" the bar reads "Konvolut · 4 Spiele · 85 €   Ansehen ›"; the no-break
    // space keeps the arrow on the line of its word.
    std::string lotBar(int32_t games, std::string_view total) const override {
        return concat("Konvolut \u00B7 ", games, " ", games == 1 ? "Spiel" : "Spiele", " \u00B7 ",
                      total, "   Ansehen\u00A0\u203A");
    }

    // The suffix carries its own leading space, so leaving it out does not leave a trailing blank.
    // "60 €", "+25 €" and true give "Preisvorstellung 60 € · +25 € nach Gebühren".
    std::string lotBarAsking(std::string_view asking, std::string_view margin,
                             bool afterFees) const override {
        return concat("Preisvorstellung ", asking, " \u00B7 ", margin,
                      afterFees ? " nach Gebühren" : "");
    }

    // Shows how many games have a price where lotBarAsking shows the margin: 2 of 6 reads "Preis
    // bekannt für 2 von 6". The order of the two numbers matters and the types do not guard it.
    std::string lotBarAskingPartial(std::string_view asking, int32_t priced,
                                    int32_t count) const override {
        return concat("Preisvorstellung ", asking, " \u00B7 Preis bekannt für ", priced, " von ",
                      count);
    }

    std::string_view addedToLot() const noexcept override { return "Zum Konvolut hinzugefügt"; }
    std::string_view cameraReturnedNoImage() const noexcept override {
        return "Die Kamera hat kein Bild geliefert";
    }
    // Blames the connection, so it fits a photo that could not be loaded. One that arrived but
    // cannot be decoded belongs to photoNotDecodable, and one over the size limit to
    // photoTooLarge; each gives different advice.
    std::string_view photoUnreadable() const noexcept override {
        return "Das Foto konnte nicht geladen werden. Prüf deine Verbindung oder wähle ein "
               "anderes.";
    }
    std::string_view photoNotDecodable() const noexcept override {
        return "Das Foto kann nicht gelesen werden. Wähle ein unbeschädigtes JPEG- oder PNG-Foto.";
    }
    // The limit is passed in and not written into the text, so the wording stays right if the
    // limit changes: 20 gives "größer als 20 MB".
    std::string photoTooLarge(int32_t megabytes) const override {
        return concat("Das Foto ist größer als ", megabytes, " MB. Wähle ein kleineres.");
    }
    std::string_view scanFailed() const noexcept override { return "Scan fehlgeschlagen"; }
    std::string_view couldNotSaveGame() const noexcept override {
        return "Das Spiel konnte nicht gespeichert werden";
    }
    std::string_view searchPlaceholder() const noexcept override { return "Spieltitel"; }
    std::string_view allConsoles() const noexcept override { return "Alle"; }
    std::string_view moreConsoles() const noexcept override { return "Mehr"; }
    std::string_view chooseConsole() const noexcept override { return "Konsole wählen"; }

    // German puts the verb last, so the sentence goes on after the query and needs text on both
    // sides of it. "abc" gives "Preis für „abc“ wie eingetippt ermitteln" after the dash; without
    // a query only "Kein Treffer im Katalog" is left.
    std::string noMatchPriceAsTyped(std::string_view query) const override {
        if (!isGiven(query)) return "Kein Treffer im Katalog";
        return concat("Kein Treffer im Katalog \u2013 Preis für „", query,
                      "“ wie eingetippt ermitteln");
    }

    // Without a query this shrinks to the bare question "Nicht dabei?", which still works as a
    // label because it does not mention any typed text.
    std::string notListedPriceAsTyped(std::string_view query) const override {
        if (!isGiven(query)) return "Nicht dabei?";
        return concat("Nicht dabei? Preis für „", query, "“ wie eingetippt ermitteln");
    }

    std::string_view lookUpHintTitle() const noexcept override {
        return "Kein Foto? Dann such es.";
    }
    std::string_view lookUpHintBody() const noexcept override {
        return "Suche Retro-Spiele nach Titel \u2013 das klappt auch offline \u2013 und tippe eins "
               "an, um zu sehen, was es wert ist.";
    }
    std::string_view searchOrPhotoTitle() const noexcept override {
        return "Nach Titel suchen oder ein Foto nutzen";
    }
    // "oben" assumes that the search field stands above this text on the screen.
    std::string_view searchOrPhotoBody() const noexcept override {
        return "Suche oben nach Retro-Spielen per Titel (das klappt auch offline) oder wähle ein "
               "Foto von einem Modul, einer OVP oder einer Disc, um das Spiel erkennen zu lassen.";
    }
    std::string_view deleteScanTitle() const noexcept override { return "Diesen Scan löschen?"; }

    std::string deleteScanOwned(std::string_view title) const override {
        return concat(subject(title),
                      " wird aus „Letzte Scans“ entfernt. In deiner Sammlung bleibt es.");
    }

    // The verb is plural because the sentence has two subjects, the game and its photo: "Dieses
    // Spiel und das Foto dazu werden entfernt."
    std::string deleteScanWithPhoto(std::string_view title) const override {
        return concat(subject(title), " und das Foto dazu werden entfernt.");
    }

    std::string deleteScan(std::string_view title) const override {
        return concat(subject(title), " wird aus „Letzte Scans“ entfernt.");
    }

    std::string_view owned() const noexcept override { return "In der Sammlung \u2713"; }
    std::string_view pricePending() const noexcept override { return "Preis ausstehend"; }

    std::string conditionName(domain::ItemCondition condition) const override {
        // Being static and constexpr, the table is built once at compile time and not on each
        // call. Its order is the only link between names and conditions, and it has to match the
        // order used in the other languages.
        static constexpr std::array<std::string_view, 3> NAMES{"Lose", "Komplett mit OVP",
                                                               "Neu / versiegelt"};
        // The views in the table are copied into a std::string because the interface returns this
        // text by value.
        return std::string(domain::rowOf(NAMES, condition));
    }

    std::string_view noScansTitle() const noexcept override { return "Noch keine Scans"; }
    std::string_view deleteScanFailed() const noexcept override {
        return "Der Scan konnte nicht gelöscht werden.";
    }
    std::string_view noScansBody() const noexcept override {
        return "Scanne ein Modul, eine Disc oder eine OVP, um zu sehen, was es wert ist.";
    }
    std::string_view scanAGame() const noexcept override { return "Spiel scannen"; }
    std::string_view allRecent() const noexcept override { return "Alle \u203A"; }

private:
    // What a delete confirmation names when the scan's game has no title.
    static std::string_view subject(std::string_view title) {
        // Both branches become a std::string_view, so no string is created here. The view must be
        // used while the caller's title is still alive, as the three confirmations do. "Dieses
        // Spiel" is neuter, matching the "es" in deleteScanOwned.
        return isGiven(title) ? title : "Dieses Spiel";
    }
};

// The class is defined only in this source file, so this function is the way for the rest of the
// program to reach the German texts.
const ScanStrings& germanScanStrings() {
    return processWide<GermanScanStrings>();
}

}  // namespace cartavo::i18n
