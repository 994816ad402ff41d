/*
 * Supplies the English wording for settings, backup and restore, the welcome pages, the list of
 * apps, updates and start-up problems, behind the ScreenStrings interface. Fixed texts are views
 * of literals, while texts with names, dates, versions or counts are assembled into a std::string
 * the caller owns. Where a name, date or app version may be missing, isGiven chooses between
 * wordings so that the sentence still reads whole. Counts of scans and owned games go through two
 * private helpers, so restoreMessage and restored form plurals alike. The class declares no data
 * members, and callers reach it through englishScreenStrings.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/screens/ScreenStrings.h"

namespace cartavo::i18n {

// Several texts describe how other parts of the app behave, such as pricing, model order or what a
// backup holds. They are plain literals that nothing ties to that behaviour, so a change there
// needs a change here as well.
class EnglishScreenStrings final : public ScreenStrings {
public:
    std::string_view pricingRegion() const noexcept override { return "Pricing Region"; }
    // States two rules that have to stay true: which regions are priced for PAL games, and that a
    // new region takes effect on owned games at the next visit to Own rather than at once.
    std::string_view pricingRegionExplanation() const noexcept override {
        return "Prices come from this country's eBay site, in its currency, for the games sold "
               "there (PAL everywhere but the US and Canada). Changing it re-prices what you own "
               "on your next visit to Own.";
    }
    std::string_view appearance() const noexcept override { return "Appearance"; }
    std::string_view light() const noexcept override { return "Light"; }
    std::string_view dark() const noexcept override { return "Dark"; }
    std::string_view recognitionProvider() const noexcept override {
        return "Recognition Provider";
    }
    std::string_view providerOnDevice() const noexcept override {
        return "Gemini Nano (on this phone)";
    }
    std::string_view providerGemini() const noexcept override { return "Gemini (Google)"; }
    std::string_view providerOpenSource() const noexcept override {
        return "Open source (Qwen3-VL via OpenRouter)";
    }
    std::string_view providerFree() const noexcept override { return "Free (Gemma 4, Nemotron)"; }
    std::string_view openSourceModel() const noexcept override { return "Open-Source Model"; }
    std::string_view freeModels() const noexcept override { return "Free Models"; }
    // Gives the order in which the free models are tried and says both have daily limits.
    // providerFree names the same two models in the same order, so the two texts need changing
    // together.
    std::string_view freeModelsNote() const noexcept override {
        return "Scans go to Google's Gemma 4 first, which is quick but often busy, then to "
               "NVIDIA's Nemotron (through OpenRouter). Neither charges for use. Both have daily "
               "limits, and free services may use the photos you send to improve their models.";
    }
    std::string_view onDeviceModel() const noexcept override { return "Gemini Nano"; }
    // Describes the model as already working on the phone, so it doesn't fit while the download is
    // still running; onDeviceModelDownloading covers that time. Both say that the photo isn't sent
    // for the on-device reading, and both name the online models as the fallback.
    std::string_view onDeviceModelInUse() const noexcept override {
        return "On this phone, Gemini Nano reads each scan, without sending the photo anywhere. "
               "When it isn't sure or can't read a photo, the scan goes on to the free models "
               "online.";
    }
    std::string_view onDeviceModelDownloading() const noexcept override {
        return "Gemini Nano is on its way to this phone. Android downloads it in the background, "
               "which can take a while. Then it will read each scan first, without sending the "
               "photo anywhere. Until then, the free models online answer.";
    }
    std::string_view geminiModel() const noexcept override { return "Gemini Model"; }
    std::string_view privacy() const noexcept override { return "Privacy"; }
    std::string_view crashReporting() const noexcept override { return "Crash Reporting"; }
    std::string_view crashReportingExplanation() const noexcept override {
        return "Keeps a record of each crash in a file on this computer, where this installation "
               "is "
               "set up for it. Nothing is sent anywhere.";
    }
    std::string_view yourData() const noexcept override { return "Your Data"; }
    // Lists what the backup file holds and what it leaves out. Saying that settings and API keys
    // aren't included tells the user to expect to set them again on another computer.
    std::string_view backupExplanation() const noexcept override {
        return "Back up your scans, the games you own, their value history and photos to one file "
               "(a folder, a USB stick, email\u2026), and restore it here or on another computer. "
               "Settings and API keys aren't included.";
    }
    std::string_view backUp() const noexcept override { return "Back up"; }
    std::string_view restore() const noexcept override { return "Restore"; }
    std::string_view holdToPickBackup() const noexcept override {
        return "Touch and hold the backup file to choose it, then tap Open.";
    }
    std::string_view restoreTitle() const noexcept override { return "Restore this backup?"; }

    // Builds two sentences: what the backup holds, then what restoring does to the present data.
    // With date "3 May", 12 scans, 1 owned game, and 0 scans and 4 owned games at present, it
    // gives "The backup from 3 May has 12 scans and 1 owned game. It replaces what's on this
    // computer now (0 scans, 4 owned games)."
    std::string restoreMessage(std::string_view date, int32_t scans, int32_t ownedGames,
                               int32_t currentScans, int32_t currentOwnedGames) const override {
        // A backup without a creation time still reads as a whole sentence.
        std::string text =
            isGiven(date) ? concat("The backup from ", date) : std::string("The backup");
        // Starts with a space because neither opening ends in one, and ends with a space so that
        // either closing sentence can follow directly.
        text += concat(" has ", scanPhrase(scans), " and ", ownedPhrase(ownedGames), ". ");
        // Both counts must be zero. If just one is, there is still something to lose, and the user
        // has to see the warning about replacing it.
        if (currentScans == 0 && currentOwnedGames == 0)
            return text + "This computer has none yet.";
        return text
               + concat("It replaces what's on this computer now (", scanPhrase(currentScans), ", ",
                        ownedPhrase(currentOwnedGames), ").");
    }

    // Takes the counts that were restored, in the same order as restoreMessage: scans first, then
    // owned games. Both are int32_t, so the compiler won't notice if they are swapped.
    std::string restored(int32_t scans, int32_t ownedGames) const override {
        return concat("Restored ", scanPhrase(scans), " and ", ownedPhrase(ownedGames), ".");
    }

    std::string_view backupFailed() const noexcept override { return "Couldn't make the backup."; }
    std::string_view backupNoSpace() const noexcept override {
        return "There isn't enough free space for the backup. Free up some space and try again.";
    }
    // Tells the user that nothing was changed, as restoreFailed does. Show either one only when
    // the stored data is still as it was before the restore began.
    std::string_view notABackup() const noexcept override {
        return "This file isn't a Cartavo backup, or it's damaged. Nothing was changed.";
    }
    // Kept apart from notABackup because the file may be perfectly good: the remedy is to update
    // the app, not to look for another file.
    std::string_view backupTooNew() const noexcept override {
        return "This backup is from a newer version of Cartavo. Update the app, then restore it.";
    }
    std::string_view restoreFailed() const noexcept override {
        return "Couldn't restore the backup. Nothing was changed.";
    }
    std::string_view welcomeTitle() const noexcept override { return "Welcome to Cartavo"; }
    std::string_view welcomeBody() const noexcept override {
        return "Find out what your retro games are worth, from current eBay listings.";
    }
    std::string_view scanTitle() const noexcept override { return "Scan or search"; }
    std::string_view scanBody() const noexcept override {
        return "Point the camera at a cartridge, box or disc. No game at hand? Search for it by "
               "title.";
    }
    std::string_view searchTitle() const noexcept override { return "Search or use a photo"; }
    std::string_view searchBody() const noexcept override {
        return "Search for a game by title, or choose a photo of it.";
    }
    std::string_view ownTitle() const noexcept override { return "Track what you own"; }
    std::string_view ownBody() const noexcept override {
        return "Add your games to Own and see their total value change over time.";
    }
    std::string_view skip() const noexcept override { return "Skip"; }
    std::string_view next() const noexcept override { return "Next"; }

    // Both numbers are printed as they come, so page has to count from 1: page 1 and count 4 give
    // "Page 1 of 4". A zero-based index would show "Page 0 of 4".
    std::string pageOf(int32_t page, int32_t count) const override {
        return concat("Page ", page, " of ", count);
    }

    std::string_view getStarted() const noexcept override { return "Get started"; }
    std::string_view pricingRegionQuestion() const noexcept override {
        return "Where do you buy and sell?";
    }
    std::string_view pricingRegionIntro() const noexcept override {
        return "Cartavo prices games from current eBay listings in this country, in its currency. "
               "You can change it any time in Settings.";
    }
    std::string_view yourPhonesRegion() const noexcept override { return "This computer's region"; }
    std::string_view continueLabel() const noexcept override { return "Continue"; }
    std::string_view developer() const noexcept override { return "Developer"; }
    std::string_view version() const noexcept override { return "Version"; }
    std::string_view unknownVersion() const noexcept override { return "Unknown"; }
    std::string_view gameCatalog() const noexcept override { return "Game catalog"; }
    // Credits the sources of the catalog, and catalogLicence names the licence it is shared under.
    // The licence asks for attribution, so these texts are more than decoration and should stay
    // accurate if the lists change.
    std::string_view catalogCredit() const noexcept override {
        return "Made from the release lists of the libretro-database project, which draws on "
               "No-Intro and Redump, shortened for this app.";
    }
    std::string_view licence() const noexcept override { return "Licence"; }
    std::string_view catalogLicence() const noexcept override {
        return "The game catalog is shared under Creative Commons BY-SA 4.0, as its lists are.";
    }

    // The fallback is a whole phrase of its own, since "Open " with nothing after it would leave
    // the label unfinished.
    std::string openLink(std::string_view name) const override {
        return isGiven(name) ? concat("Open ", name) : "Open website";
    }

    std::string_view loadingApps() const noexcept override { return "Loading apps\u2026"; }
    // For a server that was reached but gave no usable list, where waiting is the advice.
    // appsOffline is for a server that can't be reached, where the user can check the connection.
    std::string_view appsServerProblem() const noexcept override {
        return "Couldn't load the list of apps. Try again later.";
    }
    std::string_view appsOffline() const noexcept override {
        return "Can't reach the server. Check your connection and try again.";
    }
    std::string_view tryAgain() const noexcept override { return "Try again"; }
    std::string_view noApps() const noexcept override { return "No apps to show right now."; }

    std::string appVersion(std::string_view version) const override {
        return isGiven(version) ? concat("Version ", version) : "Version";
    }

    std::string_view view() const noexcept override { return "View"; }
    std::string_view download() const noexcept override { return "Download"; }

    std::string downloadQuestion(std::string_view name) const override {
        return concat("Download ", isGiven(name) ? name : "this app",
                      "? It downloads in your browser, and Android asks before installing it.");
    }

    std::string downloadUpdateQuestion(std::string_view name) const override {
        return concat("A newer version of ", isGiven(name) ? name : "this app",
                      " is available. Download it? It downloads in your browser, and Android asks "
                      "before installing it.");
    }

    std::string cannotOpen(std::string_view name) const override {
        return concat(isGiven(name) ? name : "This app", " couldn't be opened.");
    }

    // "Maps" gives "Open Maps's page": the ending is added whatever letter the name ends in.
    std::string openPageOf(std::string_view name) const override {
        return isGiven(name) ? concat("Open ", name, "'s page") : "Open the app's page";
    }

    std::string_view noBrowser() const noexcept override {
        return "Nothing on this device can open the link.";
    }

    // Absence is marked by an empty optional, not by isGiven as in appVersion, so a version that
    // is present is printed in the brackets without a check of its contents. "2.1" gives "A new
    // update [2.1] is available for download!".
    std::string updateAvailable(std::optional<std::string_view> version) const override {
        // This test has to come before *version, because dereferencing an empty optional is
        // undefined behaviour.
        if (!version) return "A new update is available for download!";
        return concat("A new update [", *version, "] is available for download!");
    }

    std::string_view notNow() const noexcept override { return "Not now"; }
    std::string_view updateRequired() const noexcept override { return "Update required"; }
    std::string_view updateRequiredText() const noexcept override {
        return "This version of Cartavo is no longer supported. Update to keep using it.";
    }
    // For a build without the keys set up, where trying again wouldn't help. keysUnavailable is
    // for keys that couldn't be had this time, and so takes a reason and can mention a retry.
    std::string_view keysNotSetUp() const noexcept override {
        return "AI recognition and prices aren't set up in this build. Scans read the label on the "
               "device.";
    }

    // Hands aroundReason a lead, the reason and a tail. Both tails begin with a full stop that
    // closes the sentence before them, so why should come without one. They differ in whether they
    // say the app is retrying.
    std::string keysUnavailable(std::string_view why, bool retrying) const override {
        return aroundReason("AI recognition and prices are unavailable", why,
                            retrying
                                ? ". Scans read the label on the device meanwhile; retrying\u2026"
                                : ". Scans read the label on the device meanwhile.");
    }

    // This and the next three texts are reasons fit for the why of keysUnavailable: fragments with
    // no full stop, and no capital unless they start with a name. Ending one with a full stop
    // would double it there.
    std::string_view keysOffline() const noexcept override { return "no connection"; }
    std::string_view keysAccessDenied() const noexcept override {
        return "Cartavo's server refused";
    }
    std::string_view keysMissing() const noexcept override {
        return "the keys aren't on Cartavo's server yet";
    }
    std::string_view keysServerError() const noexcept override {
        return "Cartavo's server didn't answer properly";
    }
    std::string_view startFailed() const noexcept override { return "Cartavo couldn't start"; }
    std::string_view diskFull() const noexcept override { return "The disk is full"; }
    // Says both what still works and what doesn't: the saved collection can be seen, but changes
    // made now won't be kept.
    std::string_view dataReadOnly() const noexcept override {
        return "The data folder is read-only: your collection is shown as it was saved, and "
               "changes can't be saved.";
    }

private:
    // Only exactly 1 takes the singular, so 0 gives "0 scans", as in the bracketed part of
    // restoreMessage when just owned games are present.
    static std::string scanPhrase(int32_t count) {
        return count == 1 ? "1 scan" : concat(count, " scans");
    }

    // Same rule as scanPhrase, with "owned" inside the phrase so that it makes sense beside the
    // scans without further words.
    static std::string ownedPhrase(int32_t count) {
        return count == 1 ? "1 owned game" : concat(count, " owned games");
    }
};

// The one way to the English texts from other source files, since the class is defined here and
// not in a header. It returns a const reference, which fits because the overrides are const.
const ScreenStrings& englishScreenStrings() {
    return processWide<EnglishScreenStrings>();
}

}  // namespace cartavo::i18n
