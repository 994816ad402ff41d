#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/concurrent/Flow.h"
#include "util/concurrent/StateValue.h"

namespace cartavo::data {

/// The key-value settings store: values under fixed text keys (SettingsKeys.h), kept across
/// restarts by the backend of a subclass (a settings file, or memory in tests). Three kinds of
/// value: text, 64-bit integer and Boolean. A key that was never written, or was removed, is
/// missing; each reader says what a missing key gives. A stored value of another kind than the
/// one read (a text that is no decimal number, read as an integer) reads as missing.
///
/// Every change is written through this object, so every open stream of a key sees it. Several
/// changes made in one `edit` or `update` are one change: readers and streams see all of them or
/// none, never a mixture.
///
/// Thread contract: every member may be called from any thread. Reads and writes are short plain
/// calls that block only on the store's lock and, for writes, on what the backend does to save
/// (the settings file's store only hands the write on to a worker). They throw
/// nothing on ordinary use; a backend that cannot save keeps the values for this process, logs
/// it, and saves again with the next change. The functions handed to `read`, `update` and
/// `observe` run with the store's lock held: keep them short and never call the store from them
/// (the lock is not reentrant). Streams read the store, so the store must outlive them.
class KeyValueStore {
public:
    /// Typed reads with the store's lock held, for one consistent look at several keys.
    class Reader {
    public:
        [[nodiscard]] std::optional<std::string> getString(std::string_view key) const;
        [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback) const;
        [[nodiscard]] std::optional<int64_t> getLong(std::string_view key) const;
        [[nodiscard]] bool getBool(std::string_view key, bool fallback) const;
        [[nodiscard]] bool has(std::string_view key) const;

    private:
        friend class KeyValueStore;
        explicit Reader(const KeyValueStore& store) : store_(store) {}
        const KeyValueStore& store_;
    };

    /// Changes collected by `edit` and `update`, applied together when the function returns (in
    /// the order made; a later change of a key replaces an earlier one).
    class Edit {
    public:
        void putString(std::string_view key, std::string_view value);
        void putLong(std::string_view key, int64_t value);
        void putBool(std::string_view key, bool value);
        void remove(std::string_view key);

    private:
        friend class KeyValueStore;
        Edit() = default;
        std::vector<std::pair<std::string, std::optional<std::string>>> changes_;
    };

    virtual ~KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The text, or none when missing.
    [[nodiscard]] std::optional<std::string> getString(std::string_view key) const;
    /// The text, or `fallback` when missing.
    [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback) const;
    /// The integer, or none when missing.
    [[nodiscard]] std::optional<int64_t> getLong(std::string_view key) const;
    /// The Boolean, or `fallback` when missing.
    [[nodiscard]] bool getBool(std::string_view key, bool fallback) const;
    /// Whether the key holds a value of any kind (an empty text included).
    [[nodiscard]] bool has(std::string_view key) const;

    void putString(std::string_view key, std::string_view value);
    void putLong(std::string_view key, int64_t value);
    void putBool(std::string_view key, bool value);
    /// Removes the key; a missing key is no error.
    void remove(std::string_view key);

    /// Applies every change `changes` makes as one change.
    void edit(const std::function<void(Edit&)>& changes);
    /// Read, modify, write as one step: no other change of the store comes between what
    /// `change` reads and what it writes. It reads the values from before its own changes.
    void update(const std::function<void(const Reader&, Edit&)>& change);

    /// `look` of one consistent state of the store.
    template <class Look>
    auto read(Look&& look) const {
        std::lock_guard lock(mutex_);
        return std::invoke(std::forward<Look>(look), Reader(*this));
    }

    /// A stream of `look` over the store: the current result when collected, then the result
    /// after each change of the store that alters it (equal results in a row are left out).
    /// Every stream of the store is this one: the change is noted before the store is read, so a
    /// change made between the two is read again rather than missed.
    template <class Look>
    [[nodiscard]] auto observe(Look look) const {
        using T = std::decay_t<std::invoke_result_t<const Look&, const Reader&>>;
        return changes_.flow()
            .map([this, look = std::move(look)](uint64_t /*change*/) -> T { return read(look); })
            .distinctUntilChanged();
    }

    [[nodiscard]] util::Flow<std::string> observeString(std::string key,
                                                        std::string fallback) const;
    [[nodiscard]] util::Flow<std::optional<std::string>> observeString(std::string key) const;
    [[nodiscard]] util::Flow<std::optional<int64_t>> observeLong(std::string key) const;
    [[nodiscard]] util::Flow<bool> observeBool(std::string key, bool fallback) const;

protected:
    KeyValueStore() = default;

    /// The backend, called with the store's lock held. Values travel as their stored text:
    /// integers in decimal, Booleans as "true" or "false".
    [[nodiscard]] virtual std::optional<std::string> load(std::string_view key) const = 0;
    /// Applies the changes (none removes the key) in their order and saves them. Must not throw
    /// on a failed save: the values stay for this process and the next save tries again.
    virtual void save(
        const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) = 0;

private:
    void apply(Edit& edit);

    mutable std::mutex mutex_;
    // Bumped after every applied change; the streams watch it.
    util::StateValue<uint64_t> changes_{0};
};

}  // namespace cartavo::data
