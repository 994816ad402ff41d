#include "data/backup/RestoredPhotos.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "data/image/PhotoName.h"

namespace cartavo::data {
RestoredPhotos::RestoredPhotos(ImageFileStore& images, const std::vector<std::string>& inUse,
                               const std::vector<std::string>& incoming)
    : images_(images), taken_(inUse.begin(), inUse.end()) {
    taken_.insert(incoming.begin(), incoming.end());
}

void RestoredPhotos::place(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string target = name;
    if (!PhotoName::isValid(name)) {
        // Never joined to the folder as it is: the photo comes back under a name it can hold.
        target = PhotoName::heldForm(name);
        if (taken_.contains(target) || images_.read(target)) target = freeName(target);
        taken_.insert(target);
    } else if (const std::optional<std::vector<uint8_t>> existing = images_.read(name)) {
        // A file of that name may be one the stored rows need until the commit: the same bytes
        // need no write, other bytes go elsewhere, so that a restore that fails leaves the
        // folder as it was.
        if (*existing == bytes) {
            placedAs_[name] = name;
            return;
        }
        target = freeName(name);
    }
    if (!images_.writeDeferred(target, bytes)) {
        throw std::runtime_error("couldn't save photo " + name);
    }
    written_.push_back(target);
    placedAs_[name] = target;
}

void RestoredPhotos::flush() {
    // Also when every photo was there already: the wait covers the folder's names too.
    if (!placedAs_.empty() && !images_.flush()) {
        throw std::runtime_error("couldn't save the restored photos");
    }
}

BackupRows RestoredPhotos::renamed(BackupRows rows) const {
    const auto rename = [&](std::optional<std::string>& photo) {
        if (!photo) return;
        const auto placed = placedAs_.find(*photo);
        if (placed != placedAs_.end()) photo = placed->second;
    };
    for (ScannedGameEntity& scan : rows.scans) rename(scan.imageUri);
    for (OwnedItemEntity& item : rows.owned) rename(item.photoFileName);
    return rows;
}

void RestoredPhotos::discard() noexcept {
    for (const std::string& name : written_) {
        try {
            images_.remove(name);
        } catch (const std::exception&) {  // an unused file left behind harms nothing
        }
    }
    written_.clear();
}

std::string RestoredPhotos::freeName(const std::string& name) {
    for (int k = 1;; ++k) {
        const std::string prefix = "r" + std::to_string(k) + "-";
        const size_t room = PhotoName::MAX_LENGTH - prefix.size();
        std::string candidate =
            prefix + (name.size() > room ? name.substr(name.size() - room) : name);
        if (!taken_.contains(candidate) && !images_.read(candidate)) {
            taken_.insert(candidate);
            return candidate;
        }
    }
}

}  // namespace cartavo::data
