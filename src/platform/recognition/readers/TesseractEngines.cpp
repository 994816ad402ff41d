#include "platform/recognition/readers/TesseractEngines.h"

#include <dlfcn.h>
#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <utility>

namespace cartavo::platform::readers {
namespace {

// Tesseract's packaged build runs the network of each text line on OpenMP threads that spin
// while they wait. Readings run several at once on a pool that already fills the cores, where
// that costs several times what it gains, so the reading thread keeps its parallel regions to
// itself. Looked up at run time: a build of Tesseract without OpenMP simply has none.
using SetLevels = void (*)(int);

SetLevels findSetMaxActiveLevels() {
    constexpr const char* name = "omp_set_max_active_levels";
    // Loaded as a module, with local binding, the OpenMP runtime Tesseract brings is not in the
    // global scope: it is among what this module's own handle reaches.
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&findSetMaxActiveLevels), &self) != 0
        && self.dli_fname != nullptr) {
        if (void* module = dlopen(self.dli_fname, RTLD_LAZY | RTLD_NOLOAD)) {
            void* found = dlsym(module, name);
            dlclose(module);  // only the reference taken here; the module stays loaded
            if (found != nullptr) return reinterpret_cast<SetLevels>(found);
        }
    }
    return reinterpret_cast<SetLevels>(dlsym(RTLD_DEFAULT, name));  // linked into a program
}

// Set at each reading rather than once per thread: a thread_local here would be dynamic TLS of
// a loaded module, whose blocks LeakSanitizer's scan at exit cannot read on this glibc. Setting
// the level costs next to nothing.
void keepOpenMpOnThisThread() {
    static const SetLevels setMaxActiveLevels = findSetMaxActiveLevels();
    if (setMaxActiveLevels != nullptr) setMaxActiveLevels(0);
}

// Tesseract's diagnostics ("Estimating resolution as ...") and Leptonica's complaints about odd
// pictures go to standard error through process-wide settings; both are set once, before any
// engine starts, so that no reading races with the writes.
void silenceDiagnostics() {
    static std::once_flag once;
    std::call_once(once, [] {
        setMsgSeverity(L_SEVERITY_NONE);
        tesseract::TessBaseAPI api;
        api.SetVariable("debug_file", "/dev/null");
    });
}

std::unique_ptr<tesseract::TessBaseAPI> startEngine() {
    silenceDiagnostics();
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    // The LSTM recogniser is the engine's most accurate mode; the data path is the packaged one
    // (or TESSDATA_PREFIX).
    if (api->Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0) return nullptr;
    api->SetPageSegMode(tesseract::PSM_AUTO);
    return api;
}

}  // namespace

TesseractEngines::Lease::Lease(std::shared_ptr<TesseractEngines> pool,
                               std::unique_ptr<tesseract::TessBaseAPI> api)
    : pool_(std::move(pool)), api_(std::move(api)) {}

TesseractEngines::Lease::Lease(Lease&&) noexcept = default;

TesseractEngines::Lease::~Lease() {
    if (pool_ && api_) pool_->giveBack(std::move(api_));
}

std::shared_ptr<TesseractEngines> TesseractEngines::create(size_t keepIdle) {
    return std::shared_ptr<TesseractEngines>(new TesseractEngines(keepIdle));
}

TesseractEngines::TesseractEngines(size_t keepIdle) : keepIdle_(keepIdle) {}

TesseractEngines::~TesseractEngines() = default;

std::optional<TesseractEngines::Lease> TesseractEngines::acquire() {
    keepOpenMpOnThisThread();
    std::unique_ptr<tesseract::TessBaseAPI> api;
    {
        const std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            api = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    if (!api) api = startEngine();
    if (!api) return std::nullopt;
    return Lease(shared_from_this(), std::move(api));
}

void TesseractEngines::giveBack(std::unique_ptr<tesseract::TessBaseAPI> api) {
    api->Clear();  // the page and its results; the language data stays loaded
    const std::lock_guard lock(mutex_);
    if (idle_.size() < keepIdle_) idle_.push_back(std::move(api));
    // else the engine ends with `api`, once the lock is released
}

}  // namespace cartavo::platform::readers
