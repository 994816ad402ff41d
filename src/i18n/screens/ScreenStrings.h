#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "i18n/TextMember.h"

namespace cartavo::i18n {

/// The texts of the screens around the collection: settings (region, appearance, recognition,
/// privacy, backup and restore), onboarding and the pricing-region question, the about screen and
/// the maker's apps, the update prompts and the notice while the service keys are missing. One
/// process-wide object per language; safe to read from any thread.
class ScreenStrings {
public:
    virtual ~ScreenStrings() = default;
    ScreenStrings(const ScreenStrings&) = delete;
    ScreenStrings& operator=(const ScreenStrings&) = delete;

    [[nodiscard]] virtual std::string_view pricingRegion() const noexcept = 0;
    [[nodiscard]] virtual std::string_view pricingRegionExplanation() const noexcept = 0;
    [[nodiscard]] virtual std::string_view appearance() const noexcept = 0;
    [[nodiscard]] virtual std::string_view light() const noexcept = 0;
    [[nodiscard]] virtual std::string_view dark() const noexcept = 0;
    [[nodiscard]] virtual std::string_view recognitionProvider() const noexcept = 0;
    /// The four provider labels, read by the recognition provider's display name.
    [[nodiscard]] virtual std::string_view providerOnDevice() const noexcept = 0;
    [[nodiscard]] virtual std::string_view providerGemini() const noexcept = 0;
    [[nodiscard]] virtual std::string_view providerOpenSource() const noexcept = 0;
    [[nodiscard]] virtual std::string_view providerFree() const noexcept = 0;
    [[nodiscard]] virtual std::string_view openSourceModel() const noexcept = 0;
    [[nodiscard]] virtual std::string_view freeModels() const noexcept = 0;
    [[nodiscard]] virtual std::string_view freeModelsNote() const noexcept = 0;
    [[nodiscard]] virtual std::string_view onDeviceModel() const noexcept = 0;
    [[nodiscard]] virtual std::string_view onDeviceModelInUse() const noexcept = 0;
    [[nodiscard]] virtual std::string_view onDeviceModelDownloading() const noexcept = 0;
    [[nodiscard]] virtual std::string_view geminiModel() const noexcept = 0;
    [[nodiscard]] virtual std::string_view privacy() const noexcept = 0;
    [[nodiscard]] virtual std::string_view crashReporting() const noexcept = 0;
    [[nodiscard]] virtual std::string_view crashReportingExplanation() const noexcept = 0;
    [[nodiscard]] virtual std::string_view yourData() const noexcept = 0;
    [[nodiscard]] virtual std::string_view backupExplanation() const noexcept = 0;
    [[nodiscard]] virtual std::string_view backUp() const noexcept = 0;
    [[nodiscard]] virtual std::string_view restore() const noexcept = 0;
    [[nodiscard]] virtual std::string_view holdToPickBackup() const noexcept = 0;
    [[nodiscard]] virtual std::string_view restoreTitle() const noexcept = 0;
    /// The restore confirmation: the backup's creation date (with the year; blank when the
    /// backup has none, which leaves the date out), its counts and the counts on the device now.
    [[nodiscard]] virtual std::string restoreMessage(std::string_view date, int32_t scans,
                                                     int32_t ownedGames, int32_t currentScans,
                                                     int32_t currentOwnedGames) const = 0;
    /// The counts a successful restore brought back.
    [[nodiscard]] virtual std::string restored(int32_t scans, int32_t ownedGames) const = 0;
    [[nodiscard]] virtual std::string_view backupFailed() const noexcept = 0;
    /// The backup failed for want of space where the archive is written.
    [[nodiscard]] virtual std::string_view backupNoSpace() const noexcept = 0;
    [[nodiscard]] virtual std::string_view notABackup() const noexcept = 0;
    [[nodiscard]] virtual std::string_view backupTooNew() const noexcept = 0;
    [[nodiscard]] virtual std::string_view restoreFailed() const noexcept = 0;
    [[nodiscard]] virtual std::string_view welcomeTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view welcomeBody() const noexcept = 0;
    [[nodiscard]] virtual std::string_view scanTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view scanBody() const noexcept = 0;
    [[nodiscard]] virtual std::string_view searchTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view searchBody() const noexcept = 0;
    [[nodiscard]] virtual std::string_view ownTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view ownBody() const noexcept = 0;
    [[nodiscard]] virtual std::string_view skip() const noexcept = 0;
    [[nodiscard]] virtual std::string_view next() const noexcept = 0;
    /// The onboarding page indicator, pages counted from 1.
    [[nodiscard]] virtual std::string pageOf(int32_t page, int32_t count) const = 0;
    [[nodiscard]] virtual std::string_view getStarted() const noexcept = 0;
    [[nodiscard]] virtual std::string_view pricingRegionQuestion() const noexcept = 0;
    [[nodiscard]] virtual std::string_view pricingRegionIntro() const noexcept = 0;
    [[nodiscard]] virtual std::string_view yourPhonesRegion() const noexcept = 0;
    [[nodiscard]] virtual std::string_view continueLabel() const noexcept = 0;
    [[nodiscard]] virtual std::string_view developer() const noexcept = 0;
    [[nodiscard]] virtual std::string_view version() const noexcept = 0;
    [[nodiscard]] virtual std::string_view unknownVersion() const noexcept = 0;
    /// The about page's credit of the release lists the game catalog is made from.
    [[nodiscard]] virtual std::string_view gameCatalog() const noexcept = 0;
    [[nodiscard]] virtual std::string_view catalogCredit() const noexcept = 0;
    [[nodiscard]] virtual std::string_view licence() const noexcept = 0;
    [[nodiscard]] virtual std::string_view catalogLicence() const noexcept = 0;
    /// The about screen's row that opens the maker's web site. Like the other texts around one
    /// name below, a blank name reads as a general word ("the app", "website").
    [[nodiscard]] virtual std::string openLink(std::string_view name) const = 0;
    [[nodiscard]] virtual std::string_view loadingApps() const noexcept = 0;
    [[nodiscard]] virtual std::string_view appsServerProblem() const noexcept = 0;
    [[nodiscard]] virtual std::string_view appsOffline() const noexcept = 0;
    [[nodiscard]] virtual std::string_view tryAgain() const noexcept = 0;
    [[nodiscard]] virtual std::string_view noApps() const noexcept = 0;
    /// An app's version in the list of the maker's apps; a blank version leaves just the word.
    [[nodiscard]] virtual std::string appVersion(std::string_view version) const = 0;
    [[nodiscard]] virtual std::string_view view() const noexcept = 0;
    [[nodiscard]] virtual std::string_view download() const noexcept = 0;
    [[nodiscard]] virtual std::string downloadQuestion(std::string_view name) const = 0;
    /// As `downloadQuestion`, when the download updates this app.
    [[nodiscard]] virtual std::string downloadUpdateQuestion(std::string_view name) const = 0;
    /// An installed app failed to open.
    [[nodiscard]] virtual std::string cannotOpen(std::string_view name) const = 0;
    /// The link to an app's web page; a blank name gives a generic wording, except in French,
    /// whose article stays ("Ouvrir la page de ").
    [[nodiscard]] virtual std::string openPageOf(std::string_view name) const = 0;
    [[nodiscard]] virtual std::string_view noBrowser() const noexcept = 0;
    /// The update banner, with the offered version in brackets; without a version (or with
    /// a blank one) the version-less text.
    /// The update banner: the version in square brackets when there is one, an empty one
    /// included ("[]"); the version-less wording for none.
    [[nodiscard]] virtual std::string updateAvailable(
        std::optional<std::string_view> version) const = 0;
    [[nodiscard]] virtual std::string_view notNow() const noexcept = 0;
    [[nodiscard]] virtual std::string_view updateRequired() const noexcept = 0;
    [[nodiscard]] virtual std::string_view updateRequiredText() const noexcept = 0;
    [[nodiscard]] virtual std::string_view keysNotSetUp() const noexcept = 0;
    /// The service-key notice around one of the four reason fragments below; a blank
    /// reason leaves the parentheses out.
    /// Ends by saying a retry runs only while `retrying`: the notice must not promise one that is
    /// not coming.
    [[nodiscard]] virtual std::string keysUnavailable(std::string_view why,
                                                      bool retrying = true) const = 0;
    /// Reason fragments for `keysUnavailable`: no final full stop, lower case unless they start
    /// with the product's name.
    [[nodiscard]] virtual std::string_view keysOffline() const noexcept = 0;
    [[nodiscard]] virtual std::string_view keysAccessDenied() const noexcept = 0;
    [[nodiscard]] virtual std::string_view keysMissing() const noexcept = 0;
    [[nodiscard]] virtual std::string_view keysServerError() const noexcept = 0;
    /// The heading of the page shown when the app could not start; the failure's own message
    /// follows it.
    [[nodiscard]] virtual std::string_view startFailed() const noexcept = 0;
    /// Said on that page in place of the failure's own message when the device had no room.
    [[nodiscard]] virtual std::string_view diskFull() const noexcept = 0;
    /// The notice while the data folder cannot be written and the collection opened read-only.
    [[nodiscard]] virtual std::string_view dataReadOnly() const noexcept = 0;

protected:
    ScreenStrings() = default;

    /// `before` + " (" + why + ")" + `after`, or `before` + `after` when there is no reason.
    [[nodiscard]] static std::string aroundReason(std::string_view before, std::string_view why,
                                                  std::string_view after);
};

[[nodiscard]] const ScreenStrings& englishScreenStrings();
[[nodiscard]] const ScreenStrings& germanScreenStrings();
[[nodiscard]] const ScreenStrings& frenchScreenStrings();
[[nodiscard]] const ScreenStrings& italianScreenStrings();
[[nodiscard]] const ScreenStrings& spanishScreenStrings();

inline constexpr std::array<TextMember<ScreenStrings>, 72> SCREEN_TEXTS{{
    {"pricingRegion", &ScreenStrings::pricingRegion},
    {"pricingRegionExplanation", &ScreenStrings::pricingRegionExplanation},
    {"appearance", &ScreenStrings::appearance},
    {"light", &ScreenStrings::light},
    {"dark", &ScreenStrings::dark},
    {"recognitionProvider", &ScreenStrings::recognitionProvider},
    {"providerOnDevice", &ScreenStrings::providerOnDevice},
    {"providerGemini", &ScreenStrings::providerGemini},
    {"providerOpenSource", &ScreenStrings::providerOpenSource},
    {"providerFree", &ScreenStrings::providerFree},
    {"openSourceModel", &ScreenStrings::openSourceModel},
    {"freeModels", &ScreenStrings::freeModels},
    {"freeModelsNote", &ScreenStrings::freeModelsNote},
    {"onDeviceModel", &ScreenStrings::onDeviceModel},
    {"onDeviceModelInUse", &ScreenStrings::onDeviceModelInUse},
    {"onDeviceModelDownloading", &ScreenStrings::onDeviceModelDownloading},
    {"geminiModel", &ScreenStrings::geminiModel},
    {"privacy", &ScreenStrings::privacy},
    {"crashReporting", &ScreenStrings::crashReporting},
    {"crashReportingExplanation", &ScreenStrings::crashReportingExplanation},
    {"yourData", &ScreenStrings::yourData},
    {"backupExplanation", &ScreenStrings::backupExplanation},
    {"backUp", &ScreenStrings::backUp},
    {"restore", &ScreenStrings::restore},
    {"holdToPickBackup", &ScreenStrings::holdToPickBackup},
    {"restoreTitle", &ScreenStrings::restoreTitle},
    {"backupFailed", &ScreenStrings::backupFailed},
    {"backupNoSpace", &ScreenStrings::backupNoSpace},
    {"notABackup", &ScreenStrings::notABackup},
    {"backupTooNew", &ScreenStrings::backupTooNew},
    {"restoreFailed", &ScreenStrings::restoreFailed},
    {"welcomeTitle", &ScreenStrings::welcomeTitle},
    {"welcomeBody", &ScreenStrings::welcomeBody},
    {"scanTitle", &ScreenStrings::scanTitle},
    {"scanBody", &ScreenStrings::scanBody},
    {"searchTitle", &ScreenStrings::searchTitle},
    {"searchBody", &ScreenStrings::searchBody},
    {"ownTitle", &ScreenStrings::ownTitle},
    {"ownBody", &ScreenStrings::ownBody},
    {"skip", &ScreenStrings::skip},
    {"next", &ScreenStrings::next},
    {"getStarted", &ScreenStrings::getStarted},
    {"pricingRegionQuestion", &ScreenStrings::pricingRegionQuestion},
    {"pricingRegionIntro", &ScreenStrings::pricingRegionIntro},
    {"yourPhonesRegion", &ScreenStrings::yourPhonesRegion},
    {"continueLabel", &ScreenStrings::continueLabel},
    {"developer", &ScreenStrings::developer},
    {"version", &ScreenStrings::version},
    {"unknownVersion", &ScreenStrings::unknownVersion},
    {"gameCatalog", &ScreenStrings::gameCatalog},
    {"catalogCredit", &ScreenStrings::catalogCredit},
    {"licence", &ScreenStrings::licence},
    {"catalogLicence", &ScreenStrings::catalogLicence},
    {"loadingApps", &ScreenStrings::loadingApps},
    {"appsServerProblem", &ScreenStrings::appsServerProblem},
    {"appsOffline", &ScreenStrings::appsOffline},
    {"tryAgain", &ScreenStrings::tryAgain},
    {"noApps", &ScreenStrings::noApps},
    {"view", &ScreenStrings::view},
    {"download", &ScreenStrings::download},
    {"noBrowser", &ScreenStrings::noBrowser},
    {"notNow", &ScreenStrings::notNow},
    {"updateRequired", &ScreenStrings::updateRequired},
    {"updateRequiredText", &ScreenStrings::updateRequiredText},
    {"keysNotSetUp", &ScreenStrings::keysNotSetUp},
    {"keysOffline", &ScreenStrings::keysOffline},
    {"keysAccessDenied", &ScreenStrings::keysAccessDenied},
    {"keysMissing", &ScreenStrings::keysMissing},
    {"keysServerError", &ScreenStrings::keysServerError},
    {"startFailed", &ScreenStrings::startFailed},
    {"diskFull", &ScreenStrings::diskFull},
    {"dataReadOnly", &ScreenStrings::dataReadOnly},
}};

}  // namespace cartavo::i18n
