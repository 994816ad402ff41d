/*
 * Supplies the Spanish wording for the collection, its lot and deal texts, and the price update
 * messages. Fixed sentences come back as views of string literals, while sentences with counts,
 * amounts or dates are built on each call and returned as owned strings. Callers pass values that
 * are already formatted, and the methods choose singular or plural and place the values in the
 * sentence. The deal sentences share one private frame, and the lot-adding labels reuse the game
 * count. Code reaches all this through the accessor at the end, which hands out the object as its
 * base interface.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/messages/MessageStrings.h"
#include "i18n/own/OwnStrings.h"

namespace cartavo::i18n {

// Holds no fields of its own, so results depend only on the arguments and on the shared Spanish
// message strings. Views returned here point to literals and stay valid for the whole run, so a
// caller may keep them without copying.
class SpanishOwnStrings final : public OwnStrings {
public:
    std::string_view exportCsv() const noexcept override { return "Exportar a CSV"; }
    std::string_view emptyTitle() const noexcept override { return "Aún no hay nada aquí"; }
    // The button name in guillemets is plain text inside the sentence. Nothing ties it to the real
    // button label, so the two have to be changed together.
    std::string_view emptyMessage() const noexcept override {
        return "Escanea o busca un juego y toca «Lo tengo» en su pantalla de precio para seguir "
               "lo que vale.";
    }
    std::string_view noMatch() const noexcept override {
        return "Ningún juego de tu colección coincide.";
    }
    std::string_view worthToday() const noexcept override { return "Valor de hoy"; }

    // Only exactly 1 takes the singular: 0 gives "0 juegos" and 3 gives "3 juegos". The lot labels
    // addLotToOwn and addLotTitle embed this result, so a change in wording here also shows up
    // there.
    std::string gameCount(int32_t count) const override {
        return count == 1 ? "1 juego" : concat(count, " juegos");
    }

    std::string copyCount(int32_t count) const override {
        return count == 1 ? "1 copia" : concat(count, " copias");
    }

    // The plus sign is added here, so the amount should arrive without a sign: "12 €" becomes "+12
    // € más de lo que pagaste".
    std::string gainOverPaid(std::string_view amount) const override {
        return concat("+", amount, " más de lo que pagaste");
    }

    // Uses the real minus sign U+2212 rather than a hyphen, and expects an unsigned amount.
    // Passing "-5 €" would show two signs, next to wording that already says "menos".
    std::string lossUnderPaid(std::string_view amount) const override {
        return concat("\u2212", amount, " menos de lo que pagaste");
    }

    std::string updatingProgress(int32_t current, int32_t total) const override {
        return concat("Actualizando ", current, " de ", total, "\u2026");
    }

    // One form serves every count because "sin precio" doesn't change in the plural: "1 aún sin
    // precio", "4 aún sin precio".
    std::string unvaluedCount(int32_t count) const override {
        return concat(count, " aún sin precio");
    }

    std::string_view updatePrices() const noexcept override { return "Actualizar precios"; }

    // Without a start date the sentence has to stop before "desde el", or it would end in a
    // dangling article. The date text must read well after "el", so it should bring no article of
    // its own.
    std::string totalValueSince(std::string_view since) const override {
        if (!isGiven(since)) return "Valor total de cada día";
        return concat("Valor total de cada día desde el ", since);
    }

    std::string_view searchPlaceholder() const noexcept override { return "Busca en tus juegos"; }
    std::string_view allConsoles() const noexcept override { return "Todas"; }

    // The small down triangle stays in both forms, so the chip still looks like a menu when no
    // sort is named. With "Valor" the result is "Orden: Valor ▾".
    std::string sortChip(std::string_view sort) const override {
        if (!isGiven(sort)) return "Orden \u25BE";
        return concat("Orden: ", sort, " \u25BE");
    }

    std::string_view sortValue() const noexcept override { return "Valor"; }
    std::string_view sortRecent() const noexcept override { return "Añadidos recientemente"; }
    std::string_view sortTitle() const noexcept override { return "Título"; }

    std::string pricePerCopy(std::string_view amount) const override {
        return concat(amount, " cada uno");
    }

    std::string_view pricesUnavailable() const noexcept override {
        return "Los precios no están disponibles ahora mismo (sus claves aún no se han cargado). "
               "Tus valores se quedan como estaban.";
    }

    std::string pricesUpdated(int32_t valued, int32_t total) const override {
        return concat("Precios actualizados: ", valued, " de ", total, ".");
    }

    // The fallback text is fetched before orElse runs, even when a reason is present, because
    // function arguments are evaluated first. It comes from the Spanish message strings so that
    // the sentence doesn't mix languages.
    std::string pricesUpdateFailed(std::optional<std::string_view> reason) const override {
        return concat("No se pudieron actualizar los precios: ",
                      orElse(reason, spanishMessageStrings().unknownError()));
    }

    // Reports partial success, so both numbers matter: 12 and 40 give "precios actualizados 12 de
    // 40", followed by the note that the rest will be updated later.
    std::string pricesLimitReached(int32_t valued, int32_t total) const override {
        return concat("Se alcanzó el límite de solicitudes a eBay: precios actualizados ", valued,
                      " de ", total, ". El resto se actualizará más tarde.");
    }

    std::string_view condition() const noexcept override { return "Estado"; }
    std::string_view copies() const noexcept override { return "Copias"; }
    std::string_view pricePaidEach() const noexcept override {
        return "Precio pagado por unidad (opcional)";
    }
    std::string_view notesOptional() const noexcept override { return "Notas (opcional)"; }
    std::string_view notesPlaceholder() const noexcept override {
        return "p. ej., etiqueta gastada, sin manual";
    }
    std::string_view removeFromOwn() const noexcept override { return "Quitar de la colección"; }
    std::string_view removeFromOwnTitle() const noexcept override {
        return "¿Quitar de la colección?";
    }
    std::string_view removeFromOwnMessage() const noexcept override {
        return "También se quitan sus copias, lo que pagaste y tus notas.";
    }
    std::string_view exportFailed() const noexcept override {
        return "No se pudo exportar la colección.";
    }

    std::string_view currentLot() const noexcept override { return "Lote actual"; }
    std::string_view endLot() const noexcept override { return "Terminar lote"; }
    std::string_view noLot() const noexcept override {
        return "No hay ningún lote en curso. Toca «Empezar lote» en la pestaña Escanear y escanea "
               "cada juego.";
    }
    // Variant for use without a camera: it sends the user to the Buscar tab to choose photos,
    // where noLot points to Escanear. The caller picks between them. The adjacent literals are
    // joined at compile time, so the space after "foto" is needed to keep the words apart.
    std::string_view noLotWithoutCamera() const noexcept override {
        return "No hay ningún lote en curso. Toca «Empezar lote» en la pestaña Buscar y elige la "
               "foto "
               "de cada juego.";
    }
    std::string_view endLotTitle() const noexcept override { return "¿Terminar este lote?"; }
    std::string_view endLotMessage() const noexcept override {
        return "Los juegos siguen en los escaneos recientes; solo se borra el total acumulado.";
    }
    std::string_view notPriced() const noexcept override { return "sin precio"; }

    // Singular and plural are written out as full sentences because the verb at the end changes
    // too, from "se buscará" to "se buscarán". Swapping a noun alone would not be enough.
    std::string pricesPending(int32_t count) const override {
        if (count == 1) return "1 a la espera de precio: se buscará cuando vuelva la conexión.";
        return concat(count, " a la espera de precio: se buscarán cuando vuelva la conexión.");
    }

    std::string_view suggestedTotal() const noexcept override {
        return "total de precios recomendados";
    }

    // Shows how much of the lot the total covers: 3 priced out of 5 gives "(con precio: 3 de 5)".
    // The numbers are printed as passed, with no check that priced is at most count.
    std::string suggestedTotalPartial(int32_t priced, int32_t count) const override {
        return concat("total de precios recomendados (con precio: ", priced, " de ", count, ")");
    }

    std::string payoutAfterFees(std::string_view amount) const override {
        return concat("\u2248 ", amount,
                      " tras las comisiones de eBay si se venden uno a uno (sin envío)");
    }

    std::string_view noSellingFees() const noexcept override {
        return "Aquí eBay no cobra comisiones de venta a particulares";
    }

    std::string unpricedCount(int32_t count) const override {
        return concat(count, " aún sin precio: abre un juego para buscar su precio.");
    }

    std::string_view askingPrice() const noexcept override { return "Precio pedido"; }
    std::string_view addAskingPrice() const noexcept override { return "Añadir el precio pedido"; }
    std::string_view askingPriceHelp() const noexcept override {
        return "Lo que pide el vendedor por todo el lote. Se compara con lo que daría vender los "
               "juegos uno a uno.";
    }

    // The comparison has to end in " más que", because dealLine continues directly with " el
    // precio pedido". The percent piece uses a no-break space, which keeps the number and its sign
    // on one line. A missing percent is handed on to dealComparison unchanged.
    std::string dealMore(std::string_view amount, std::optional<int32_t> percent,
                         bool afterFees) const override {
        return dealLine(afterFees, dealComparison(amount, percent, "\u00A0%)", " más que"));
    }

    std::string dealLess(std::string_view amount, std::optional<int32_t> percent,
                         bool afterFees) const override {
        return dealLine(afterFees, dealComparison(amount, percent, "\u00A0%)", " menos que"));
    }

    // Goes through the same frame with a bare word: without fees it reads "Venderlos daría justo
    // el precio pedido."
    std::string dealEven(bool afterFees) const override { return dealLine(afterFees, "justo"); }

    std::string dealAwaitingPrices(int32_t priced, int32_t count) const override {
        return concat("Se compara con el precio pedido cuando cada juego tenga precio (", priced,
                      " de ", count, " por ahora).");
    }

    // Takes number and noun together from gameCount, so 1 gives "Añadir 1 juego a la colección"
    // and 3 gives "Añadir 3 juegos a la colección".
    std::string addLotToOwn(int32_t count) const override {
        return concat("Añadir ", gameCount(count), " a la colección");
    }

    std::string addLotTitle(int32_t count) const override {
        return concat("¿Añadir ", gameCount(count), " a la colección?");
    }

    std::string_view addLotPaidSplit() const noexcept override {
        return "El precio pedido se guarda como lo que pagaste, repartido según el valor de cada "
               "juego.";
    }
    std::string_view addLotNoAsking() const noexcept override {
        return "No hay precio pedido, así que no se guarda lo que pagaste.";
    }

    // The plural changes both noun and verb, "juego" with "recibe" and "juegos" with "reciben", so
    // each case has its own sentence.
    std::string addLotUnpricedNoPaid(int32_t count) const override {
        if (count == 1) return "1 juego sin precio no recibe precio pagado.";
        return concat(count, " juegos sin precio no reciben precio pagado.");
    }

    std::string_view addLotConditions() const noexcept override {
        return "Cada juego se añade como una copia, en el estado en que se valoró.";
    }
    std::string_view addLotConditionsUnpriced() const noexcept override {
        return "Cada juego se añade como una copia, en el estado que muestra su escaneo, o como "
               "suelto.";
    }
    // Joins the rules of the two texts above for a lot that has both kinds of game: valued ones
    // keep the condition they were valued in, the others take the one from their scan or count as
    // loose. If either rule changes, all three texts need the same change.
    std::string_view addLotConditionsMixed() const noexcept override {
        return "Cada juego se añade como una copia: los valorados en el estado en que se "
               "valoraron, los demás en el estado que muestra su escaneo, o como sueltos.";
    }

    std::string addLotAlreadyOwned(int32_t count) const override {
        if (count == 1) return "1 juego que ya está en la colección se queda como está.";
        return concat(count, " juegos que ya están en la colección se quedan como están.");
    }

    std::string_view add() const noexcept override { return "Añadir"; }

    std::string addedLotToOwn(int32_t count) const override {
        if (count == 1) return "1 juego añadido a la colección";
        return concat(count, " juegos añadidos a la colección");
    }

    std::string_view addLotFailed() const noexcept override {
        return "No se pudo añadir el lote a la colección. Inténtalo de nuevo.";
    }
    std::string_view lotAllInOwn() const noexcept override {
        return "Todos los juegos de este lote están en la colección.";
    }

private:
    // Common frame for the three deal sentences. The comparison must have no space at either end,
    // since the opening ends with one and the closing starts with one. Taking a view is enough
    // because concat copies the text into the result before the caller's temporary is destroyed.
    static std::string dealLine(bool afterFees, std::string_view comparison) {
        return concat(
            afterFees ? "Tras las comisiones de eBay, venderlos daría " : "Venderlos daría ",
            comparison, " el precio pedido.");
    }
};

// Returns the interface type, so callers depend on OwnStrings and not on this class. They get a
// reference and must not try to delete it.
const OwnStrings& spanishOwnStrings() {
    return processWide<SpanishOwnStrings>();
}

}  // namespace cartavo::i18n
