#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/messages/MessageStrings.h"

namespace cartavo::i18n {

class ItalianMessageStrings final : public MessageStrings {
public:
    std::string_view unknownError() const noexcept override { return "Errore sconosciuto"; }
    std::string_view timedOut() const noexcept override { return "Tempo scaduto"; }

    std::string limitReached(std::string_view service,
                             std::optional<std::string_view> wait) const override {
        const std::string_view who = isGiven(service) ? service : "Il servizio";
        if (!isGiven(wait))
            return concat(who, " ha raggiunto il limite di richieste. Riprova più tardi.");
        return concat(who, " ha raggiunto il limite di richieste. Riprova tra circa ", *wait, ".");
    }

    std::string_view missingAiKey() const noexcept override {
        return "Il riconoscimento con IA non è disponibile al momento (la sua chiave non è ancora "
               "caricata)";
    }
    std::string_view geminiRequestFailed() const noexcept override {
        return "Richiesta a Gemini non riuscita";
    }
    std::string_view openVlmRequestFailed() const noexcept override {
        return "Richiesta a Open VLM non riuscita";
    }

    std::string geminiTimedOut(int64_t seconds) const override {
        return concat("Gemini non ha risposto entro ", seconds, " s");
    }

    std::string_view geminiNoAnswer() const noexcept override {
        return "Gemini non ha dato risposta (forse l'immagine è stata bloccata)";
    }
    std::string_view unreadableModelAnswer() const noexcept override {
        return "Impossibile leggere la risposta del modello (formato inatteso)";
    }

    std::string neitherFreeModelAnswered(std::string_view first,
                                         std::string_view second) const override {
        return concat("Nessuno dei modelli gratuiti ha potuto rispondere: ", first, " / ", second);
    }

    std::string ebaySearchFailed(int32_t status, std::string_view reason) const override {
        return concat("ricerca non riuscita (", status, "): ", reason);
    }

    std::string ebayAuthFailed(int32_t status, std::string_view reason) const override {
        return concat("autenticazione non riuscita (", status, "): ", reason);
    }

    std::string ebayLimitReached(std::optional<std::string_view> wait) const override {
        if (!isGiven(wait)) return "limite di richieste raggiunto, riprova più tardi";
        return concat("limite di richieste raggiunto, riprova tra circa ", *wait);
    }

    std::string_view unknownCondition() const noexcept override { return "Sconosciuta"; }
    std::string_view unexpectedResponse() const noexcept override { return "Risposta inattesa"; }
    std::string_view priceChartingError() const noexcept override {
        return "PriceCharting ha restituito un errore";
    }
    std::string_view priceChartingLoose() const noexcept override { return "Sfuso"; }
    std::string_view priceChartingComplete() const noexcept override {
        return "Completo in scatola";
    }
    std::string_view priceChartingNew() const noexcept override { return "Nuovo"; }
    std::string_view priceChartingGraded() const noexcept override { return "Gradato"; }
};

const MessageStrings& italianMessageStrings() {
    return processWide<ItalianMessageStrings>();
}

}  // namespace cartavo::i18n
