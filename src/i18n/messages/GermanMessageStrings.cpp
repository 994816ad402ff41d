#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/messages/MessageStrings.h"

namespace cartavo::i18n {

class GermanMessageStrings final : public MessageStrings {
public:
    std::string_view unknownError() const noexcept override { return "Unbekannter Fehler"; }
    std::string_view timedOut() const noexcept override { return "Zeitüberschreitung"; }

    std::string limitReached(std::string_view service,
                             std::optional<std::string_view> wait) const override {
        const std::string_view who = isGiven(service) ? service : "Der Dienst";
        if (!isGiven(wait))
            return concat(who, " hat sein Anfragelimit erreicht. Versuch es später noch einmal.");
        return concat(who, " hat sein Anfragelimit erreicht. Versuch es in etwa ", *wait,
                      " noch einmal.");
    }

    std::string_view missingAiKey() const noexcept override {
        return "KI-Erkennung ist gerade nicht verfügbar (ihr API-Schlüssel ist noch nicht geladen)";
    }
    std::string_view geminiRequestFailed() const noexcept override {
        return "Gemini-Anfrage fehlgeschlagen";
    }
    std::string_view openVlmRequestFailed() const noexcept override {
        return "Open-VLM-Anfrage fehlgeschlagen";
    }

    std::string geminiTimedOut(int64_t seconds) const override {
        return concat("Gemini hat nach ", seconds, " s nicht geantwortet");
    }

    std::string_view geminiNoAnswer() const noexcept override {
        return "Gemini hat keine Antwort geliefert (das Bild wurde vielleicht blockiert)";
    }
    std::string_view unreadableModelAnswer() const noexcept override {
        return "Die Antwort des Modells war nicht lesbar (unerwartetes Format)";
    }

    std::string neitherFreeModelAnswered(std::string_view first,
                                         std::string_view second) const override {
        return concat("Keins der kostenlosen Modelle konnte antworten: ", first, " / ", second);
    }

    std::string ebaySearchFailed(int32_t status, std::string_view reason) const override {
        return concat("Suche fehlgeschlagen (", status, "): ", reason);
    }

    std::string ebayAuthFailed(int32_t status, std::string_view reason) const override {
        return concat("Anmeldung fehlgeschlagen (", status, "): ", reason);
    }

    std::string ebayLimitReached(std::optional<std::string_view> wait) const override {
        if (!isGiven(wait)) return "Anfragelimit erreicht, später wieder möglich";
        return concat("Anfragelimit erreicht, in etwa ", *wait, " wieder möglich");
    }

    std::string_view unknownCondition() const noexcept override { return "Unbekannt"; }
    std::string_view unexpectedResponse() const noexcept override { return "Unerwartete Antwort"; }
    std::string_view priceChartingError() const noexcept override {
        return "PriceCharting hat einen Fehler gemeldet";
    }
    std::string_view priceChartingLoose() const noexcept override { return "Lose"; }
    std::string_view priceChartingComplete() const noexcept override { return "Komplett in OVP"; }
    std::string_view priceChartingNew() const noexcept override { return "Neu"; }
    std::string_view priceChartingGraded() const noexcept override { return "Gegradet"; }
};

const MessageStrings& germanMessageStrings() {
    return processWide<GermanMessageStrings>();
}

}  // namespace cartavo::i18n
