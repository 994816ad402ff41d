#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/messages/MessageStrings.h"

namespace cartavo::i18n {

class FrenchMessageStrings final : public MessageStrings {
public:
    std::string_view unknownError() const noexcept override { return "Erreur inconnue"; }
    std::string_view timedOut() const noexcept override { return "Délai dépassé"; }

    std::string limitReached(std::string_view service,
                             std::optional<std::string_view> wait) const override {
        const std::string_view who = isGiven(service) ? service : "Le service";
        if (!isGiven(wait))
            return concat(who, " a atteint sa limite de requêtes. Réessayez plus tard.");
        return concat(who, " a atteint sa limite de requêtes. Réessayez dans environ ", *wait, ".");
    }

    std::string_view missingAiKey() const noexcept override {
        return "La reconnaissance par IA n'est pas disponible pour le moment (sa clé n'est pas "
               "encore chargée)";
    }
    std::string_view geminiRequestFailed() const noexcept override {
        return "Échec de la requête Gemini";
    }
    std::string_view openVlmRequestFailed() const noexcept override {
        return "Échec de la requête Open VLM";
    }

    std::string geminiTimedOut(int64_t seconds) const override {
        return concat("Gemini n'a pas répondu au bout de ", seconds, " s");
    }

    std::string_view geminiNoAnswer() const noexcept override {
        return "Gemini n'a renvoyé aucune réponse (l'image a peut-être été bloquée)";
    }
    std::string_view unreadableModelAnswer() const noexcept override {
        return "Réponse du modèle illisible (format inattendu)";
    }

    std::string neitherFreeModelAnswered(std::string_view first,
                                         std::string_view second) const override {
        return concat("Aucun des modèles gratuits n'a pu répondre\u00A0: ", first, " / ", second);
    }

    std::string ebaySearchFailed(int32_t status, std::string_view reason) const override {
        return concat("échec de la recherche (", status, ")\u00A0: ", reason);
    }

    std::string ebayAuthFailed(int32_t status, std::string_view reason) const override {
        return concat("échec de l'authentification (", status, ")\u00A0: ", reason);
    }

    std::string ebayLimitReached(std::optional<std::string_view> wait) const override {
        if (!isGiven(wait)) return "limite de requêtes atteinte, réessayez plus tard";
        return concat("limite de requêtes atteinte, réessayez dans environ ", *wait);
    }

    std::string_view unknownCondition() const noexcept override { return "Inconnu"; }
    std::string_view unexpectedResponse() const noexcept override { return "Réponse inattendue"; }
    std::string_view priceChartingError() const noexcept override {
        return "PriceCharting a renvoyé une erreur";
    }
    std::string_view priceChartingLoose() const noexcept override { return "Loose"; }
    std::string_view priceChartingComplete() const noexcept override { return "Complet en boîte"; }
    std::string_view priceChartingNew() const noexcept override { return "Neuf"; }
    std::string_view priceChartingGraded() const noexcept override { return "Gradé"; }
};

const MessageStrings& frenchMessageStrings() {
    return processWide<FrenchMessageStrings>();
}

}  // namespace cartavo::i18n
