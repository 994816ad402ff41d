#include "data/backup/BackupRepositoryImpl.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <stop_token>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "data/backup/BackupJson.h"
#include "data/backup/BackupJsonCodec.h"
#include "data/backup/BackupRowsJson.h"
#include "data/backup/RestoredPhotos.h"
#include "domain/repository/InvalidBackupException.h"
#include "util/concurrent/CurrentTask.h"
#include "util/zip/StoredZipWriter.h"

namespace cartavo::data {
namespace {

using domain::BackupSummary;
using domain::InvalidBackupException;
using util::StoredZip;
using Reason = InvalidBackupException::Reason;

std::span<const uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

[[noreturn]] void notABackup(const std::string& message) {
    throw InvalidBackupException(Reason::NOT_A_BACKUP, message);
}

// The archive's entries by name, in the order names first appear; a later entry of a name
// takes the place of an earlier one.
class EntriesByName {
public:
    explicit EntriesByName(const std::vector<StoredZip::Entry>& entries) {
        for (const StoredZip::Entry& entry : entries) {
            const auto [at, added] = index_.try_emplace(entry.name, entries_.size());
            if (added) {
                entries_.push_back(entry);
            } else {
                entries_[at->second] = entry;
            }
        }
    }

    [[nodiscard]] const StoredZip::Entry* find(const std::string& name) const {
        const auto at = index_.find(name);
        return at == index_.end() ? nullptr : &entries_[at->second];
    }
    [[nodiscard]] const std::vector<StoredZip::Entry>& inOrder() const { return entries_; }

private:
    std::vector<StoredZip::Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

// Step 1 of the checks: the container, every entry's CRC, and the document's text, or none when
// the archive has no document.
std::pair<EntriesByName, std::optional<std::string>> readContainer(util::RandomAccessBytes& zip) {
    try {
        const std::vector<StoredZip::Entry> entries = StoredZip::readEntries(zip);
        for (const StoredZip::Entry& entry : entries) StoredZip::verifyEntry(zip, entry);
        EntriesByName byName(entries);
        std::optional<std::string> text;
        if (const StoredZip::Entry* document = byName.find(std::string(BackupJson::ENTRY_NAME))) {
            text = StoredZip::readEntryText(zip, *document);
        }
        return {std::move(byName), std::move(text)};
    } catch (const std::invalid_argument& e) {  // the codec's, never the file's
        notABackup("not a backup ZIP: " + std::string(e.what()));
    }
}

template <class Decode>
auto decodeDocument(Decode decode) {
    try {
        return decode();
    } catch (const std::invalid_argument& e) {
        notABackup("unreadable backup.json: " + std::string(e.what()));
    }
}

template <class Row, class Key>
bool repeats(const std::vector<Row>& rows, Key key) {
    std::set<decltype(key(rows.front()))> seen;
    return std::any_of(rows.begin(), rows.end(),
                       [&](const Row& row) { return !seen.insert(key(row)).second; });
}

bool hasDuplicateRows(const BackupJson& document) {
    return repeats(document.scans, [](const ScanJson& s) { return s.id; })
           || repeats(document.owned, [](const OwnedJson& o) { return o.id; })
           || repeats(document.valueHistory,
                      [](const ValueJson& v) { return std::pair(v.ownedId, v.day); });
}

// One file name: no folder, nothing that leads out of one. A backup holds every plain file the
// rows name, so a photo's name may be one the photo folder cannot hold; RestoredPhotos places
// such a photo under one it can.
bool isOneFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
           && name.find('\0') == std::string_view::npos;
}

// The photo entries: "photos/" + one file name, nothing nested.
BackupRepositoryImpl::PhotoEntries photoEntries(const EntriesByName& entries) {
    BackupRepositoryImpl::PhotoEntries photos;
    for (const StoredZip::Entry& entry : entries.inOrder()) {
        const std::string_view name = entry.name;
        if (!name.starts_with(BackupJson::PHOTO_PREFIX)) continue;
        const std::string_view photo = name.substr(BackupJson::PHOTO_PREFIX.size());
        if (isOneFileName(photo)) photos.emplace_back(std::string(photo), entry);
    }
    return photos;
}

}  // namespace

BackupSummary BackupRepositoryImpl::ParsedBackup::summary() const {
    return {.scans = static_cast<int32_t>(rows.scans.size()),
            .ownedGames = static_cast<int32_t>(rows.owned.size()),
            .photos = static_cast<int32_t>(photos.size()),
            .createdAt = createdAt};
}

BackupRepositoryImpl::ParsedBackup BackupRepositoryImpl::parse(util::RandomAccessBytes& zip) {
    auto [entries, text] = readContainer(zip);
    if (!text) notABackup("no backup.json");
    // Read once; the text goes as soon as its value is there, and the value as it is decoded.
    util::JsonValue value = decodeDocument([&] { return BackupJsonCodec::parse(*text); });
    text.reset();
    const auto header =
        decodeDocument([&] { return BackupJsonCodec::decodeAs<BackupHeader>(value); });
    if (header.app != BackupJson::APP) notABackup("made by " + header.app);
    if (header.format > BackupJson::FORMAT) {
        throw InvalidBackupException(Reason::TOO_NEW, "format " + std::to_string(header.format)
                                                          + ", this app reads "
                                                          + std::to_string(BackupJson::FORMAT));
    }
    const BackupJson document =
        decodeDocument([&] { return BackupJsonCodec::decode(std::move(value)); });
    if (hasDuplicateRows(document)) notABackup("duplicate rows");

    const PhotoEntries archived = photoEntries(entries);
    std::unordered_set<std::string> present;
    for (const auto& [name, entry] : archived) present.insert(name);
    ParsedBackup parsed{.createdAt = util::Instant::fromEpochMilliseconds(document.createdAt),
                        .rows = BackupRowsJson::toRows(
                            document, [&](const std::string& name) -> std::optional<std::string> {
                                if (present.contains(name)) return name;
                                return std::nullopt;
                            })};
    const std::vector<std::string> named = parsed.rows.photoFileNames();
    const std::unordered_set<std::string> used(named.begin(), named.end());
    for (const auto& photo : archived) {
        if (used.contains(photo.first)) parsed.photos.push_back(photo);
    }
    return parsed;
}

void BackupRepositoryImpl::create(domain::ByteSink& out) {
    std::vector<std::string> photos;
    std::string document;
    {
        const BackupRows rows = tables_.read();
        photos = rows.photoFileNames();
        document = BackupJsonCodec::encode(
            BackupRowsJson::toDocument(rows, clock_.now().toEpochMilliseconds()));
    }
    StoredZip::Writer writer(out);
    writer.add(BackupJson::ENTRY_NAME, bytesOf(document));
    document.clear();
    std::sort(photos.begin(), photos.end());
    for (const std::string& name : photos) {
        util::checkCancelled();
        // Every plain file the rows name, whatever its name; a file that is gone leaves the row
        // without a photo.
        const std::optional<std::vector<uint8_t>> bytes = images_.readAnyName(name);
        if (bytes) writer.add(std::string(BackupJson::PHOTO_PREFIX) + name, *bytes);
    }
    writer.finish();
}

BackupSummary BackupRepositoryImpl::current() {
    const BackupRows rows = tables_.read();
    return {.scans = static_cast<int32_t>(rows.scans.size()),
            .ownedGames = static_cast<int32_t>(rows.owned.size()),
            .photos = static_cast<int32_t>(rows.photoFileNames().size())};
}

BackupSummary BackupRepositoryImpl::inspect(domain::RandomAccessBytes& zip) {
    return parse(zip).summary();
}

BackupSummary BackupRepositoryImpl::restore(domain::RandomAccessBytes& zip) {
    const ParsedBackup parsed = parse(zip);
    const std::vector<std::string> oldPhotos = tables_.read().photoFileNames();
    std::vector<std::string> incoming;
    incoming.reserve(parsed.photos.size());
    for (const auto& photo : parsed.photos) incoming.push_back(photo.first);

    RestoredPhotos photos(images_, oldPhotos, incoming);
    std::unordered_set<std::string> kept;
    try {
        for (const auto& [name, entry] : parsed.photos) {
            util::checkCancelled();
            photos.place(name, StoredZip::readEntryData(zip, entry));
        }
        photos.flush();
        const BackupRows rows = photos.renamed(parsed.rows);
        for (std::string& name : rows.photoFileNames()) kept.insert(std::move(name));
        tables_.replace(rows);  // the commit point
    } catch (...) {
        const util::StopTokenScope cleanUp{std::stop_token()};
        photos.discard();
        throw;
    }

    // Restored: from here on nothing fails and the caller's cancellation is not heard.
    const util::StopTokenScope committed{std::stop_token()};
    for (const std::string& name : oldPhotos) {
        if (kept.contains(name)) continue;
        try {
            images_.remove(name);
        } catch (const std::exception&) {  // a file that cannot go stays in the folder
        }
    }
    return parsed.summary();
}

}  // namespace cartavo::data
