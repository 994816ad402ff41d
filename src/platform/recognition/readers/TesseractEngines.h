#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tesseract {
class TessBaseAPI;
}

namespace cartavo::platform::readers {

/// Started Tesseract engines for English, kept for the next reading: starting one loads its
/// language data, which costs more than reading a photo. An engine serves one reading at a time;
/// a reading that finds none free starts one more, and at most `keepIdle` are kept afterwards.
///
/// Inside the readers' module only.
///
/// Thread contract: acquire may be called from any thread; a lease is used on one thread at a
/// time. Leases keep the pool alive, so readings still running after their callers gave up can
/// end safely.
class TesseractEngines : public std::enable_shared_from_this<TesseractEngines> {
public:
    /// An engine for one reading, handed back when the lease ends.
    class Lease {
    public:
        Lease(std::shared_ptr<TesseractEngines> pool, std::unique_ptr<tesseract::TessBaseAPI> api);
        ~Lease();
        Lease(Lease&&) noexcept;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        [[nodiscard]] tesseract::TessBaseAPI& api() const noexcept { return *api_; }

    private:
        std::shared_ptr<TesseractEngines> pool_;
        std::unique_ptr<tesseract::TessBaseAPI> api_;
    };

    [[nodiscard]] static std::shared_ptr<TesseractEngines> create(size_t keepIdle = 2);
    ~TesseractEngines();
    TesseractEngines(const TesseractEngines&) = delete;
    TesseractEngines& operator=(const TesseractEngines&) = delete;

    /// A free or newly started engine; none when no engine can start (the English data is
    /// missing). Blocks while an engine starts.
    [[nodiscard]] std::optional<Lease> acquire();

private:
    explicit TesseractEngines(size_t keepIdle);
    void giveBack(std::unique_ptr<tesseract::TessBaseAPI> api);

    const size_t keepIdle_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<tesseract::TessBaseAPI>> idle_;
};

}  // namespace cartavo::platform::readers
