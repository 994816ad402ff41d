#include "data/db/Database.h"

#include <mutex>
#include <thread>

#include "data/db/TableChanges.h"
#include "util/concurrent/Condition.h"

namespace cartavo::data::db {

struct Database::Core {
    explicit Core(Options o) : options(std::move(o)) {}

    const Options options;
    TableChanges changes;

    // Who holds the connection: one thread, any number of times over.
    std::mutex mutex;
    util::Condition released;
    std::thread::id owner;
    int holds = 0;

    // Used only by the thread that holds it.
    std::unique_ptr<Connection> connection;
};

namespace {

class Hold {
public:
    Hold(std::mutex& mutex, util::Condition& released, std::thread::id& owner, int& holds)
        : mutex_(mutex), released_(released), owner_(owner), holds_(holds) {
        std::unique_lock lock(mutex_);
        const auto me = std::this_thread::get_id();
        if (holds_ > 0 && owner_ == me) {
            ++holds_;
            return;
        }
        released_.wait(lock, [&] { return holds_ == 0; });
        owner_ = me;
        holds_ = 1;
    }
    ~Hold() {
        std::lock_guard lock(mutex_);
        if (--holds_ == 0) {
            owner_ = {};
            released_.notifyAll();
        }
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    std::mutex& mutex_;
    util::Condition& released_;
    std::thread::id& owner_;
    int& holds_;
};

std::unique_ptr<Connection> openConnection(const Database::Options& options,
                                           TableChanges& changes) {
    auto connection = Connection::open(options.file, options.mode);
    connection->setCommitListener(
        [&changes](const std::set<std::string>& tables) { changes.committed(tables); });
    if (options.onOpen) options.onOpen(*connection);
    // Room for sorting a whole table in memory (the owned items' list sorts in SQLite): the
    // default of 2 MB spills such a sort into a temporary file.
    connection->execute("PRAGMA cache_size = -8192");
    if (options.mode == OpenMode::ReadWrite) {
        connection->execute("PRAGMA journal_mode = WAL");
        connection->execute("PRAGMA synchronous = NORMAL");
        // Closing happens as the app ends, where a checkpoint's sync would make it wait.
        connection->keepWriteAheadLogOnClose();
    }
    return connection;
}

}  // namespace

Database::Database(Options options) : core_(std::make_shared<Core>(std::move(options))) {}

Database::~Database() = default;

const std::filesystem::path& Database::file() const noexcept {
    return core_->options.file;
}

OpenMode Database::mode() const noexcept {
    return core_->options.mode;
}

void Database::run(Core& core, const std::function<void(Connection&)>& work) {
    Hold hold(core.mutex, core.released, core.owner, core.holds);
    if (!core.connection) core.connection = openConnection(core.options, core.changes);
    work(*core.connection);
}

uint64_t Database::changeCount(const Core& core, const std::vector<std::string>& tables) {
    return core.changes.count(tables);
}

uint64_t Database::awaitChange(const Core& core, const std::vector<std::string>& tables,
                               uint64_t seen) {
    return core.changes.awaitChange(tables, seen);
}

}  // namespace cartavo::data::db
