/*
 * Supplies the Spanish wording of the price page behind the PriceStrings interface; callers get a
 * base-class reference from spanishPriceStrings and need not know the class. Fixed texts come back
 * as views of string literals, while texts holding a name, an amount or a count are built as a new
 * std::string on each call. The caller passes finished amounts and decides which message applies;
 * the code here settles only singular or plural, the wording when a part is blank, and the row
 * that belongs to a condition. The class adds no data members, so its methods can be called in any
 * order.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/messages/MessageStrings.h"
#include "i18n/price/PriceStrings.h"

namespace cartavo::i18n {

// The base methods are pure virtual, so a text added to PriceStrings has to be worded here as well
// or the class can no longer be instantiated. A new fixed text also has to differ from the other
// Spanish ones, as the interface promises.
class SpanishPriceStrings final : public PriceStrings {
public:
    // The literal lives as long as the program, so the view stays valid after the call. Returning
    // a local std::string through such a view would leave it dangling.
    std::string_view title() const noexcept override { return "Cuánto vale"; }
    std::string_view pickAGame() const noexcept override {
        return "Elige un juego para ver cuánto vale.";
    }
    std::string_view yourPhoto() const noexcept override { return "Tu foto"; }

    // The preposition "de" belongs to the title and is dropped with it, so a blank title gives
    // "Portada" and not a dangling "Portada de ".
    std::string boxArtFor(std::string_view title) const override {
        return isGiven(title) ? concat("Portada de ", title) : "Portada";
    }

    std::string barcode(std::string_view barcode) const override {
        return isGiven(barcode) ? concat("Código de barras ", barcode) : "Código de barras";
    }

    std::string_view lowConfidence() const noexcept override {
        return "Coincidencia poco segura: compruébala.";
    }
    std::string_view notThisGame() const noexcept override { return "¿No es este juego? Corregir"; }
    std::string_view otherMatches() const noexcept override {
        return "¿Cuál es? Otras posibles coincidencias:";
    }
    std::string_view findingPrices() const noexcept override {
        return "Buscando precios actuales\u2026";
    }

    // The fallback comes from the Spanish message texts, so the wording of an unknown error is
    // kept in one place. It is looked up on each call, even when `message` is given, because
    // arguments are evaluated before orElse runs.
    std::string couldNotLoadPrices(std::string_view message) const override {
        return concat("No se pudieron cargar los precios: ",
                      orElse(message, spanishMessageStrings().unknownError()));
    }

    // Adjacent literals are joined without a separator, so each piece has to end in its own space.
    // The text promises further attempts and a page that updates itself, which is what sets it
    // apart from pricesNotSetUp.
    std::string_view pricesUnavailable() const noexcept override {
        return "Los precios no están disponibles ahora mismo: Cartavo no pudo cargar las claves de "
               "su servicio de precios (¿sin conexión?). Lo sigue intentando, y esta página se "
               "actualiza en cuanto lleguen. Mientras tanto, consulta eBay:";
    }
    std::string_view pricesNotSetUp() const noexcept override {
        return "Los precios no están disponibles en esta versión: no tiene claves para los "
               "servicios "
               "de precios. Consulta eBay en su lugar:";
    }
    std::string_view ebayListingsUnavailable() const noexcept override {
        return "Los anuncios de eBay no están disponibles ahora mismo (sus claves aún no se han "
               "cargado). Esta página se actualiza en cuanto lleguen.";
    }

    // The source is checked first, since without it the sentence would have a gap before the
    // colon. The reason is then handed on unchecked, because couldNotLoadPrices has its own
    // fallback. With "eBay" and a blank reason, the result is "No se pudo cargar eBay: " followed
    // by the unknown-error text.
    std::string sourceFailed(std::string_view source, std::string_view reason) const override {
        if (!isGiven(source)) return couldNotLoadPrices(reason);
        return concat("No se pudo cargar ", source, ": ",
                      orElse(reason, spanishMessageStrings().unknownError()));
    }

    // The count follows the heading instead of standing inside it, so the plural noun fits any
    // number: 1 gives "Anuncios actuales en eBay · 1".
    std::string currentListings(int32_t count) const override {
        return concat("Anuncios actuales en eBay \u00B7 ", count);
    }

    std::string conditionChip(domain::ItemCondition condition) const override {
        // The rows run loose, complete, new, and rowOf picks one by condition, so their order
        // carries meaning. Leaving out a word would still compile, because std::array fills the
        // remaining entries with empty views.
        static constexpr std::array<std::string_view, 3> CHIPS{"Suelto", "Completo (caja)",
                                                               "Nuevo"};
        return std::string(domain::rowOf(CHIPS, condition));
    }

    std::string noPricesFound(domain::ItemCondition condition) const override {
        // Whole sentences are stored because the chip words don't fit into one: the chip says
        // "Completo (caja)", the sentence "completo en caja". The rows must keep the same order as
        // CHIPS above.
        static constexpr std::array<std::string_view, 3> SENTENCES{
            "No se encontraron precios para el juego suelto",
            "No se encontraron precios para el juego completo en caja",
            "No se encontraron precios para el juego nuevo"};
        return std::string(domain::rowOf(SENTENCES, condition));
    }

    std::string_view tryAnotherCondition() const noexcept override {
        // "Abajo" ties this text to the layout: the sold-items entry has to stay below it on the
        // page.
        return "Prueba otro estado o consulta abajo los artículos vendidos recientemente.";
    }
    std::string_view suggestedPrice() const noexcept override { return "Precio recomendado"; }
    std::string_view withFreeShipping() const noexcept override { return "con envío gratis"; }

    std::string basedOnListings(int32_t count, std::string_view typical,
                                std::string_view lowest) const override {
        // Only exactly 1 takes the singular, so 0 reads "Según 0 anuncios actuales". With 5, "20
        // €" and "15 €" the line is "Según 5 anuncios actuales de eBay · habitual 20 € · desde 15
        // €".
        return concat("Según ", count, " ", count == 1 ? "anuncio actual" : "anuncios actuales",
                      " de eBay \u00B7 habitual ", typical, " \u00B7 desde ", lowest);
    }

    std::string_view basedOnGuide() const noexcept override {
        return "Según la referencia de PriceCharting";
    }
    std::string_view quickSale() const noexcept override { return "Venta rápida"; }

    std::string youKeepAt(std::string_view list) const override {
        // Deliberately an unfinished phrase, since the net figure is not part of it: "20 €" gives
        // "A 20 € te quedarían".
        return concat("A ", list, " te quedarían");
    }

    std::string_view afterFeesNote() const noexcept override {
        return "tras las comisiones de eBay, sin envío";
    }
    std::string_view howWorkedOut() const noexcept override { return "Cómo se ha calculado"; }

    std::string priceChartingGuide(std::string_view price) const override {
        return concat("Referencia de PriceCharting: ", price);
    }

    std::string fewListings(int32_t count) const override {
        // Noun and adjective both change with the number, so the whole phrase is switched: 1 gives
        // "Solo 1 anuncio comparable", 2 gives "Solo 2 anuncios comparables". The limit of 2
        // listings is not checked here; the caller decides when to show the warning.
        return concat("Solo ",
                      count == 1 ? std::string("1 anuncio comparable")
                                 : concat(count, " anuncios comparables"),
                      ": tómalo como una estimación aproximada.");
    }

    std::string_view askingPricesNote() const noexcept override {
        return "Los precios de los anuncios son precios pedidos; consulta los precios de venta "
               "antes de publicar.";
    }
    std::string_view ebaySold() const noexcept override { return "Vendidos en eBay \u2197"; }
    std::string_view shippingNotListed() const noexcept override { return "envío no indicado"; }
    std::string_view freeShipping() const noexcept override { return "envío gratis"; }

    std::string inclShipping(std::string_view price) const override {
        return concat("envío de ", price, " incluido");
    }

    std::string_view barcodeMatch() const noexcept override { return "por código de barras"; }
    std::string_view draftListing() const noexcept override { return "Preparar anuncio de eBay"; }
    std::string_view iOwnThis() const noexcept override { return "Lo tengo"; }
    std::string_view youOwnThis() const noexcept override { return "Lo tienes"; }
    std::string_view addCopies() const noexcept override { return "Añadir copias"; }
    std::string_view addToOwn() const noexcept override { return "Añadir a la colección"; }
    std::string_view yourCopy() const noexcept override { return "Tu copia"; }

    std::string paid(std::string_view price, bool each) const override {
        // The suffix brings its own leading space, so a single copy leaves no trailing blank:
        // "pagado 12 €" against "pagado 12 € cada uno".
        return concat("pagado ", price, each ? " cada uno" : "");
    }

    std::string valueSince(std::string_view since) const override {
        // The article "el" expects a date after it, so it disappears together with a blank one.
        return isGiven(since) ? concat("Valor desde el ", since) : "Valor";
    }

    std::string_view whatGameIsThis() const noexcept override { return "¿Qué juego es?"; }
    std::string_view updatePrice() const noexcept override { return "Actualizar precio"; }
    std::string_view aboutThisGame() const noexcept override { return "Acerca de este juego"; }
    std::string_view metaRelease() const noexcept override { return "Edición"; }
    std::string_view metaPublisher() const noexcept override { return "Editor"; }
    std::string_view metaDeveloper() const noexcept override { return "Desarrollador"; }
    std::string_view metaReleased() const noexcept override { return "Lanzamiento"; }
    std::string_view metaGenres() const noexcept override { return "Géneros"; }
    std::string_view metaVersion() const noexcept override { return "Versión"; }
    std::string_view metaMedia() const noexcept override { return "Soporte"; }

    std::string mediaType(std::string_view raw) const override {
        // The words are matched to the base class's keys by position alone: cartridge, disc, cd,
        // dvd, bluray, disk, tape. "Disk" is lower-cased, equals the sixth key and becomes
        // "Disquete", whereas "disc" becomes "Disco"; swapping two words here would mislabel games
        // without any compile error.
        return mediaTypeFrom(raw,
                             {"Cartucho", "Disco", "CD", "DVD", "Blu-ray", "Disquete", "Cinta"});
    }

    std::string_view draftTitle() const noexcept override { return "Borrador de anuncio de eBay"; }

    std::string draftTitleLabel(int32_t length, int32_t max) const override {
        // A title over the limit shows as it is, so 85 characters against 80 read "Título
        // (85/80)".
        return concat("Título (", length, "/", max, ")");
    }

    std::string_view draftPriceLabel() const noexcept override { return "Precio (envío gratis)"; }
    std::string_view draftDescriptionLabel() const noexcept override { return "Descripción"; }
    std::string_view draftBracketsNote() const noexcept override {
        return "Sustituye las notas [entre corchetes] antes de publicar.";
    }
    std::string_view copied() const noexcept override { return "Copiado \u2713"; }
    std::string_view clipListingTitle() const noexcept override { return "Título del anuncio"; }
    std::string_view clipPrice() const noexcept override { return "Precio"; }
    std::string_view clipListingDescription() const noexcept override {
        return "Descripción del anuncio";
    }
    std::string_view gameNotFound() const noexcept override { return "Juego no encontrado"; }
    std::string_view pricingFetchFailed() const noexcept override {
        return "Error al obtener los precios";
    }

    std::string lastPrice(std::string_view price, std::string_view condition,
                          std::string_view age) const override {
        // The prefix carries the space before the price; the helper adds brackets and comma. "20
        // €" with "Suelto" and no age gives "Último precio: 20 € (Suelto)".
        return lastPriceLine("Último precio: ", price, condition, age);
    }

    std::string_view noAnswer() const noexcept override {
        return "No se pudieron obtener precios ahora mismo";
    }
    std::string_view pricedWhenOnline() const noexcept override {
        return "Cartavo buscará el precio cuando vuelva la conexión.";
    }
    std::string_view limitReached() const noexcept override {
        return "Se alcanzó el límite de solicitudes a eBay";
    }
    std::string_view pricedWhenLimitLifts() const noexcept override {
        return "Cartavo buscará el precio cuando eBay vuelva a aceptar solicitudes.";
    }
    std::string_view sharePrice() const noexcept override { return "Compartir precio"; }

    std::string sharedPrice(std::string_view game, std::string_view condition,
                            std::string_view price, std::string_view source) const override {
        // The joining words bring their own spaces because the helper adds none around them. The
        // price phrase is passed twice, since after a game or condition it continues the line (":
        // alrededor de 20 €") and otherwise opens it with a capital ("Alrededor de 20 €").
        return sharedPriceLine(game, condition, price, source, ": alrededor de ", "Alrededor de ",
                               " en ");
    }

    std::string_view correctionFailed() const noexcept override {
        return "No se pudo guardar la corrección";
    }
    std::string_view scanNotRead() const noexcept override {
        return "No se pudo leer este escaneo. Inténtalo de nuevo.";
    }
    std::string_view catalogUnavailable() const noexcept override {
        return "No se pudo leer el catálogo, así que faltan los datos de este juego.";
    }
    std::string_view copyNotAdded() const noexcept override {
        return "No se pudo añadir la copia a la colección. Inténtalo de nuevo.";
    }
    std::string_view copyNotSaved() const noexcept override {
        return "No se pudo guardar la copia. Inténtalo de nuevo.";
    }
    std::string_view copyNotRemoved() const noexcept override {
        return "No se pudo quitar la copia. Inténtalo de nuevo.";
    }
};

// Returns a reference to the one shared object; PriceStrings deletes its copy operations, so
// callers have to keep the reference and not a copy.
const PriceStrings& spanishPriceStrings() {
    return processWide<SpanishPriceStrings>();
}

}  // namespace cartavo::i18n
