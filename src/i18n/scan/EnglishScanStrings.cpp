/*
 * Supplies the English wording of the scan screens: camera access, capturing and identifying, the
 * running lot, title search, and the list of recent scans with its delete confirmations. Callers
 * reach it as a ScanStrings reference through englishScanStrings. Fixed texts are views of
 * literals, and texts with inserted values are built anew on each call. Which message fits the
 * situation is the caller's decision; the methods here choose only between singular and plural,
 * between wordings for a given or blank title or query, and the row for a condition. The class
 * adds no data members, so no call depends on an earlier one.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/scan/ScanStrings.h"

namespace cartavo::i18n {

// An override returning std::string_view may only hand out a literal or other text that outlives
// the call. Anything put together from parts has to return std::string, as lotBar does.
class EnglishScanStrings final : public ScanStrings {
public:
    std::string_view allowCamera() const noexcept override { return "Allow camera"; }
    std::string_view openSettings() const noexcept override { return "Open Settings"; }
    std::string_view choosePhoto() const noexcept override { return "Choose a photo"; }
    std::string_view lookUpByName() const noexcept override { return "Search by name"; }
    std::string_view orWithoutCamera() const noexcept override { return "Or, without the camera:"; }
    std::string_view fromPhotos() const noexcept override { return "From photos"; }
    std::string_view lookItUp() const noexcept override { return "Search"; }
    std::string_view cameraIntroTitle() const noexcept override {
        return "Scan games with your camera";
    }
    std::string_view cameraIntroBody() const noexcept override {
        return "Point it at a cartridge, box or disc, and Cartavo tells you which game it is and "
               "what it's worth.";
    }
    std::string_view cameraBlockedTitle() const noexcept override { return "Camera access is off"; }
    // Worded so that a platform's settings hint can follow it and cameraBlockedThen can close the
    // passage: "allow it for Cartavo", "In Settings, turn on Camera", "Then come back here".
    std::string_view cameraBlockedAsk() const noexcept override {
        return "To scan games with the camera, allow it for Cartavo.";
    }
    std::string_view cameraBlockedThen() const noexcept override { return "Then come back here."; }
    std::string_view cameraRestrictedTitle() const noexcept override {
        return "The camera is restricted";
    }
    // Unlike the blocked-camera texts, this one sends nobody to Settings, because under a
    // restriction the app cannot ask for access. It offers the two ways that work without a camera
    // instead.
    std::string_view cameraRestrictedBody() const noexcept override {
        return "Screen Time or a device profile doesn't allow the camera on this device, so "
               "Cartavo can't ask for it. You can still price a game from a photo, or search for "
               "it by name.";
    }
    std::string_view noCameraTitle() const noexcept override { return "No camera on this device"; }
    std::string_view noCameraBody() const noexcept override {
        return "Price a game from a photo of it, or search for it by name.";
    }
    std::string_view cameraSettingsHintIos() const noexcept override {
        return "In Settings, turn on Camera.";
    }
    // Android keeps the switch one level deeper than the iOS hint describes, so this text spells
    // out the path, with U+203A as the arrow between the steps.
    std::string_view cameraSettingsHintAndroid() const noexcept override {
        return "In Settings, tap Permissions \u203A Camera and allow it.";
    }
    std::string_view recent() const noexcept override { return "Recent"; }
    std::string_view recentScans() const noexcept override { return "Recent scans"; }
    std::string_view photos() const noexcept override { return "Photos"; }
    std::string_view capture() const noexcept override { return "Capture"; }
    std::string_view pointAtGame() const noexcept override {
        return "Point at a retro game cartridge, box, or disc.";
    }
    std::string_view lookUpInstead() const noexcept override { return "Search instead"; }
    std::string_view light() const noexcept override { return "Light"; }
    std::string_view startLot() const noexcept override { return "Start lot"; }
    std::string_view noGameIdentified() const noexcept override { return "No game identified"; }
    std::string_view noGameIdentifiedBody() const noexcept override {
        return "Try a clearer, closer photo of the label \u2014 or type the title in.";
    }
    std::string_view tryAgain() const noexcept override { return "Try again"; }
    std::string_view typeItIn() const noexcept override { return "Type it in"; }
    std::string_view whichGameIsIt() const noexcept override { return "Which game is it?"; }
    std::string_view getPrice() const noexcept override { return "Get price"; }
    std::string_view capturing() const noexcept override { return "Capturing\u2026"; }
    std::string_view identifying() const noexcept override { return "Identifying game\u2026"; }
    std::string_view openingDetails() const noexcept override { return "Opening details\u2026"; }

    // Only exactly 1 takes the singular, so 0 reads "0 games". The no-break space U+00A0 keeps
    // "View" and its arrow on one line when the bar wraps. With 3 games and "$45" the bar reads
    // "Lot · 3 games · $45   View ›".
    std::string lotBar(int32_t games, std::string_view total) const override {
        return concat("Lot \u00B7 ", games, " ", games == 1 ? "game" : "games", " \u00B7 ", total,
                      "   View\u00A0\u203A");
    }

    // Both amounts are inserted unchanged, so `margin` must arrive with its sign and any wording
    // of its own. `afterFees` only adds the suffix and calculates nothing: "Asking $50 · $12 after
    // fees" against "Asking $50 · $12".
    std::string lotBarAsking(std::string_view asking, std::string_view margin,
                             bool afterFees) const override {
        return concat("Asking ", asking, " \u00B7 ", margin, afterFees ? " after fees" : "");
    }

    // Shows how much of the lot the asking total covers in the place where lotBarAsking has the
    // margin. With "$50", 2 and 3 it reads "Asking $50 · 2 of 3 priced"; the two counts are not
    // compared, so the caller has to pass them in the right order.
    std::string lotBarAskingPartial(std::string_view asking, int32_t priced,
                                    int32_t count) const override {
        return concat("Asking ", asking, " \u00B7 ", priced, " of ", count, " priced");
    }

    std::string_view addedToLot() const noexcept override { return "Added to the lot"; }
    std::string_view cameraReturnedNoImage() const noexcept override {
        return "Camera returned no image";
    }
    std::string_view photoUnreadable() const noexcept override {
        return "That photo couldn't be loaded. Check your connection, or choose another.";
    }
    std::string_view photoNotDecodable() const noexcept override {
        return "That photo can't be read. Choose a JPEG or PNG photo that isn't damaged.";
    }
    // The limit is inserted as a whole number of megabytes, so a caller holding bytes has to
    // convert first; 20 gives "larger than 20 MB".
    std::string photoTooLarge(int32_t megabytes) const override {
        return concat("That photo is larger than ", megabytes, " MB. Choose a smaller one.");
    }
    std::string_view scanFailed() const noexcept override { return "Scan failed"; }
    std::string_view couldNotSaveGame() const noexcept override { return "Couldn't save the game"; }
    std::string_view searchPlaceholder() const noexcept override { return "Game title"; }
    std::string_view allConsoles() const noexcept override { return "All"; }
    std::string_view moreConsoles() const noexcept override { return "More"; }
    std::string_view chooseConsole() const noexcept override { return "Choose a console"; }

    // A blank query returns early, as the longer text would otherwise show an empty pair of
    // quotation marks and offer to price nothing.
    std::string noMatchPriceAsTyped(std::string_view query) const override {
        if (!isGiven(query)) return "No match in the catalog";
        return concat("No match in the catalog \u2014 price \u201C", query, "\u201D as typed");
    }

    // The counterpart of noMatchPriceAsTyped, asking whether the game is missing from what is
    // listed instead of stating that nothing matched. It drops the offer in the same way when the
    // query is blank, leaving "Not listed?".
    std::string notListedPriceAsTyped(std::string_view query) const override {
        if (!isGiven(query)) return "Not listed?";
        return concat("Not listed? Price \u201C", query, "\u201D as typed");
    }

    std::string_view lookUpHintTitle() const noexcept override {
        return "No photo? Search instead.";
    }
    std::string_view lookUpHintBody() const noexcept override {
        return "Search retro games by title \u2014 it works offline \u2014 then tap one to see "
               "what it's worth.";
    }
    std::string_view searchOrPhotoTitle() const noexcept override {
        return "Search by title, or use a photo";
    }
    // "Above" ties the text to the layout: it has to stand below the search field.
    std::string_view searchOrPhotoBody() const noexcept override {
        return "Search retro games by title above (it works offline), or choose a photo of a "
               "cartridge, box or disc to have the game identified.";
    }
    std::string_view deleteScanTitle() const noexcept override { return "Delete this scan?"; }

    // Repeats the labels "Recent scans" and "Own" inside the sentence, so renaming either on
    // screen means changing it here too. Whether the game is owned is not checked; the caller
    // picks among the three delete texts.
    std::string deleteScanOwned(std::string_view title) const override {
        return concat(subject(title), " will be removed from Recent scans. It stays in Own.");
    }

    // Names the photo because it goes as well, so this wording suits only a scan whose photo is
    // deleted with it.
    std::string deleteScanWithPhoto(std::string_view title) const override {
        return concat(subject(title), " and its photo will be removed.");
    }

    std::string deleteScan(std::string_view title) const override {
        return concat(subject(title), " will be removed from Recent scans.");
    }

    std::string_view owned() const noexcept override { return "Owned \u2713"; }
    std::string_view pricePending() const noexcept override { return "Price pending"; }

    std::string conditionName(domain::ItemCondition condition) const override {
        // The row order loose, complete, new is what links a name to its condition through rowOf.
        // A row left out would compile and show as an empty name.
        static constexpr std::array<std::string_view, 3> NAMES{"Loose", "Complete in box",
                                                               "New / sealed"};
        return std::string(domain::rowOf(NAMES, condition));
    }

    std::string_view noScansTitle() const noexcept override { return "No scans yet"; }
    std::string_view deleteScanFailed() const noexcept override {
        return "Couldn't delete the scan.";
    }
    std::string_view noScansBody() const noexcept override {
        return "Scan a cartridge, disc, or box to see what it's worth.";
    }
    std::string_view scanAGame() const noexcept override { return "Scan a game"; }
    std::string_view allRecent() const noexcept override { return "All \u203A"; }

private:
    // What a delete confirmation names when the scan's game has no title.
    static std::string_view subject(std::string_view title) {
        // Returns either the caller's own view or a literal, without copying. The result is
        // therefore valid only as long as the title passed in, which is enough here because the
        // delete texts build their string from it at once.
        return isGiven(title) ? title : "This game";
    }
};

// The class exists only in this source file, so this function is the way for other code to reach
// the English texts. It returns a reference, and callers depend on ScanStrings alone.
const ScanStrings& englishScanStrings() {
    return processWide<EnglishScanStrings>();
}

}  // namespace cartavo::i18n
