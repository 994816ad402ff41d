#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/model/ItemCondition.h"
#include "i18n/TextMember.h"

namespace cartavo::i18n {

/// The texts of the scanner (camera access, capture, progress, lot bar), of the title search and
/// its way in without a camera, of the recent scans, and the condition names of price lines. One
/// process-wide object per language; safe to read from any thread.
class ScanStrings {
public:
    virtual ~ScanStrings() = default;
    ScanStrings(const ScanStrings&) = delete;
    ScanStrings& operator=(const ScanStrings&) = delete;

    [[nodiscard]] virtual std::string_view allowCamera() const noexcept = 0;
    [[nodiscard]] virtual std::string_view openSettings() const noexcept = 0;
    [[nodiscard]] virtual std::string_view choosePhoto() const noexcept = 0;
    [[nodiscard]] virtual std::string_view lookUpByName() const noexcept = 0;
    [[nodiscard]] virtual std::string_view orWithoutCamera() const noexcept = 0;
    [[nodiscard]] virtual std::string_view fromPhotos() const noexcept = 0;
    [[nodiscard]] virtual std::string_view lookItUp() const noexcept = 0;
    [[nodiscard]] virtual std::string_view cameraIntroTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view cameraIntroBody() const noexcept = 0;
    [[nodiscard]] virtual std::string_view cameraBlockedTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view cameraBlockedAsk() const noexcept = 0;
    [[nodiscard]] virtual std::string_view cameraBlockedThen() const noexcept = 0;
    [[nodiscard]] virtual std::string_view cameraRestrictedTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view cameraRestrictedBody() const noexcept = 0;
    [[nodiscard]] virtual std::string_view noCameraTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view noCameraBody() const noexcept = 0;
    [[nodiscard]] virtual std::string_view cameraSettingsHintIos() const noexcept = 0;
    [[nodiscard]] virtual std::string_view cameraSettingsHintAndroid() const noexcept = 0;
    [[nodiscard]] virtual std::string_view recent() const noexcept = 0;
    [[nodiscard]] virtual std::string_view recentScans() const noexcept = 0;
    [[nodiscard]] virtual std::string_view photos() const noexcept = 0;
    [[nodiscard]] virtual std::string_view capture() const noexcept = 0;
    [[nodiscard]] virtual std::string_view pointAtGame() const noexcept = 0;
    [[nodiscard]] virtual std::string_view lookUpInstead() const noexcept = 0;
    [[nodiscard]] virtual std::string_view light() const noexcept = 0;
    [[nodiscard]] virtual std::string_view startLot() const noexcept = 0;
    [[nodiscard]] virtual std::string_view noGameIdentified() const noexcept = 0;
    [[nodiscard]] virtual std::string_view noGameIdentifiedBody() const noexcept = 0;
    [[nodiscard]] virtual std::string_view tryAgain() const noexcept = 0;
    [[nodiscard]] virtual std::string_view typeItIn() const noexcept = 0;
    [[nodiscard]] virtual std::string_view whichGameIsIt() const noexcept = 0;
    [[nodiscard]] virtual std::string_view getPrice() const noexcept = 0;
    [[nodiscard]] virtual std::string_view capturing() const noexcept = 0;
    [[nodiscard]] virtual std::string_view identifying() const noexcept = 0;
    [[nodiscard]] virtual std::string_view openingDetails() const noexcept = 0;
    /// The scanner's lot bar: the number of games and their total as a money text.
    [[nodiscard]] virtual std::string lotBar(int32_t games, std::string_view total) const = 0;
    /// The asking line of the lot bar: the asking price and the signed margin, " after fees"
    /// when the market charges selling fees.
    [[nodiscard]] virtual std::string lotBarAsking(std::string_view asking, std::string_view margin,
                                                   bool afterFees) const = 0;
    /// In place of `lotBarAsking` while some games lack a price: `priced` of `count` have one.
    [[nodiscard]] virtual std::string lotBarAskingPartial(std::string_view asking, int32_t priced,
                                                          int32_t count) const = 0;
    [[nodiscard]] virtual std::string_view addedToLot() const noexcept = 0;
    [[nodiscard]] virtual std::string_view cameraReturnedNoImage() const noexcept = 0;
    [[nodiscard]] virtual std::string_view photoUnreadable() const noexcept = 0;
    /// A photo whose bytes are no JPEG or PNG image the app can decode (damaged, cut short, of
    /// another kind or of too many pixels).
    [[nodiscard]] virtual std::string_view photoNotDecodable() const noexcept = 0;
    /// A photo from the library larger than the app reads, in whole megabytes.
    [[nodiscard]] virtual std::string photoTooLarge(int32_t megabytes) const = 0;
    [[nodiscard]] virtual std::string_view scanFailed() const noexcept = 0;
    [[nodiscard]] virtual std::string_view couldNotSaveGame() const noexcept = 0;
    [[nodiscard]] virtual std::string_view searchPlaceholder() const noexcept = 0;
    [[nodiscard]] virtual std::string_view allConsoles() const noexcept = 0;
    [[nodiscard]] virtual std::string_view moreConsoles() const noexcept = 0;
    [[nodiscard]] virtual std::string_view chooseConsole() const noexcept = 0;
    /// The title search found nothing: price the typed text as it is. The query is quoted
    /// unchanged; a blank one leaves the quotation out.
    [[nodiscard]] virtual std::string noMatchPriceAsTyped(std::string_view query) const = 0;
    /// As `noMatchPriceAsTyped`, below a list of results.
    [[nodiscard]] virtual std::string notListedPriceAsTyped(std::string_view query) const = 0;
    [[nodiscard]] virtual std::string_view lookUpHintTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view lookUpHintBody() const noexcept = 0;
    [[nodiscard]] virtual std::string_view searchOrPhotoTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view searchOrPhotoBody() const noexcept = 0;
    [[nodiscard]] virtual std::string_view deleteScanTitle() const noexcept = 0;
    /// The delete confirmation of a scan linked to an owned item. A blank title reads as
    /// "this game"; so do the other two.
    [[nodiscard]] virtual std::string deleteScanOwned(std::string_view title) const = 0;
    /// The delete confirmation of a scan with a stored photo.
    [[nodiscard]] virtual std::string deleteScanWithPhoto(std::string_view title) const = 0;
    /// The delete confirmation of any other scan.
    [[nodiscard]] virtual std::string deleteScan(std::string_view title) const = 0;
    [[nodiscard]] virtual std::string_view owned() const noexcept = 0;
    [[nodiscard]] virtual std::string_view pricePending() const noexcept = 0;
    /// The name of a condition in price lines and the share text.
    [[nodiscard]] virtual std::string conditionName(domain::ItemCondition condition) const = 0;
    [[nodiscard]] virtual std::string_view noScansTitle() const noexcept = 0;
    /// Deleting a scan failed; the scan is still stored.
    [[nodiscard]] virtual std::string_view deleteScanFailed() const noexcept = 0;
    [[nodiscard]] virtual std::string_view noScansBody() const noexcept = 0;
    [[nodiscard]] virtual std::string_view scanAGame() const noexcept = 0;
    [[nodiscard]] virtual std::string_view allRecent() const noexcept = 0;

protected:
    ScanStrings() = default;
};

[[nodiscard]] const ScanStrings& englishScanStrings();
[[nodiscard]] const ScanStrings& germanScanStrings();
[[nodiscard]] const ScanStrings& frenchScanStrings();
[[nodiscard]] const ScanStrings& italianScanStrings();
[[nodiscard]] const ScanStrings& spanishScanStrings();

inline constexpr std::array<TextMember<ScanStrings>, 57> SCAN_TEXTS{{
    {"allowCamera", &ScanStrings::allowCamera},
    {"openSettings", &ScanStrings::openSettings},
    {"choosePhoto", &ScanStrings::choosePhoto},
    {"lookUpByName", &ScanStrings::lookUpByName},
    {"orWithoutCamera", &ScanStrings::orWithoutCamera},
    {"fromPhotos", &ScanStrings::fromPhotos},
    {"lookItUp", &ScanStrings::lookItUp},
    {"cameraIntroTitle", &ScanStrings::cameraIntroTitle},
    {"cameraIntroBody", &ScanStrings::cameraIntroBody},
    {"cameraBlockedTitle", &ScanStrings::cameraBlockedTitle},
    {"cameraBlockedAsk", &ScanStrings::cameraBlockedAsk},
    {"cameraBlockedThen", &ScanStrings::cameraBlockedThen},
    {"cameraRestrictedTitle", &ScanStrings::cameraRestrictedTitle},
    {"cameraRestrictedBody", &ScanStrings::cameraRestrictedBody},
    {"noCameraTitle", &ScanStrings::noCameraTitle},
    {"noCameraBody", &ScanStrings::noCameraBody},
    {"cameraSettingsHintIos", &ScanStrings::cameraSettingsHintIos},
    {"cameraSettingsHintAndroid", &ScanStrings::cameraSettingsHintAndroid},
    {"recent", &ScanStrings::recent},
    {"recentScans", &ScanStrings::recentScans},
    {"photos", &ScanStrings::photos},
    {"capture", &ScanStrings::capture},
    {"pointAtGame", &ScanStrings::pointAtGame},
    {"lookUpInstead", &ScanStrings::lookUpInstead},
    {"light", &ScanStrings::light},
    {"startLot", &ScanStrings::startLot},
    {"noGameIdentified", &ScanStrings::noGameIdentified},
    {"noGameIdentifiedBody", &ScanStrings::noGameIdentifiedBody},
    {"tryAgain", &ScanStrings::tryAgain},
    {"typeItIn", &ScanStrings::typeItIn},
    {"whichGameIsIt", &ScanStrings::whichGameIsIt},
    {"getPrice", &ScanStrings::getPrice},
    {"capturing", &ScanStrings::capturing},
    {"identifying", &ScanStrings::identifying},
    {"openingDetails", &ScanStrings::openingDetails},
    {"addedToLot", &ScanStrings::addedToLot},
    {"cameraReturnedNoImage", &ScanStrings::cameraReturnedNoImage},
    {"photoUnreadable", &ScanStrings::photoUnreadable},
    {"photoNotDecodable", &ScanStrings::photoNotDecodable},
    {"scanFailed", &ScanStrings::scanFailed},
    {"couldNotSaveGame", &ScanStrings::couldNotSaveGame},
    {"searchPlaceholder", &ScanStrings::searchPlaceholder},
    {"allConsoles", &ScanStrings::allConsoles},
    {"moreConsoles", &ScanStrings::moreConsoles},
    {"chooseConsole", &ScanStrings::chooseConsole},
    {"lookUpHintTitle", &ScanStrings::lookUpHintTitle},
    {"lookUpHintBody", &ScanStrings::lookUpHintBody},
    {"searchOrPhotoTitle", &ScanStrings::searchOrPhotoTitle},
    {"searchOrPhotoBody", &ScanStrings::searchOrPhotoBody},
    {"deleteScanTitle", &ScanStrings::deleteScanTitle},
    {"owned", &ScanStrings::owned},
    {"pricePending", &ScanStrings::pricePending},
    {"noScansTitle", &ScanStrings::noScansTitle},
    {"deleteScanFailed", &ScanStrings::deleteScanFailed},
    {"noScansBody", &ScanStrings::noScansBody},
    {"scanAGame", &ScanStrings::scanAGame},
    {"allRecent", &ScanStrings::allRecent},
}};

}  // namespace cartavo::i18n
