#include "BackupProbe.h"

#include <unistd.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "di/DataModule.h"
#include "di/DomainModule.h"
#include "support/db/FakeLegacyPlatforms.h"
#include "util/files/AppFolders.h"
#include "util/files/TemporaryFolderClaim.h"

namespace cartavo::di {

int runBackupProbe() {
    const util::TemporaryFolderClaim claim =
        util::TemporaryFolderClaim::claim(util::AppFolders::temporary());
    DataModule module;
    bindDataModule(module, DataSettings{});
    module.platforms.bind([] { return std::make_shared<testing::FakeLegacyPlatforms>(); });
    DomainModule domain(module, [] { return std::optional<std::string>(); });
    (void)module.backups.get().current();  // the database open before the signal
    if (::write(STDOUT_FILENO, "s", 1) != 1) return 2;
    try {
        (void)domain.createBackupUseCase().invoke();
    } catch (const std::exception&) {
        return 1;
    }
    if (::write(STDOUT_FILENO, "d", 1) != 1) return 2;
    for (;;) ::pause();
}

}  // namespace cartavo::di
