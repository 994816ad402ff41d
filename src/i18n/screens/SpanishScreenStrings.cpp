/*
 * Supplies the Spanish wording behind the screen-text interface, handed out as one shared object
 * through a base-class reference. Fixed texts are views of string literals, which live as long as
 * the program, so a caller may keep them; texts built around a name, date or count come back as
 * new strings the caller owns. The object holds no data, so no call depends on an earlier one.
 * Blank values are handled inside each sentence, by a general word or by dropping the phrase, so
 * callers need not choose a wording themselves.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/screens/ScreenStrings.h"

namespace cartavo::i18n {

// The user is addressed informally, as "tú", and new texts should match. Long texts are split into
// adjacent literals, which the compiler joins with nothing in between, so the space at the end of
// each piece is what keeps two words apart.
class SpanishScreenStrings final : public ScreenStrings {
public:
    std::string_view pricingRegion() const noexcept override { return "Región de precios"; }
    // "la" stands for "región", so the pronoun has to change if the noun does. "Colección" is
    // capitalised as the name of a screen and must match the label shown there.
    std::string_view pricingRegionExplanation() const noexcept override {
        return "Los precios vienen del sitio de eBay de este país, en su moneda, para los juegos "
               "que se venden allí (PAL en todas partes salvo en EE. UU. y Canadá). Si la cambias, "
               "tu colección se vuelve a valorar la próxima vez que abras Colección.";
    }
    std::string_view appearance() const noexcept override { return "Apariencia"; }
    std::string_view light() const noexcept override { return "Claro"; }
    std::string_view dark() const noexcept override { return "Oscuro"; }
    std::string_view recognitionProvider() const noexcept override {
        return "Servicio de reconocimiento";
    }
    // Unlike onDeviceModel(), which is the bare model name, this label adds where the model runs,
    // to set it apart from the online choices.
    std::string_view providerOnDevice() const noexcept override {
        return "Gemini Nano (en este teléfono)";
    }
    std::string_view providerGemini() const noexcept override { return "Gemini (Google)"; }
    std::string_view providerOpenSource() const noexcept override {
        return "Código abierto (Qwen3-VL a través de OpenRouter)";
    }
    std::string_view providerFree() const noexcept override { return "Gratis (Gemma 4, Nemotron)"; }
    std::string_view openSourceModel() const noexcept override {
        return "Modelo de código abierto";
    }
    std::string_view freeModels() const noexcept override { return "Modelos gratuitos"; }
    // Names the models in the order a scan tries them, Gemma 4 first and Nemotron second. A change
    // of order or model has to be made here and in providerFree() too.
    std::string_view freeModelsNote() const noexcept override {
        return "Los escaneos van primero a Gemma 4 de Google, que es rápido pero suele estar "
               "saturado, y después a Nemotron de NVIDIA (a través de OpenRouter). Ninguno cobra "
               "por usarlo. Ambos tienen límites diarios, y los servicios gratuitos pueden usar "
               "las fotos que envías para mejorar sus modelos.";
    }
    std::string_view onDeviceModel() const noexcept override { return "Gemini Nano"; }
    // Describes the fallback as well as the normal case: an unsure or failed reading goes on to
    // the free online models, so the promise that the photo stays on the phone covers only the
    // on-device reading.
    std::string_view onDeviceModelInUse() const noexcept override {
        return "En este teléfono, Gemini Nano lee cada escaneo sin enviar la foto a ninguna parte. "
               "Si no está seguro o no puede leer una foto, el escaneo pasa a los modelos "
               "gratuitos en línea.";
    }
    // Covers the wait before onDeviceModelInUse() applies. It says who answers meanwhile, so that
    // text and this one must name the same fallback.
    std::string_view onDeviceModelDownloading() const noexcept override {
        return "Gemini Nano está llegando a este teléfono. Android lo descarga en segundo plano, y "
               "puede tardar un rato. Después leerá primero cada escaneo, sin enviar la foto a "
               "ninguna parte. Hasta entonces, responden los modelos gratuitos en línea.";
    }
    std::string_view geminiModel() const noexcept override { return "Modelo de Gemini"; }
    std::string_view privacy() const noexcept override { return "Privacidad"; }
    std::string_view crashReporting() const noexcept override { return "Informes de fallos"; }
    // Tells the user that nothing leaves the computer, so the wording has to change if reports are
    // ever sent anywhere.
    std::string_view crashReportingExplanation() const noexcept override {
        return "Anota cada fallo en un archivo de este ordenador, donde esta instalación está "
               "preparada para ello. No se envía nada a ningún sitio.";
    }
    std::string_view yourData() const noexcept override { return "Tus datos"; }
    // Lists what the archive holds and what it leaves out (settings and API keys). Keep both lists
    // in step with the backup's real contents. The ellipsis is written as an escape, which keeps
    // it independent of the source file's encoding.
    std::string_view backupExplanation() const noexcept override {
        return "Guarda una copia de tus escaneos, tu colección con su historial de valor y las "
               "fotos en un solo archivo (una carpeta, una memoria USB, correo\u2026) y restáurala "
               "aquí o en otro ordenador. Los ajustes y las claves de API no se incluyen.";
    }
    std::string_view backUp() const noexcept override { return "Crear copia de seguridad"; }
    std::string_view restore() const noexcept override { return "Restaurar"; }
    // "Abrir" refers to a button in the file picker, so it has to read as that button does.
    std::string_view holdToPickBackup() const noexcept override {
        return "Mantén pulsado el archivo de la copia de seguridad para elegirlo y luego toca "
               "Abrir.";
    }
    std::string_view restoreTitle() const noexcept override {
        return "¿Restaurar esta copia de seguridad?";
    }

    // Builds two sentences: what the backup holds, then what it would replace. With "3 de mayo de
    // 2024", 12, 1, 0 and 0 it gives "La copia de seguridad del 3 de mayo de 2024 tiene 12
    // escaneos y 1 juego en la colección. En este ordenador aún no hay nada." The preposition
    // "del" belongs to the dated branch, so a blank date leaves no stray word behind.
    std::string restoreMessage(std::string_view date, int32_t scans, int32_t ownedGames,
                               int32_t currentScans, int32_t currentOwnedGames) const override {
        // A backup without a creation time still reads as a whole sentence.
        std::string text = isGiven(date) ? concat("La copia de seguridad del ", date)
                                         : std::string("La copia de seguridad");
        // Ends in a space because either closing sentence is appended directly.
        text += concat(" tiene ", scanPhrase(scans), " y ", ownedPhrase(ownedGames), ". ");
        // Both counts must be zero before the text may say there is nothing here. With 0 scans but
        // 2 owned games the replacement warning still appears, reading "(0 escaneos, 2 juegos en
        // la colección)".
        if (currentScans == 0 && currentOwnedGames == 0)
            return text + "En este ordenador aún no hay nada.";
        return text
               + concat("Sustituye lo que hay ahora en este ordenador (", scanPhrase(currentScans),
                        ", ", ownedPhrase(currentOwnedGames), ").");
    }

    // Uses the same two phrases as the confirmation, so the counts read alike before and after.
    // For 1 and 0 it gives "Restauración completada: 1 escaneo y 0 juegos en la colección."
    std::string restored(int32_t scans, int32_t ownedGames) const override {
        return concat("Restauración completada: ", scanPhrase(scans), " y ",
                      ownedPhrase(ownedGames), ".");
    }

    std::string_view backupFailed() const noexcept override {
        return "No se pudo crear la copia de seguridad.";
    }
    std::string_view backupNoSpace() const noexcept override {
        return "No hay suficiente espacio libre para la copia de seguridad. Libera espacio e "
               "inténtalo de nuevo.";
    }
    // States that nothing was changed, so it fits only where the file is turned down before any
    // data is touched. restoreFailed() makes the same promise.
    std::string_view notABackup() const noexcept override {
        return "Este archivo no es una copia de seguridad de Cartavo o está dañado. No se ha "
               "cambiado nada.";
    }
    std::string_view backupTooNew() const noexcept override {
        return "Esta copia de seguridad es de una versión más reciente de Cartavo. Actualiza la "
               "app y luego "
               "restáurala.";
    }
    std::string_view restoreFailed() const noexcept override {
        return "No se pudo restaurar la copia de seguridad. No se ha cambiado nada.";
    }
    std::string_view welcomeTitle() const noexcept override {
        return "Te damos la bienvenida a Cartavo";
    }
    std::string_view welcomeBody() const noexcept override {
        return "Descubre cuánto valen tus juegos retro, según los anuncios actuales de eBay.";
    }
    std::string_view scanTitle() const noexcept override { return "Escanea o busca"; }
    std::string_view scanBody() const noexcept override {
        return "Apunta la cámara a un cartucho, una caja o un disco. ¿No tienes el juego a mano? "
               "Búscalo por título.";
    }
    std::string_view searchTitle() const noexcept override { return "Busca o usa una foto"; }
    std::string_view searchBody() const noexcept override {
        return "Busca un juego por título o elige una foto del juego.";
    }
    std::string_view ownTitle() const noexcept override { return "Controla tu colección"; }
    std::string_view ownBody() const noexcept override {
        return "Añade tus juegos a la colección y mira cómo cambia su valor total con el tiempo.";
    }
    std::string_view skip() const noexcept override { return "Omitir"; }
    std::string_view next() const noexcept override { return "Siguiente"; }

    // Prints both numbers as given, with no range check or shift from a zero-based index: 2 and 4
    // give "Página 2 de 4".
    std::string pageOf(int32_t page, int32_t count) const override {
        return concat("Página ", page, " de ", count);
    }

    std::string_view getStarted() const noexcept override { return "Empezar"; }
    std::string_view pricingRegionQuestion() const noexcept override {
        return "¿Dónde compras y vendes?";
    }
    // "Ajustes" is the settings screen's name and should match its label.
    std::string_view pricingRegionIntro() const noexcept override {
        return "Cartavo valora los juegos según los anuncios actuales de eBay en este país, en su "
               "moneda. Puedes cambiarlo cuando quieras en Ajustes.";
    }
    // The text speaks of this computer, although the member's name speaks of a phone.
    std::string_view yourPhonesRegion() const noexcept override {
        return "Región de este ordenador";
    }
    std::string_view continueLabel() const noexcept override { return "Continuar"; }
    std::string_view developer() const noexcept override { return "Desarrollador"; }
    std::string_view version() const noexcept override { return "Versión"; }
    // Feminine to agree with "Versión", the label it answers.
    std::string_view unknownVersion() const noexcept override { return "Desconocida"; }
    std::string_view gameCatalog() const noexcept override { return "Catálogo de juegos"; }
    std::string_view catalogCredit() const noexcept override {
        return "Creado a partir de las listas de lanzamientos del proyecto libretro-database, "
               "basadas en No-Intro y Redump, reducidas para esta app.";
    }
    std::string_view licence() const noexcept override { return "Licencia"; }
    // "como sus listas" ties the catalog's licence to that of the lists credited in
    // catalogCredit(), so the two texts belong together. Creative Commons BY-SA asks for credit
    // and for sharing under the same terms.
    std::string_view catalogLicence() const noexcept override {
        return "El catálogo de juegos se comparte con licencia Creative Commons BY-SA 4.0, "
               "como sus listas.";
    }

    // The fallback is a whole phrase because "el sitio web" needs its article, while a name
    // follows "Abrir" directly.
    std::string openLink(std::string_view name) const override {
        return isGiven(name) ? concat("Abrir ", name) : "Abrir el sitio web";
    }

    std::string_view loadingApps() const noexcept override { return "Cargando apps\u2026"; }
    std::string_view appsServerProblem() const noexcept override {
        return "No se pudo cargar la lista de apps. Inténtalo más tarde.";
    }
    std::string_view appsOffline() const noexcept override {
        return "No se puede conectar con el servidor. Comprueba tu conexión e inténtalo de nuevo.";
    }
    std::string_view tryAgain() const noexcept override { return "Reintentar"; }
    std::string_view noApps() const noexcept override {
        return "No hay apps que mostrar ahora mismo.";
    }

    // A version of "1.4" gives "Versión 1.4"; a blank one gives the word alone, with no trailing
    // space.
    std::string appVersion(std::string_view version) const override {
        return isGiven(version) ? concat("Versión ", version) : "Versión";
    }

    std::string_view view() const noexcept override { return "Ver"; }
    std::string_view download() const noexcept override { return "Descargar"; }

    // Only the noun is swapped, so one sentence serves both cases: a blank name gives "¿Descargar
    // esta app?" before the explanation. "instalarla" is feminine for "app", whatever the name is.
    std::string downloadQuestion(std::string_view name) const override {
        return concat("¿Descargar ", isGiven(name) ? name : "esta app",
                      "? Se descarga en tu navegador, y Android te pregunta antes de instalarla.");
    }

    // Here the feminine "Descargarla" refers to "versión", so it stays right for any app name.
    std::string downloadUpdateQuestion(std::string_view name) const override {
        return concat("Hay una versión más reciente de ", isGiven(name) ? name : "esta app",
                      ". ¿Descargarla? Se descarga en tu navegador, y Android te pregunta antes de "
                      "instalarla.");
    }

    std::string cannotOpen(std::string_view name) const override {
        return concat("No se pudo abrir ", isGiven(name) ? name : "esta app", ".");
    }

    std::string openPageOf(std::string_view name) const override {
        return isGiven(name) ? concat("Abrir la página de ", name) : "Abrir la página de la app";
    }

    std::string_view noBrowser() const noexcept override {
        return "Ninguna app de este dispositivo puede abrir el enlace.";
    }

    // Tests whether a version is present, not whether it is blank, unlike the isGiven() checks
    // above. "2.1" gives "[2.1]" and an empty version gives "[]"; only an absent one selects the
    // plain text.
    std::string updateAvailable(std::optional<std::string_view> version) const override {
        // Must come before the dereference below, since reading an empty optional is undefined
        // behaviour.
        if (!version) return "¡Hay una nueva actualización disponible para descargar!";
        return concat("¡Hay una nueva actualización [", *version, "] disponible para descargar!");
    }

    std::string_view notNow() const noexcept override { return "Ahora no"; }
    std::string_view updateRequired() const noexcept override {
        return "Actualización obligatoria";
    }
    std::string_view updateRequiredText() const noexcept override {
        return "Esta versión de Cartavo ya no es compatible. Actualízala para seguir usándola.";
    }
    std::string_view keysNotSetUp() const noexcept override {
        return "El reconocimiento con IA y los precios no están configurados en esta versión. "
               "Los escaneos leen la etiqueta en el dispositivo.";
    }

    // The closing piece starts with its own full stop, so the sentence ends properly with or
    // without a reason: "sin conexión" gives "no están disponibles (sin conexión). Mientras
    // tanto…". The default for `retrying` is declared on the base class, and default arguments
    // follow the static type, so it applies to calls made through a ScreenStrings reference.
    std::string keysUnavailable(std::string_view why, bool retrying) const override {
        return aroundReason(
            "El reconocimiento con IA y los precios no están disponibles", why,
            retrying ? ". Mientras tanto, los escaneos leen la etiqueta en el dispositivo; "
                       "reintentando\u2026"
                     : ". Mientras tanto, los escaneos leen la etiqueta en el dispositivo.");
    }

    // This and the next three texts are set inside parentheses in mid-sentence by
    // keysUnavailable(), hence the lower-case start and the missing full stop.
    std::string_view keysOffline() const noexcept override { return "sin conexión"; }
    std::string_view keysAccessDenied() const noexcept override {
        return "el servidor de Cartavo lo rechazó";
    }
    std::string_view keysMissing() const noexcept override {
        return "las claves aún no están en el servidor de Cartavo";
    }
    std::string_view keysServerError() const noexcept override {
        return "el servidor de Cartavo no respondió correctamente";
    }
    std::string_view startFailed() const noexcept override { return "Cartavo no pudo iniciarse"; }
    std::string_view diskFull() const noexcept override { return "El disco está lleno"; }
    // Explains both effects at once: the collection shown is the saved one, and edits made now
    // will not be kept.
    std::string_view dataReadOnly() const noexcept override {
        return "La carpeta de datos es de solo lectura: tu colección se muestra tal como se guardó "
               "y los cambios no se pueden guardar.";
    }

private:
    // Spanish uses the singular for exactly 1, so 0 takes the plural: "0 escaneos", "1 escaneo",
    // "12 escaneos".
    static std::string scanPhrase(int32_t count) {
        return count == 1 ? "1 escaneo" : concat(count, " escaneos");
    }

    // Follows the same rule as scanPhrase(). The number and noun stay in one phrase so that
    // callers never have to make them agree.
    static std::string ownedPhrase(int32_t count) {
        return count == 1 ? "1 juego en la colección" : concat(count, " juegos en la colección");
    }
};

// The only way to reach the class from outside, since it is defined in this source file. Callers
// get a const reference to the shared object and must not delete it.
const ScreenStrings& spanishScreenStrings() {
    return processWide<SpanishScreenStrings>();
}

}  // namespace cartavo::i18n
