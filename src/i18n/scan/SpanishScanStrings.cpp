/*
 * Supplies the Spanish wording for scanning, searching, lots, camera access and deleting scans,
 * behind the ScanStrings interface. Fixed texts come back as string_view over literals, which last
 * as long as the program, so those methods allocate nothing and can be noexcept. Texts that carry
 * a number, price or title are built with concat into a std::string that the caller owns. The
 * class declares no data members, so calls share no changing state and may come in any order.
 * Callers get the object through spanishScanStrings.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/scan/ScanStrings.h"

namespace cartavo::i18n {

// A text that takes an argument has to return std::string: a view of a string built inside the
// method would dangle as soon as the method returned.
class SpanishScanStrings final : public ScanStrings {
public:
    std::string_view allowCamera() const noexcept override {
        return "Permitir el acceso a la cámara";
    }
    std::string_view openSettings() const noexcept override { return "Abrir Ajustes"; }
    std::string_view choosePhoto() const noexcept override { return "Elegir una foto"; }
    std::string_view lookUpByName() const noexcept override { return "Buscar por nombre"; }
    // Ends in a colon because it leads into whatever is shown after it, so it doesn't read as a
    // sentence alone.
    std::string_view orWithoutCamera() const noexcept override { return "O, sin la cámara:"; }
    std::string_view fromPhotos() const noexcept override { return "De tus fotos"; }
    std::string_view lookItUp() const noexcept override { return "Buscar"; }
    std::string_view cameraIntroTitle() const noexcept override {
        return "Escanea juegos con la cámara";
    }
    std::string_view cameraIntroBody() const noexcept override {
        // Adjacent literals are joined with nothing between them, so the space before the closing
        // quote is what keeps "cuánto" and "vale" apart.
        return "Apunta a un cartucho, una caja o un disco, y Cartavo te dice qué juego es y cuánto "
               "vale.";
    }
    std::string_view cameraBlockedTitle() const noexcept override {
        return "El acceso a la cámara está desactivado";
    }
    std::string_view cameraBlockedAsk() const noexcept override {
        return "Para escanear juegos con la cámara, permite que Cartavo la use.";
    }
    // Refers back to a step the user has just been told to take, so it needs an instruction before
    // it, such as cameraBlockedAsk or a settings hint.
    std::string_view cameraBlockedThen() const noexcept override { return "Luego vuelve aquí."; }
    std::string_view cameraRestrictedTitle() const noexcept override {
        return "La cámara está restringida";
    }
    // Unlike the blocked texts, this one doesn't ask the user to grant access, because the block
    // comes from Screen Time or a device profile and the app can't request the camera. It offers
    // the two routes that need none: a photo or a name.
    std::string_view cameraRestrictedBody() const noexcept override {
        return "Tiempo de uso o un perfil del dispositivo no permite usar la cámara, así que "
               "Cartavo no puede pedirla. Aun así, puedes valorar un juego a partir de una foto o "
               "buscarlo por nombre.";
    }
    std::string_view noCameraTitle() const noexcept override {
        return "No hay cámara en este dispositivo";
    }
    std::string_view noCameraBody() const noexcept override {
        return "Valora un juego a partir de una foto o búscalo por título.";
    }
    std::string_view cameraSettingsHintIos() const noexcept override {
        return "En Ajustes, activa «Cámara».";
    }
    // The quoted labels have to match what the system's settings show in Spanish, or the user
    // can't follow them. The iOS hint names one switch, while this one gives a path of two steps.
    std::string_view cameraSettingsHintAndroid() const noexcept override {
        return "En Ajustes, toca «Permisos» \u203A «Cámara» y permite el acceso.";
    }
    std::string_view recent() const noexcept override { return "Recientes"; }
    std::string_view recentScans() const noexcept override { return "Escaneos recientes"; }
    std::string_view photos() const noexcept override { return "Fotos"; }
    std::string_view capture() const noexcept override { return "Hacer foto"; }
    std::string_view pointAtGame() const noexcept override {
        return "Apunta al cartucho, la caja o el disco de un juego retro.";
    }
    std::string_view lookUpInstead() const noexcept override { return "Buscarlo por título"; }
    std::string_view light() const noexcept override { return "Linterna"; }
    std::string_view startLot() const noexcept override { return "Empezar lote"; }
    std::string_view noGameIdentified() const noexcept override {
        return "No se identificó ningún juego";
    }
    std::string_view noGameIdentifiedBody() const noexcept override {
        return "Prueba con una foto más nítida y más cerca de la etiqueta, o escribe el título.";
    }
    std::string_view tryAgain() const noexcept override { return "Reintentar"; }
    std::string_view typeItIn() const noexcept override { return "Escribir el título"; }
    std::string_view whichGameIsIt() const noexcept override { return "¿Qué juego es?"; }
    std::string_view getPrice() const noexcept override { return "Ver precio"; }
    std::string_view capturing() const noexcept override { return "Haciendo la foto\u2026"; }
    std::string_view identifying() const noexcept override {
        return "Identificando el juego\u2026";
    }
    std::string_view openingDetails() const noexcept override {
        return "Abriendo los detalles\u2026";
    }

    // Only exactly 1 takes the singular, so 0 gives "0 juegos". With games 3 and total "45 €" the
    // bar reads "Lote · 3 juegos · 45 €   Ver ›".
    std::string lotBar(int32_t games, std::string_view total) const override {
        return concat("Lote \u00B7 ", games, " ", games == 1 ? "juego" : "juegos", " \u00B7 ",
                      total, "   Ver\u00A0\u203A");
    }

    // Both amounts arrive as finished text, so currency and sign are up to the caller. Asking "40
    // €", margin "+12 €" and afterFees true give "Precio pedido 40 € · +12 € tras comisiones";
    // with false the text stops after the margin.
    std::string lotBarAsking(std::string_view asking, std::string_view margin,
                             bool afterFees) const override {
        return concat("Precio pedido ", asking, " \u00B7 ", margin,
                      afterFees ? " tras comisiones" : "");
    }

    // Shows how many games have a price in place of a margin: asking "40 €", priced 2 and count 5
    // give "Precio pedido 40 € · con precio: 2 de 5". The label form needs no singular or plural.
    // The two counts aren't compared here, so the caller must keep priced within count.
    std::string lotBarAskingPartial(std::string_view asking, int32_t priced,
                                    int32_t count) const override {
        return concat("Precio pedido ", asking, " \u00B7 con precio: ", priced, " de ", count);
    }

    std::string_view addedToLot() const noexcept override { return "Añadido al lote"; }
    std::string_view cameraReturnedNoImage() const noexcept override {
        return "La cámara no devolvió ninguna imagen";
    }
    std::string_view photoUnreadable() const noexcept override {
        return "No se pudo cargar esa foto. Comprueba tu conexión o elige otra.";
    }
    // Kept apart from photoUnreadable because the remedy differs: there the photo didn't load and
    // the connection may be at fault, here its format or contents are the problem.
    std::string_view photoNotDecodable() const noexcept override {
        return "No se puede leer esa foto. Elige una foto JPEG o PNG que no esté dañada.";
    }
    // The number is the limit, not the size of the chosen photo: 20 gives "Esa foto supera los 20
    // MB."
    std::string photoTooLarge(int32_t megabytes) const override {
        return concat("Esa foto supera los ", megabytes, " MB. Elige una más pequeña.");
    }
    std::string_view scanFailed() const noexcept override { return "Error al escanear"; }
    std::string_view couldNotSaveGame() const noexcept override {
        return "No se pudo guardar el juego";
    }
    std::string_view searchPlaceholder() const noexcept override { return "Título del juego"; }
    std::string_view allConsoles() const noexcept override { return "Todas"; }
    std::string_view moreConsoles() const noexcept override { return "Más"; }
    std::string_view chooseConsole() const noexcept override { return "Elegir una consola"; }

    // Without a query there is nothing to quote, so the offer to price it is dropped and just the
    // result remains. "zelda" gives "Sin resultados en el catálogo: ver el precio de «zelda» tal
    // como lo escribiste".
    std::string noMatchPriceAsTyped(std::string_view query) const override {
        if (!isGiven(query)) return "Sin resultados en el catálogo";
        return concat("Sin resultados en el catálogo: ver el precio de «", query,
                      "» tal como lo escribiste");
    }

    std::string notListedPriceAsTyped(std::string_view query) const override {
        if (!isGiven(query)) return "¿No está?";
        return concat("¿No está? Ver el precio de «", query, "» tal como lo escribiste");
    }

    std::string_view lookUpHintTitle() const noexcept override { return "¿Sin foto? Búscalo."; }
    // Promises that title search works offline, as searchOrPhotoBody does too. Both texts must
    // change if that stops being true.
    std::string_view lookUpHintBody() const noexcept override {
        return "Busca juegos retro por título (funciona sin conexión) y toca uno para ver cuánto "
               "vale.";
    }
    std::string_view searchOrPhotoTitle() const noexcept override {
        return "Busca por título o usa una foto";
    }
    std::string_view searchOrPhotoBody() const noexcept override {
        return "Busca juegos retro por título arriba (funciona sin conexión) o elige una foto de "
               "un cartucho, una caja o un disco para identificar el juego.";
    }
    std::string_view deleteScanTitle() const noexcept override { return "¿Eliminar este escaneo?"; }

    std::string deleteScanOwned(std::string_view title) const override {
        return concat(subject(title),
                      " se quitará de los escaneos recientes. Sigue en tu colección.");
    }

    // The verb is plural because it covers two things, the game and its photo.
    std::string deleteScanWithPhoto(std::string_view title) const override {
        // The title stands mid-sentence here, so the stand-in for a missing one is lower case.
        return concat("Se eliminarán ", isGiven(title) ? title : "este juego", " y su foto.");
    }

    std::string deleteScan(std::string_view title) const override {
        return concat(subject(title), " se quitará de los escaneos recientes.");
    }

    std::string_view owned() const noexcept override { return "En tu colección \u2713"; }
    std::string_view pricePending() const noexcept override { return "Precio pendiente"; }

    std::string conditionName(domain::ItemCondition condition) const override {
        // The row is picked from the condition by domain::rowOf, so the order of these names
        // carries meaning and can't be changed on its own. A fourth name wouldn't compile with
        // size 3, but leaving one out would, with an empty view in the last row.
        static constexpr std::array<std::string_view, 3> NAMES{
            "Suelto (solo el juego)", "Completo en caja", "Nuevo / precintado"};
        return std::string(domain::rowOf(NAMES, condition));
    }

    std::string_view noScansTitle() const noexcept override { return "Aún no hay escaneos"; }
    std::string_view deleteScanFailed() const noexcept override {
        return "No se pudo eliminar el escaneo.";
    }
    std::string_view noScansBody() const noexcept override {
        return "Escanea un cartucho, un disco o una caja para ver cuánto vale.";
    }
    std::string_view scanAGame() const noexcept override { return "Escanear un juego"; }
    std::string_view allRecent() const noexcept override { return "Todos \u203A"; }

private:
    // What a delete confirmation names when the scan's game has no title.
    static std::string_view subject(std::string_view title) {
        // The result may be a view of the argument itself, so it is good only while the caller's
        // title lives. Both users pass it straight to concat within the same expression. The
        // capital letter suits the start of a sentence.
        return isGiven(title) ? title : "Este juego";
    }
};

// Returns the interface type, so code elsewhere needs neither the class nor its header. The caller
// gets a reference and must not delete it.
const ScanStrings& spanishScanStrings() {
    return processWide<SpanishScanStrings>();
}

}  // namespace cartavo::i18n
