/*
 * Supplies the French wording of the scanner, the title search, the recent scans and the condition
 * names. Callers get the one object from frenchScanStrings() and see only the ScanStrings
 * interface, so their calls are dispatched at run time to the overrides here. Fixed texts come
 * back as views of string literals; texts that depend on an argument come back as a std::string
 * the caller owns. The object has no data members, so no call depends on an earlier one. Sentences
 * address the user as "vous", while button labels such as "Choisir une photo" are infinitives.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/scan/ScanStrings.h"

namespace cartavo::i18n {

// The interface declares its texts pure virtual, so a text added there without an override here
// leaves this class abstract, and frenchScanStrings() no longer compiles. That way a missing
// translation is found at build time instead of showing up blank.
class FrenchScanStrings final : public ScanStrings {
public:
    // The literal lives as long as the program, so the view stays valid after the call, and
    // nothing is allocated that could throw. Text put together at run time must not be returned
    // this way, because the view would outlive its string.
    std::string_view allowCamera() const noexcept override { return "Autoriser l'appareil photo"; }
    std::string_view openSettings() const noexcept override { return "Ouvrir les réglages"; }
    std::string_view choosePhoto() const noexcept override { return "Choisir une photo"; }
    std::string_view lookUpByName() const noexcept override { return "Rechercher par nom"; }
    std::string_view orWithoutCamera() const noexcept override {
        return "Ou, sans l'appareil photo\u00A0:";
    }
    std::string_view fromPhotos() const noexcept override { return "Depuis les photos"; }
    std::string_view lookItUp() const noexcept override { return "Rechercher"; }
    std::string_view cameraIntroTitle() const noexcept override {
        return "Scannez vos jeux avec l'appareil photo";
    }
    // The compiler joins neighbouring literals with nothing between them, so the space that ends
    // the first piece is what separates "il" from "s'agit".
    std::string_view cameraIntroBody() const noexcept override {
        return "Visez une cartouche, une boîte ou un disque, et Cartavo vous dit de quel jeu il "
               "s'agit et combien il vaut.";
    }
    std::string_view cameraBlockedTitle() const noexcept override {
        return "L'accès à l'appareil photo est désactivé";
    }
    std::string_view cameraBlockedAsk() const noexcept override {
        return "Pour scanner des jeux avec l'appareil photo, autorisez Cartavo à l'utiliser.";
    }
    std::string_view cameraBlockedThen() const noexcept override { return "Revenez ensuite ici."; }
    std::string_view cameraRestrictedTitle() const noexcept override {
        return "L'accès à l'appareil photo est restreint";
    }
    // Unlike the blocked texts, this one does not ask the user to grant access; it points to a
    // photo or the search by name instead.
    std::string_view cameraRestrictedBody() const noexcept override {
        return "Temps d'écran ou un profil de l'appareil bloque l'appareil photo, donc Cartavo ne "
               "peut pas le demander. Vous pouvez toujours estimer un jeu à partir d'une photo, ou "
               "le rechercher par nom.";
    }
    std::string_view noCameraTitle() const noexcept override {
        return "Aucun appareil photo disponible";
    }
    std::string_view noCameraBody() const noexcept override {
        return "Estimez un jeu à partir d'une photo, ou recherchez-le par nom.";
    }
    std::string_view cameraSettingsHintIos() const noexcept override {
        return "Dans les réglages, activez «\u00A0Appareil photo\u00A0».";
    }
    std::string_view cameraSettingsHintAndroid() const noexcept override {
        return "Dans les paramètres, touchez «\u00A0Autorisations\u00A0» \u203A «\u00A0Appareil "
               "photo\u00A0» et autorisez l'accès.";
    }
    std::string_view recent() const noexcept override { return "Récents"; }
    std::string_view recentScans() const noexcept override { return "Scans récents"; }
    std::string_view photos() const noexcept override { return "Photos"; }
    std::string_view capture() const noexcept override { return "Prendre la photo"; }
    std::string_view pointAtGame() const noexcept override {
        return "Visez la cartouche, la boîte ou le disque d'un jeu rétro.";
    }
    std::string_view lookUpInstead() const noexcept override { return "Rechercher plutôt"; }
    std::string_view light() const noexcept override { return "Lampe"; }
    std::string_view startLot() const noexcept override { return "Commencer un lot"; }
    std::string_view noGameIdentified() const noexcept override { return "Aucun jeu identifié"; }
    std::string_view noGameIdentifiedBody() const noexcept override {
        return "Essayez une photo plus nette, plus près de l'étiquette, ou tapez le titre.";
    }
    std::string_view tryAgain() const noexcept override { return "Réessayer"; }
    std::string_view typeItIn() const noexcept override { return "Saisir le titre"; }
    std::string_view whichGameIsIt() const noexcept override {
        return "De quel jeu s'agit-il\u00A0?";
    }
    std::string_view getPrice() const noexcept override { return "Voir le prix"; }
    std::string_view capturing() const noexcept override { return "Prise de la photo\u2026"; }
    std::string_view identifying() const noexcept override { return "Identification du jeu\u2026"; }
    std::string_view openingDetails() const noexcept override {
        return "Ouverture de la fiche\u2026";
    }

    // Only exactly 1 takes the singular: games 1 and total "12 €" give "Lot · 1 jeu · 12 €   Voir
    // ›", games 3 gives "3 jeux". The total goes in as received, so it must already be formatted
    // with its currency.
    std::string lotBar(int32_t games, std::string_view total) const override {
        return concat("Lot \u00B7 ", games, " ", games == 1 ? "jeu" : "jeux", " \u00B7 ", total,
                      "   Voir\u00A0\u203A");
    }

    // The margin is printed as passed in, so its sign has to be part of the text. "40 €", "+12 €"
    // and true give "Prix demandé 40 € · +12 € après frais"; with false the line ends after the
    // margin.
    std::string lotBarAsking(std::string_view asking, std::string_view margin,
                             bool afterFees) const override {
        return concat("Prix demandé ", asking, " \u00B7 ", margin, afterFees ? " après frais" : "");
    }

    // Both counts are int32_t, so swapping them still compiles. 3 priced out of a count of 5 must
    // read "prix connu pour 3 sur 5".
    std::string lotBarAskingPartial(std::string_view asking, int32_t priced,
                                    int32_t count) const override {
        return concat("Prix demandé ", asking, " \u00B7 prix connu pour ", priced, " sur ", count);
    }

    std::string_view addedToLot() const noexcept override { return "Ajouté au lot"; }
    std::string_view cameraReturnedNoImage() const noexcept override {
        return "L'appareil photo n'a renvoyé aucune image";
    }
    std::string_view photoUnreadable() const noexcept override {
        return "Impossible de charger cette photo. Vérifiez votre connexion, ou choisissez-en une "
               "autre.";
    }
    std::string_view photoNotDecodable() const noexcept override {
        return "Impossible de lire cette photo. Choisissez une photo JPEG ou PNG intacte.";
    }
    std::string photoTooLarge(int32_t megabytes) const override {
        return concat("Cette photo dépasse ", megabytes, " Mo. Choisissez-en une plus petite.");
    }
    std::string_view scanFailed() const noexcept override { return "Échec du scan"; }
    std::string_view couldNotSaveGame() const noexcept override {
        return "Impossible d'enregistrer le jeu";
    }
    std::string_view searchPlaceholder() const noexcept override { return "Titre du jeu"; }
    std::string_view allConsoles() const noexcept override { return "Toutes"; }
    std::string_view moreConsoles() const noexcept override { return "Plus"; }
    std::string_view chooseConsole() const noexcept override { return "Choisir une console"; }

    // The query sits in the middle of the sentence, so a missing one cannot just be left empty:
    // the early return drops everything from the dash on. The query "abc" gives "Aucun résultat
    // dans le catalogue – voir le prix de « abc » tel que saisi".
    std::string noMatchPriceAsTyped(std::string_view query) const override {
        if (!isGiven(query)) return "Aucun résultat dans le catalogue";
        return concat("Aucun résultat dans le catalogue \u2013 voir le prix de «\u00A0", query,
                      "\u00A0» tel que saisi");
    }

    std::string notListedPriceAsTyped(std::string_view query) const override {
        if (!isGiven(query)) return "Pas dans la liste\u00A0?";
        return concat("Pas dans la liste\u00A0? Voir le prix de «\u00A0", query,
                      "\u00A0» tel que saisi");
    }

    std::string_view lookUpHintTitle() const noexcept override {
        return "Pas de photo\u00A0? Recherchez-le.";
    }
    std::string_view lookUpHintBody() const noexcept override {
        return "Cherchez des jeux rétro par titre \u2013 ça marche hors ligne \u2013 puis "
               "touchez-en un pour voir combien il vaut.";
    }
    std::string_view searchOrPhotoTitle() const noexcept override {
        return "Recherchez par titre, ou utilisez une photo";
    }
    // "ci-dessus" relies on the layout: the search field has to be shown above this text.
    std::string_view searchOrPhotoBody() const noexcept override {
        return "Cherchez des jeux rétro par titre ci-dessus (ça marche hors ligne), ou choisissez "
               "la photo d'une cartouche, d'une boîte ou d'un disque pour faire identifier le jeu.";
    }
    std::string_view deleteScanTitle() const noexcept override {
        return "Supprimer ce scan\u00A0?";
    }

    // The title opens the sentence, so the literal after it starts with a space. Without a title
    // the text reads "Ce jeu sera retiré des scans récents. Il reste dans votre collection."
    std::string deleteScanOwned(std::string_view title) const override {
        return concat(subject(title),
                      " sera retiré des scans récents. Il reste dans votre collection.");
    }

    std::string deleteScanWithPhoto(std::string_view title) const override {
        return concat(subject(title), " et sa photo seront supprimés.");
    }

    std::string deleteScan(std::string_view title) const override {
        return concat(subject(title), " sera retiré des scans récents.");
    }

    std::string_view owned() const noexcept override { return "Dans la collection \u2713"; }
    std::string_view pricePending() const noexcept override { return "Prix en attente"; }

    std::string conditionName(domain::ItemCondition condition) const override {
        // The table has no keys, so a name belongs to its condition by position alone; moving an
        // entry would label prices with the wrong condition. A fourth entry would not compile, but
        // a dropped one would, leaving an empty name at the end.
        static constexpr std::array<std::string_view, 3> NAMES{
            "Loose (jeu seul)", "Complet en boîte", "Neuf / sous blister"};
        return std::string(domain::rowOf(NAMES, condition));
    }

    std::string_view noScansTitle() const noexcept override { return "Aucun scan pour l'instant"; }
    std::string_view deleteScanFailed() const noexcept override {
        return "Impossible de supprimer le scan.";
    }
    std::string_view noScansBody() const noexcept override {
        return "Scannez une cartouche, un disque ou une boîte pour voir combien ça vaut.";
    }
    std::string_view scanAGame() const noexcept override { return "Scanner un jeu"; }
    std::string_view allRecent() const noexcept override { return "Tout \u203A"; }

private:
    // What a delete confirmation names when the scan's game has no title.
    static std::string_view subject(std::string_view title) {
        // The result may view the caller's title, which is fine because concat uses it within the
        // same expression. The fallback has a capital letter as it begins the sentence, and it is
        // masculine singular to agree with "retiré".
        return isGiven(title) ? title : "Ce jeu";
    }
};

// Hands out a reference because the interface is abstract and cannot be copied; callers keep the
// reference, not an object.
const ScanStrings& frenchScanStrings() {
    return processWide<FrenchScanStrings>();
}

}  // namespace cartavo::i18n
