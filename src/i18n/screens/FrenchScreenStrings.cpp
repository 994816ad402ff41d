/*
 * Supplies the French wording for the app's screens, from settings and backup to the welcome
 * pages, app list, updates and start-up problems. Fixed texts come back as views of string
 * literals, which live as long as the program, so callers may keep them and nothing is allocated.
 * Sentences that carry a name, date, version or count are put together on each call and returned
 * as a std::string the caller owns. Two private helpers turn counts into singular or plural
 * phrases for the backup messages. Callers get the object through the accessor function at the
 * end, as a reference to the ScreenStrings interface.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/components/ComponentStrings.h"
#include "i18n/screens/ScreenStrings.h"

namespace cartavo::i18n {

// The class adds no fields of its own and its public methods are const, so one instance can serve
// many callers without one call affecting another. It is final and defined in a source file, so
// other code works with it through the base class. Each override must keep the exact signature of
// the base, or the override keyword stops the build.
class FrenchScreenStrings final : public ScreenStrings {
public:
    std::string_view pricingRegion() const noexcept override { return "Région des prix"; }
    // Adjacent literals are joined by the compiler with nothing between them, so the space at the
    // end of each piece is what separates the words. The text also names the Collection tab, so it
    // has to follow if that label changes.
    std::string_view pricingRegionExplanation() const noexcept override {
        return "Les prix viennent du site eBay de ce pays, dans sa devise, pour les jeux qui y "
               "sont vendus (PAL partout sauf aux États-Unis et au Canada). Si vous en changez, "
               "votre collection est réévaluée à votre prochaine visite dans l'onglet Collection.";
    }
    std::string_view appearance() const noexcept override { return "Apparence"; }
    std::string_view light() const noexcept override { return "Clair"; }
    std::string_view dark() const noexcept override { return "Sombre"; }
    std::string_view recognitionProvider() const noexcept override {
        return "Service de reconnaissance";
    }
    std::string_view providerOnDevice() const noexcept override {
        return "Gemini Nano (sur ce téléphone)";
    }
    std::string_view providerGemini() const noexcept override { return "Gemini (Google)"; }
    std::string_view providerOpenSource() const noexcept override {
        return "Open source (Qwen3-VL via OpenRouter)";
    }
    std::string_view providerFree() const noexcept override {
        return "Gratuit (Gemma 4, Nemotron)";
    }
    std::string_view openSourceModel() const noexcept override { return "Modèle open source"; }
    std::string_view freeModels() const noexcept override { return "Modèles gratuits"; }
    std::string_view freeModelsNote() const noexcept override {
        return "Les scans partent d'abord vers Gemma 4 de Google, rapide mais souvent saturé, puis "
               "vers Nemotron de NVIDIA (via OpenRouter). Aucun des deux n'est payant. Tous deux "
               "ont des limites quotidiennes, et les services gratuits peuvent utiliser les photos "
               "envoyées pour améliorer leurs modèles.";
    }
    std::string_view onDeviceModel() const noexcept override { return "Gemini Nano"; }
    // The text makes two promises that depend on behaviour elsewhere: the photo stays on the phone
    // while the local model reads it, and a doubtful or unreadable photo goes on to the online
    // models. Change the wording together with that order of services.
    std::string_view onDeviceModelInUse() const noexcept override {
        return "Sur ce téléphone, Gemini Nano lit chaque scan sans envoyer la photo nulle part. "
               "S'il a un doute ou ne peut pas lire une photo, le scan passe aux modèles gratuits "
               "en ligne.";
    }
    std::string_view onDeviceModelDownloading() const noexcept override {
        return "Gemini Nano est en route vers ce téléphone. Android le télécharge en arrière-plan, "
               "ce qui peut prendre un moment. Il lira ensuite chaque scan en premier, sans "
               "envoyer la photo nulle part. D'ici là, ce sont les modèles gratuits en ligne qui "
               "répondent.";
    }
    std::string_view geminiModel() const noexcept override { return "Modèle Gemini"; }
    std::string_view privacy() const noexcept override { return "Confidentialité"; }
    std::string_view crashReporting() const noexcept override { return "Rapports de plantage"; }
    // Tells the user that crashes go to a local file and nowhere else, and only where the
    // installation is set up for it. If reports were ever sent, this sentence would become untrue.
    std::string_view crashReportingExplanation() const noexcept override {
        return "Consigne chaque plantage dans un fichier sur cet ordinateur, si cette installation "
               "est configurée pour cela. Rien n'est envoyé nulle part.";
    }
    std::string_view yourData() const noexcept override { return "Vos données"; }
    // Lists what a backup holds and says that settings and API keys are left out. It has to match
    // what the backup really writes, because users rely on it when they move to another computer.
    std::string_view backupExplanation() const noexcept override {
        return "Sauvegardez vos scans, vos jeux avec leur historique de valeur et vos photos dans "
               "un seul fichier (un dossier, une clé USB, un e-mail\u2026), puis restaurez-le ici "
               "ou "
               "sur un autre ordinateur. Les paramètres et les clés d'API n'y sont pas inclus.";
    }
    std::string_view backUp() const noexcept override { return "Sauvegarder"; }
    std::string_view restore() const noexcept override { return "Restaurer"; }
    std::string_view holdToPickBackup() const noexcept override {
        return "Appuyez longuement sur le fichier de sauvegarde pour le choisir, puis sur Ouvrir.";
    }
    std::string_view restoreTitle() const noexcept override {
        return "Restaurer cette sauvegarde\u00A0?";
    }

    // Builds the question text in two parts: what the backup contains, then what it would replace.
    // The date is inserted as given, so it must already be in French form. With "3 mai 2024", 1
    // scan, 12 games and nothing on the computer, the result is "La sauvegarde du 3 mai 2024
    // contient 1 scan et 12 jeux de la collection. Cet ordinateur n'a encore rien."
    std::string restoreMessage(std::string_view date, int32_t scans, int32_t ownedGames,
                               int32_t currentScans, int32_t currentOwnedGames) const override {
        // A backup without a creation time still reads as a whole sentence.
        std::string text =
            isGiven(date) ? concat("La sauvegarde du ", date) : std::string("La sauvegarde");
        // The leading space joins this to either form of the opening, with or without a date. The
        // space after the full stop is needed because both endings below start directly with a
        // capital letter.
        text += concat(" contient ", scanPhrase(scans), " et ", ownedPhrase(ownedGames), ". ");
        // Both counts must be zero to take the short ending. If either kind of data exists, the
        // user has to be told that it will be replaced.
        if (currentScans == 0 && currentOwnedGames == 0)
            return text + "Cet ordinateur n'a encore rien.";
        return text
               + concat("Elle remplace ce qui se trouve sur cet ordinateur (",
                        scanPhrase(currentScans), ", ", ownedPhrase(currentOwnedGames), ").");
    }

    // Confirms a finished restore with the same phrases the question used, so both messages count
    // alike. For 12 scans and 1 game it reads "Restauration terminée : 12 scans et 1 jeu de la
    // collection."
    std::string restored(int32_t scans, int32_t ownedGames) const override {
        return concat("Restauration terminée\u00A0: ", scanPhrase(scans), " et ",
                      ownedPhrase(ownedGames), ".");
    }

    std::string_view backupFailed() const noexcept override {
        return "Impossible de créer la sauvegarde.";
    }
    std::string_view backupNoSpace() const noexcept override {
        return "Il n'y a pas assez d'espace libre pour la sauvegarde. Libérez de l'espace et "
               "réessayez.";
    }
    // Covers two cases in one message, a foreign file and a damaged one. It also says that nothing
    // was changed, so it fits only where the file was rejected before any data was touched.
    std::string_view notABackup() const noexcept override {
        return "Ce fichier n'est pas une sauvegarde Cartavo, ou il est endommagé. Rien n'a été "
               "modifié.";
    }
    std::string_view backupTooNew() const noexcept override {
        return "Cette sauvegarde vient d'une version plus récente de Cartavo. Mettez l'appli à "
               "jour, puis restaurez-la.";
    }
    // Like the text for a rejected file, this states that nothing was changed. A restore that
    // stops halfway may show it only if the earlier data is still in place.
    std::string_view restoreFailed() const noexcept override {
        return "Impossible de restaurer la sauvegarde. Rien n'a été modifié.";
    }
    std::string_view welcomeTitle() const noexcept override { return "Bienvenue dans Cartavo"; }
    std::string_view welcomeBody() const noexcept override {
        return "Découvrez ce que valent vos jeux rétro, d'après les annonces eBay actuelles.";
    }
    std::string_view scanTitle() const noexcept override { return "Scanner ou rechercher"; }
    std::string_view scanBody() const noexcept override {
        return "Visez une cartouche, une boîte ou un disque. Pas de jeu sous la main\u00A0? "
               "Recherchez-le par titre.";
    }
    std::string_view searchTitle() const noexcept override {
        return "Rechercher ou utiliser une photo";
    }
    std::string_view searchBody() const noexcept override {
        return "Recherchez un jeu par titre, ou choisissez-en une photo.";
    }
    std::string_view ownTitle() const noexcept override { return "Suivez votre collection"; }
    std::string_view ownBody() const noexcept override {
        return "Ajoutez vos jeux à la collection et suivez l'évolution de leur valeur totale.";
    }
    std::string_view skip() const noexcept override { return "Passer"; }
    std::string_view next() const noexcept override { return "Suivant"; }

    // Both numbers are printed as they come, without an offset, so the caller has to count pages
    // from 1: page 2 of 4 gives "Page 2 sur 4", while a zero-based index would show "Page 0".
    std::string pageOf(int32_t page, int32_t count) const override {
        return concat("Page ", page, " sur ", count);
    }

    std::string_view getStarted() const noexcept override { return "Commencer"; }
    std::string_view pricingRegionQuestion() const noexcept override {
        return "Où achetez-vous et vendez-vous\u00A0?";
    }
    std::string_view pricingRegionIntro() const noexcept override {
        return "Cartavo estime les jeux d'après les annonces eBay actuelles de ce pays, dans sa "
               "devise. Vous pouvez changer ce choix à tout moment dans les paramètres.";
    }
    // Whatever the method name suggests, the text speaks of this computer. Check the wording, not
    // the name, before using it on another kind of device.
    std::string_view yourPhonesRegion() const noexcept override {
        return "Région de cet ordinateur";
    }
    // The longer name is needed because continue alone is a C++ keyword and cannot name a method.
    std::string_view continueLabel() const noexcept override { return "Continuer"; }
    std::string_view developer() const noexcept override { return "Développeur"; }
    std::string_view version() const noexcept override { return "Version"; }
    std::string_view unknownVersion() const noexcept override { return "Inconnue"; }
    std::string_view gameCatalog() const noexcept override { return "Catalogue des jeux"; }
    std::string_view catalogCredit() const noexcept override {
        return "Construit à partir des listes de sorties du projet libretro-database, tirées "
               "de No-Intro et Redump, abrégées pour cette appli.";
    }
    std::string_view licence() const noexcept override { return "Licence"; }
    std::string_view catalogLicence() const noexcept override {
        return "Le catalogue des jeux est partagé sous Creative Commons BY-SA 4.0, comme ses "
               "listes.";
    }

    // Falls back to a generic "Ouvrir le site" when no name is given, so a button never ends after
    // the verb. With the name "Redump" it reads "Ouvrir Redump".
    std::string openLink(std::string_view name) const override {
        return isGiven(name) ? concat("Ouvrir ", name) : "Ouvrir le site";
    }

    std::string_view loadingApps() const noexcept override { return "Chargement des applis\u2026"; }
    std::string_view appsServerProblem() const noexcept override {
        return "Impossible de charger la liste des applis. Réessayez plus tard.";
    }
    std::string_view appsOffline() const noexcept override {
        return "Impossible de joindre le serveur. Vérifiez votre connexion et réessayez.";
    }
    std::string_view tryAgain() const noexcept override { return "Réessayer"; }
    std::string_view noApps() const noexcept override {
        return "Aucune appli à afficher pour le moment.";
    }

    // Without a version number the bare label remains. The word "Version" is added here, so
    // callers pass only the number, as in "2.1" for "Version 2.1".
    std::string appVersion(std::string_view version) const override {
        return isGiven(version) ? concat("Version ", version) : "Version";
    }

    std::string_view view() const noexcept override { return "Voir"; }
    std::string_view download() const noexcept override { return "Télécharger"; }

    std::string downloadQuestion(std::string_view name) const override {
        // The fallback literal converts to a string_view like the name, so choosing between them
        // copies nothing. The no-break space belongs to the following piece, which keeps the
        // question mark attached to whichever text is chosen.
        return concat("Télécharger ", isGiven(name) ? name : "cette appli",
                      "\u00A0? Le téléchargement se fait dans votre navigateur, et Android demande "
                      "avant de l'installer.");
    }

    std::string downloadUpdateQuestion(std::string_view name) const override {
        return concat("Une nouvelle version de ", isGiven(name) ? name : "cette appli",
                      " est disponible. La télécharger\u00A0? Le téléchargement se fait dans votre "
                      "navigateur, et Android demande avant de l'installer.");
    }

    std::string cannotOpen(std::string_view name) const override {
        return concat("Impossible d'ouvrir ", isGiven(name) ? name : "cette appli", ".");
    }

    std::string openPageOf(std::string_view name) const override {
        // The opening has no linking "de", so the text returned by frenchDe must bring it. A
        // missing name is not tested here either and is passed on as it is.
        return concat("Ouvrir la page ", frenchDe(name));
    }

    std::string_view noBrowser() const noexcept override {
        return "Aucune appli de cet appareil ne peut ouvrir le lien.";
    }

    std::string updateAvailable(std::optional<std::string_view> version) const override {
        // Only the presence of the optional is tested, so an unknown version must be passed as
        // std::nullopt. The early return also guards the dereference below, which is undefined on
        // an empty optional.
        if (!version) return "Une nouvelle mise à jour est disponible au téléchargement\u00A0!";
        return concat("Une nouvelle mise à jour [", *version,
                      "] est disponible au téléchargement\u00A0!");
    }

    std::string_view notNow() const noexcept override { return "Pas maintenant"; }
    std::string_view updateRequired() const noexcept override { return "Mise à jour requise"; }
    std::string_view updateRequiredText() const noexcept override {
        return "Cette version de Cartavo n'est plus prise en charge. Mettez-la à jour pour "
               "continuer à l'utiliser.";
    }
    std::string_view keysNotSetUp() const noexcept override {
        return "La reconnaissance par IA et les prix ne sont pas configurés dans cette version. "
               "Les scans lisent l'étiquette sur l'appareil.";
    }

    // Hands aroundReason an opening without a full stop, the reason, and a closing piece that
    // starts with ". ", so the sentence ends after the reason. The retrying flag changes only the
    // closing piece, which then announces a new attempt.
    std::string keysUnavailable(std::string_view why, bool retrying) const override {
        return aroundReason(
            "La reconnaissance par IA et les prix ne sont pas disponibles", why,
            retrying ? ". En attendant, les scans lisent l'étiquette sur l'appareil\u00A0; "
                       "nouvelle tentative\u2026"
                     : ". En attendant, les scans lisent l'étiquette sur l'appareil.");
    }

    // This and the next three texts start in lower case and have no full stop, because they are
    // fragments that read as a reason within a longer sentence. Used alone they would look
    // unfinished.
    std::string_view keysOffline() const noexcept override { return "pas de connexion"; }
    std::string_view keysAccessDenied() const noexcept override {
        return "le serveur de Cartavo a refusé";
    }
    std::string_view keysMissing() const noexcept override {
        return "les clés ne sont pas encore sur le serveur de Cartavo";
    }
    std::string_view keysServerError() const noexcept override {
        return "le serveur de Cartavo n'a pas répondu correctement";
    }
    std::string_view startFailed() const noexcept override { return "Cartavo n'a pas pu démarrer"; }
    std::string_view diskFull() const noexcept override { return "Le disque est plein"; }
    std::string_view dataReadOnly() const noexcept override {
        return "Le dossier des données est en lecture seule : votre collection s'affiche telle "
               "qu'elle a été enregistrée, et les modifications ne peuvent pas être enregistrées.";
    }

private:
    // The returned phrase already includes the number, so callers must not add it again. Only a
    // count of exactly 1 takes the singular: 1 gives "1 scan" and 12 gives "12 scans".
    static std::string scanPhrase(int32_t count) {
        return count == 1 ? "1 scan" : concat(count, " scans");
    }

    // Works like scanPhrase, but the noun sits in the middle of the phrase, so whole phrases are
    // chosen instead of appending an "s" at the end.
    static std::string ownedPhrase(int32_t count) {
        return count == 1 ? "1 jeu de la collection" : concat(count, " jeux de la collection");
    }
};

// Returns a reference, so the object behind it has to outlive the call. A local instance here
// would leave callers with a dangling reference.
const ScreenStrings& frenchScreenStrings() {
    return processWide<FrenchScreenStrings>();
}

}  // namespace cartavo::i18n
