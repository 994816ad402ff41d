#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/messages/MessageStrings.h"
#include "i18n/own/OwnStrings.h"

namespace cartavo::i18n {

// French puts a no-break space (U+00A0) before ? : ; ! and inside guillemets, and a narrow one
// (U+202F) before the percent sign.
class FrenchOwnStrings final : public OwnStrings {
public:
    std::string_view exportCsv() const noexcept override { return "Exporter en CSV"; }
    std::string_view emptyTitle() const noexcept override { return "Rien ici pour l'instant"; }
    std::string_view emptyMessage() const noexcept override {
        return "Scannez ou recherchez un jeu, puis touchez «\u00A0Je le possède\u00A0» sur sa "
               "fiche de prix pour suivre sa valeur.";
    }
    std::string_view noMatch() const noexcept override {
        return "Aucun jeu de votre collection ne correspond.";
    }
    std::string_view worthToday() const noexcept override { return "Valeur actuelle"; }

    std::string gameCount(int32_t count) const override {
        return count == 1 ? "1 jeu" : concat(count, " jeux");
    }

    std::string copyCount(int32_t count) const override {
        return count == 1 ? "1 exemplaire" : concat(count, " exemplaires");
    }

    std::string gainOverPaid(std::string_view amount) const override {
        return concat("+", amount, " par rapport à votre prix d'achat");
    }

    std::string lossUnderPaid(std::string_view amount) const override {
        return concat("\u2212", amount, " par rapport à votre prix d'achat");
    }

    std::string updatingProgress(int32_t current, int32_t total) const override {
        return concat("Mise à jour ", current, " sur ", total, "\u2026");
    }

    std::string unvaluedCount(int32_t count) const override {
        return concat(count, " sans prix pour l'instant");
    }

    std::string_view updatePrices() const noexcept override { return "Mettre à jour les prix"; }

    std::string totalValueSince(std::string_view since) const override {
        if (!isGiven(since)) return "Valeur totale jour par jour";
        return concat("Valeur totale jour par jour depuis le ", since);
    }

    std::string_view searchPlaceholder() const noexcept override {
        return "Rechercher dans vos jeux";
    }
    std::string_view allConsoles() const noexcept override { return "Toutes"; }

    std::string sortChip(std::string_view sort) const override {
        if (!isGiven(sort)) return "Tri \u25BE";
        return concat("Tri\u00A0: ", sort, " \u25BE");
    }

    std::string_view sortValue() const noexcept override { return "Valeur"; }
    std::string_view sortRecent() const noexcept override { return "Ajoutés récemment"; }
    std::string_view sortTitle() const noexcept override { return "Titre"; }

    std::string pricePerCopy(std::string_view amount) const override {
        return concat(amount, " l'unité");
    }

    std::string_view pricesUnavailable() const noexcept override {
        return "Les prix ne sont pas disponibles pour le moment (leurs clés ne sont pas encore "
               "chargées). Vos valeurs restent inchangées.";
    }

    std::string pricesUpdated(int32_t valued, int32_t total) const override {
        return concat(valued, " prix sur ", total, " mis à jour.");
    }

    std::string pricesUpdateFailed(std::optional<std::string_view> reason) const override {
        return concat("Impossible de mettre à jour les prix\u00A0: ",
                      orElse(reason, frenchMessageStrings().unknownError()));
    }

    std::string pricesLimitReached(int32_t valued, int32_t total) const override {
        return concat("La limite de requêtes eBay est atteinte\u00A0: ", valued, " prix sur ",
                      total, " mis à jour. Le reste suivra plus tard.");
    }

    std::string_view condition() const noexcept override { return "État"; }
    std::string_view copies() const noexcept override { return "Exemplaires"; }
    std::string_view pricePaidEach() const noexcept override {
        return "Prix d'achat à l'unité (facultatif)";
    }
    std::string_view notesOptional() const noexcept override { return "Notes (facultatives)"; }
    std::string_view notesPlaceholder() const noexcept override {
        return "ex. étiquette usée, sans notice";
    }
    std::string_view removeFromOwn() const noexcept override { return "Retirer de la collection"; }
    std::string_view removeFromOwnTitle() const noexcept override {
        return "Retirer de la collection\u00A0?";
    }
    std::string_view removeFromOwnMessage() const noexcept override {
        return "Ses exemplaires, votre prix d'achat et vos notes seront retirés avec lui.";
    }
    std::string_view exportFailed() const noexcept override {
        return "Impossible d'exporter la collection.";
    }

    std::string_view currentLot() const noexcept override { return "Lot en cours"; }
    std::string_view endLot() const noexcept override { return "Terminer le lot"; }
    std::string_view noLot() const noexcept override {
        return "Aucun lot en cours. Touchez «\u00A0Commencer un lot\u00A0» dans l'onglet Scanner, "
               "puis scannez chaque jeu.";
    }
    std::string_view noLotWithoutCamera() const noexcept override {
        return "Aucun lot en cours. Touchez «\u00A0Commencer un lot\u00A0» dans l'onglet "
               "Rechercher, "
               "puis choisissez la photo de chaque jeu.";
    }
    std::string_view endLotTitle() const noexcept override { return "Terminer ce lot\u00A0?"; }
    std::string_view endLotMessage() const noexcept override {
        return "Les jeux restent dans les scans récents\u00A0; seul le total en cours est effacé.";
    }
    std::string_view notPriced() const noexcept override { return "sans prix"; }

    std::string pricesPending(int32_t count) const override {
        if (count == 1) {
            return "1 en attente de prix \u2013 il sera cherché dès que la connexion sera "
                   "rétablie.";
        }
        return concat(count,
                      " en attente de prix \u2013 ils seront cherchés dès que la connexion sera "
                      "rétablie.");
    }

    std::string_view suggestedTotal() const noexcept override {
        return "total des prix conseillés";
    }

    std::string suggestedTotalPartial(int32_t priced, int32_t count) const override {
        return concat("total des prix conseillés (prix connu pour ", priced, " sur ", count, ")");
    }

    std::string payoutAfterFees(std::string_view amount) const override {
        return concat("\u2248 ", amount,
                      " après les frais eBay en cas de vente à l'unité (hors frais de port)");
    }

    std::string_view noSellingFees() const noexcept override {
        return "Ici, pas de frais de vente eBay pour les particuliers";
    }

    std::string unpricedCount(int32_t count) const override {
        return concat(count,
                      " sans prix pour l'instant \u2013 ouvrez un jeu pour trouver son prix.");
    }

    std::string_view askingPrice() const noexcept override { return "Prix demandé"; }
    std::string_view addAskingPrice() const noexcept override { return "Ajouter le prix demandé"; }
    std::string_view askingPriceHelp() const noexcept override {
        return "Ce que le vendeur demande pour tout le lot. Il est comparé à ce que rapporterait "
               "la vente des jeux à l'unité.";
    }

    std::string dealMore(std::string_view amount, std::optional<int32_t> percent,
                         bool afterFees) const override {
        return dealLine(afterFees, dealComparison(amount, percent, "\u202F%)", " de plus que"));
    }

    std::string dealLess(std::string_view amount, std::optional<int32_t> percent,
                         bool afterFees) const override {
        return dealLine(afterFees, dealComparison(amount, percent, "\u202F%)", " de moins que"));
    }

    std::string dealEven(bool afterFees) const override {
        return dealLine(afterFees, "exactement");
    }

    std::string dealAwaitingPrices(int32_t priced, int32_t count) const override {
        return concat("Comparé au prix demandé dès que chaque jeu a un prix (", priced, " sur ",
                      count, " pour l'instant).");
    }

    std::string addLotToOwn(int32_t count) const override {
        return concat("Ajouter ", gameCount(count), " à la collection");
    }

    std::string addLotTitle(int32_t count) const override {
        return concat("Ajouter ", gameCount(count), " à la collection\u00A0?");
    }

    std::string_view addLotPaidSplit() const noexcept override {
        return "Le prix demandé est enregistré comme prix d'achat, réparti selon la valeur de "
               "chaque jeu.";
    }
    std::string_view addLotNoAsking() const noexcept override {
        return "Aucun prix demandé\u00A0: aucun prix d'achat n'est enregistré.";
    }

    std::string addLotUnpricedNoPaid(int32_t count) const override {
        if (count == 1) return "1 jeu sans prix n'a pas de prix d'achat.";
        return concat(count, " jeux sans prix n'ont pas de prix d'achat.");
    }

    std::string_view addLotConditions() const noexcept override {
        return "Chaque jeu est ajouté en un exemplaire, dans l'état pour lequel il a été estimé.";
    }
    std::string_view addLotConditionsUnpriced() const noexcept override {
        return "Chaque jeu est ajouté en un exemplaire, dans l'état que montre son scan, sinon en "
               "loose.";
    }
    std::string_view addLotConditionsMixed() const noexcept override {
        return "Chaque jeu est ajouté en un exemplaire\u00A0: un jeu estimé dans l'état pour "
               "lequel il a été estimé, les autres dans l'état que montre leur scan, sinon en "
               "loose.";
    }

    std::string addLotAlreadyOwned(int32_t count) const override {
        if (count == 1) return "1 jeu déjà dans la collection reste tel quel.";
        return concat(count, " jeux déjà dans la collection restent tels quels.");
    }

    std::string_view add() const noexcept override { return "Ajouter"; }

    std::string addedLotToOwn(int32_t count) const override {
        if (count == 1) return "1 jeu ajouté à la collection";
        return concat(count, " jeux ajoutés à la collection");
    }

    std::string_view addLotFailed() const noexcept override {
        return "Impossible d'ajouter le lot à la collection. Réessayez.";
    }
    std::string_view lotAllInOwn() const noexcept override {
        return "Tous les jeux de ce lot sont dans la collection.";
    }

private:
    static std::string dealLine(bool afterFees, std::string_view comparison) {
        return concat(afterFees ? "Après les frais eBay, leur vente rapporterait "
                                : "Leur vente rapporterait ",
                      comparison, " le prix demandé.");
    }
};

const OwnStrings& frenchOwnStrings() {
    return processWide<FrenchOwnStrings>();
}

}  // namespace cartavo::i18n
