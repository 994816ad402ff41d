#include "support/FakeBackupRepository.h"

#include <exception>
#include <sstream>
#include <stop_token>
#include <string>
#include <vector>

#include "domain/repository/InvalidBackupException.h"
#include "util/concurrent/CurrentTask.h"

namespace cartavo::testing {
namespace {

using domain::BackupSummary;
using domain::InvalidBackupException;

constexpr std::string_view MAGIC = "CARTAVO-BACKUP ";

std::string header(int version) {
    return std::string(MAGIC) + std::to_string(version) + "\n";
}

std::string body(const BackupSummary& s) {
    return "scans=" + std::to_string(s.scans) + " owned=" + std::to_string(s.ownedGames)
           + " photos=" + std::to_string(s.photos) + " createdAt="
           + std::to_string(s.createdAt.value_or(util::Instant()).toEpochMilliseconds()) + "\n";
}

void put(domain::ByteSink& out, const std::string& text) {
    out.write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string readAll(domain::RandomAccessBytes& zip) {
    std::vector<uint8_t> bytes(zip.size());
    const size_t read = zip.read(0, bytes);
    return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(read));
}

BackupSummary parse(const std::string& text) {
    const auto notABackup = [] {
        return InvalidBackupException(InvalidBackupException::Reason::NOT_A_BACKUP,
                                      "not a Cartavo backup");
    };
    if (text.rfind(MAGIC, 0) != 0) throw notABackup();
    std::istringstream in(text.substr(MAGIC.size()));
    int version = 0;
    if (!(in >> version)) throw notABackup();
    if (version > 1) {
        throw InvalidBackupException(InvalidBackupException::Reason::TOO_NEW,
                                     "backup version " + std::to_string(version));
    }
    BackupSummary summary;
    int64_t createdAt = 0;
    std::string field;
    const auto number = [&](const char* name, auto& into) {
        if (!(in >> field) || field.rfind(name, 0) != 0) throw notABackup();
        std::istringstream value(field.substr(std::string_view(name).size()));
        if (!(value >> into)) throw notABackup();
    };
    number("scans=", summary.scans);
    number("owned=", summary.ownedGames);
    number("photos=", summary.photos);
    number("createdAt=", createdAt);
    summary.createdAt = util::Instant::fromEpochMilliseconds(createdAt);
    return summary;
}

}  // namespace

void FakeBackupRepository::create(domain::ByteSink& out) {
    BackupSummary archive;
    {
        std::lock_guard lock(mutex_);
        archive = stored_;
    }
    archive.createdAt = clock_.now();
    put(out, header(1));
    calls_.enter("create");
    put(out, body(archive));
}

BackupSummary FakeBackupRepository::current() {
    calls_.enter("current");
    std::lock_guard lock(mutex_);
    return stored_;
}

BackupSummary FakeBackupRepository::inspect(domain::RandomAccessBytes& zip) {
    calls_.enter("inspect");
    return parse(readAll(zip));
}

BackupSummary FakeBackupRepository::restore(domain::RandomAccessBytes& zip) {
    const BackupSummary archive = parse(readAll(zip));
    calls_.enter("restore");
    setStored(archive);
    // Committed: the clean-up of old photos neither fails nor ends for the caller's cancellation.
    const util::StopTokenScope committed{std::stop_token()};
    try {
        calls_.enter("restored");
    } catch (const std::exception&) {  // an old photo that cannot go stays, unreported
    }
    return archive;
}

void FakeBackupRepository::setStored(BackupSummary stored) {
    stored.createdAt.reset();
    std::lock_guard lock(mutex_);
    stored_ = stored;
}

std::string FakeBackupRepository::archiveOf(const BackupSummary& summary, int version) {
    return header(version) + body(summary);
}

}  // namespace cartavo::testing
