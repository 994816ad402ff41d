#include "data/crash/FatalErrorHook.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <typeinfo>

#include "util/concurrent/Cancelled.h"
#include "util/text/SecretRedaction.h"

namespace cartavo::data {
namespace {

// The hook is a plain function pointer, so what it holds lives here. Bridges are kept for the
// life of the process (never destroyed: the hook may run while statics are being torn down).
std::atomic<FirebaseBridge*> installedBridge{nullptr};
std::atomic<FirebaseBridge*> hookBridge{nullptr};
std::atomic<std::terminate_handler> previousHook{nullptr};
// Set while the hook runs on some thread: an error raised inside the hook ends in terminate
// again, and that second entry goes straight on to the previous handler.
std::atomic<bool> hookRunning{false};

std::shared_ptr<FirebaseBridge>& keep(std::shared_ptr<FirebaseBridge> bridge) {
    static std::mutex mutex;
    static auto* kept = new std::vector<std::shared_ptr<FirebaseBridge>>();
    const std::lock_guard lock(mutex);
    kept->push_back(std::move(bridge));
    return kept->back();
}

constexpr int MAX_FRAMES = 128;

std::vector<int64_t> captureStack() {
    std::array<void*, MAX_FRAMES> frames{};
    const int count = ::backtrace(frames.data(), MAX_FRAMES);
    std::vector<int64_t> addresses;
    addresses.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        addresses.push_back(static_cast<int64_t>(reinterpret_cast<intptr_t>(frames[i])));
    }
    return addresses;
}

// Whether a handler for `const Base&` catches a thrown `type`: Base is the type itself or one of
// its public bases (the Itanium ABI's class type descriptions tell the bases).
bool publiclyDerives(const std::type_info* type, const std::type_info& base) {
    if (type == nullptr) return false;
    if (*type == base) return true;
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(type)) {
        return publiclyDerives(single->__base_type, base);
    }
    if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(type)) {
        for (unsigned i = 0; i < multiple->__base_count; ++i) {
            const auto& info = multiple->__base_info[i];
            if (info.__is_public_p() && publiclyDerives(info.__base_type, base)) return true;
        }
    }
    return false;
}

std::string qualifiedName(const std::type_info* type) {
    static constexpr std::string_view THROWABLE = "Throwable";
    if (type == nullptr) return std::string(THROWABLE);
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    if (status != 0 || demangled == nullptr) {
        std::free(demangled);
        return std::string(THROWABLE);
    }
    std::string name(demangled);
    std::free(demangled);
    // Types without a name of their own outside their function or file.
    for (const std::string_view unnamed : {"(anonymous namespace)", "{lambda", "{unnamed", ")::"}) {
        if (name.find(unnamed) != std::string::npos) return std::string(THROWABLE);
    }
    return name;
}

[[noreturn]] void runPrevious() {
    if (const std::terminate_handler previous = previousHook.load(std::memory_order_acquire)) {
        previous();
    }
    std::abort();
}

[[noreturn]] void fatalErrorHook() {
    if (hookRunning.exchange(true)) runPrevious();
    if (FirebaseBridge* bridge = hookBridge.load(std::memory_order_acquire)) {
        const FatalError error = describeFatalError(std::current_exception(), captureStack());
        try {
            bridge->recordFatalException(error.name, error.reason, error.stackAddresses);
        } catch (const std::exception&) {
            // A failing record must not keep the previous handler from running.
        } catch (const util::Cancelled&) {
        }
    }
    runPrevious();
}

}  // namespace

FatalError describeFatalError(const std::exception_ptr& error,
                              std::vector<int64_t> stackAddresses) noexcept {
    FatalError fatal{.name = "Throwable", .reason = "", .stackAddresses = {}};
    try {
        fatal.stackAddresses = std::move(stackAddresses);
        if (!error) return fatal;
        const std::type_info* type = error.__cxa_exception_type();
        fatal.name = qualifiedName(type);
        // Rethrown only when one of these handlers is sure to catch it.
        if (publiclyDerives(type, typeid(std::exception))) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& exception) {
                // A failure text may quote an answer, and an answer an address with its key.
                fatal.reason = util::redactSecrets(exception.what());
            }
        } else if (publiclyDerives(type, typeid(util::Cancelled))) {
            fatal.reason = util::Cancelled().what();
        }
    } catch (const std::exception&) {
        // Out of memory while describing: keep what there is.
    }
    return fatal;
}

void installFirebase(std::shared_ptr<FirebaseBridge> bridge) {
    FirebaseBridge* raw = keep(std::move(bridge)).get();
    // The first backtrace loads the unwinder; do it now, not while the process is failing.
    (void)captureStack();
    installedBridge.store(raw, std::memory_order_release);
    hookBridge.store(raw, std::memory_order_release);
    const std::terminate_handler previous = std::set_terminate(&fatalErrorHook);
    if (previous != &fatalErrorHook) previousHook.store(previous, std::memory_order_release);
}

FirebaseBridge* firebaseBridge() noexcept {
    return installedBridge.load(std::memory_order_acquire);
}

}  // namespace cartavo::data
