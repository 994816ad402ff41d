#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/messages/MessageStrings.h"

namespace cartavo::i18n {

class SpanishMessageStrings final : public MessageStrings {
public:
    std::string_view unknownError() const noexcept override { return "Error desconocido"; }
    std::string_view timedOut() const noexcept override { return "Se agotó el tiempo de espera"; }

    std::string limitReached(std::string_view service,
                             std::optional<std::string_view> wait) const override {
        const std::string_view who = isGiven(service) ? service : "El servicio";
        if (!isGiven(wait))
            return concat(who, " ha alcanzado su límite de solicitudes. Inténtalo más tarde.");
        return concat(who, " ha alcanzado su límite de solicitudes. Inténtalo de nuevo en unos ",
                      *wait, ".");
    }

    std::string_view missingAiKey() const noexcept override {
        return "El reconocimiento con IA no está disponible ahora mismo (su clave aún no se ha "
               "cargado)";
    }
    std::string_view geminiRequestFailed() const noexcept override {
        return "Error en la solicitud a Gemini";
    }
    std::string_view openVlmRequestFailed() const noexcept override {
        return "Error en la solicitud a Open VLM";
    }

    std::string geminiTimedOut(int64_t seconds) const override {
        return concat("Gemini no respondió en ", seconds, " s");
    }

    std::string_view geminiNoAnswer() const noexcept override {
        return "Gemini no devolvió ninguna respuesta (puede que la imagen se haya bloqueado)";
    }
    std::string_view unreadableModelAnswer() const noexcept override {
        return "No se pudo leer la respuesta del modelo (formato inesperado)";
    }

    std::string neitherFreeModelAnswered(std::string_view first,
                                         std::string_view second) const override {
        return concat("Ninguno de los modelos gratuitos pudo responder: ", first, " / ", second);
    }

    std::string ebaySearchFailed(int32_t status, std::string_view reason) const override {
        return concat("la búsqueda falló (", status, "): ", reason);
    }

    std::string ebayAuthFailed(int32_t status, std::string_view reason) const override {
        return concat("la autenticación falló (", status, "): ", reason);
    }

    std::string ebayLimitReached(std::optional<std::string_view> wait) const override {
        if (!isGiven(wait)) return "límite de solicitudes alcanzado, inténtalo más tarde";
        return concat("límite de solicitudes alcanzado, inténtalo de nuevo en unos ", *wait);
    }

    std::string_view unknownCondition() const noexcept override { return "Desconocido"; }
    std::string_view unexpectedResponse() const noexcept override { return "Respuesta inesperada"; }
    std::string_view priceChartingError() const noexcept override {
        return "PriceCharting devolvió un error";
    }
    std::string_view priceChartingLoose() const noexcept override { return "Suelto"; }
    std::string_view priceChartingComplete() const noexcept override { return "Completo en caja"; }
    std::string_view priceChartingNew() const noexcept override { return "Nuevo"; }
    std::string_view priceChartingGraded() const noexcept override { return "Gradado"; }
};

const MessageStrings& spanishMessageStrings() {
    return processWide<SpanishMessageStrings>();
}

}  // namespace cartavo::i18n
