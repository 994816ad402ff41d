// Runs every photo of a folder through the recognition chain as a build without model keys has
// it: the normaliser, the evidence layer with the real text and barcode readers, and the full
// catalog, the model service failing so that the text-only path answers. Writes one JSON line a
// photo (id, title, platform, region, gtin, not_found), the form the photo set's scorer reads,
// and on standard error the time of each evidence phase and the process's resident memory.
//
//   cartavo-photo-score PHOTO_FOLDER CATALOG_FILE [--out FILE] [--log]
//                       [--save-readings FILE | --readings FILE]
//
// --log adds the recognition's own log lines of each photo (what was read, what matched) to
// standard error. --save-readings writes what the readers read of each photo (its text and
// barcode, one JSON line a photo); --readings takes them from such a file instead of reading
// the photos again, so that a change to the matching is scored in seconds.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/catalog/CatalogDataSource.h"
#include "data/catalog/GameCatalogRepositoryImpl.h"
#include "data/recognition/NormalizingGameRecognitionRepository.h"
#include "data/recognition/OcrAssistedGameRecognitionRepository.h"
#include "data/recognition/barcode/BarcodeTitleLookup.h"
#include "domain/model/Market.h"
#include "platform/image/DesktopImageNormalizer.h"
#include "platform/recognition/barcode/ZbarBarcodeReader.h"
#include "platform/recognition/ocr/TesseractTextRecognizer.h"
#include "util/AppLog.h"
#include "util/concurrent/Dispatchers.h"

namespace {

using namespace cartavo;
using Clock = std::chrono::steady_clock;

// The model service of a fresh clone: none, so every photo falls to the text-only path. Notes
// when it is asked, which is where the evidence phase ends.
class NoModelService final : public domain::GameRecognitionRepository {
public:
    domain::RecognitionResult recognize(const std::vector<uint8_t>&,
                                        const domain::RecognitionHints&) override {
        const std::lock_guard lock(mutex_);
        askedAt_ = Clock::now();
        return domain::Failed{"no model service"};
    }
    Clock::time_point askedAt() {
        const std::lock_guard lock(mutex_);
        return askedAt_;
    }

private:
    std::mutex mutex_;
    Clock::time_point askedAt_;
};

// What the readers read of one photo.
struct Readings {
    std::string text;
    std::optional<std::string> barcode;
};

// The readers of the chain, reading each photo once: through the real readers, keeping what
// they read, or from readings saved before. Photos go one at a time; `current` names the one
// being recognised.
class KeptReadings final : public data::TextRecognizer, public data::BarcodeReader {
public:
    KeptReadings(data::TextRecognizer& text, data::BarcodeReader& barcodes)
        : text_(text), barcodes_(barcodes) {}

    /// False when the file cannot be read.
    bool load(const std::filesystem::path& file) {
        std::ifstream in(file);
        if (!in) return false;
        std::string line;
        while (std::getline(in, line)) {
            const auto json = nlohmann::json::parse(line);
            Readings& kept = kept_[json.at("id").get<std::string>()];
            kept.text = json.at("text").get<std::string>();
            if (json.at("barcode").is_string()) kept.barcode = json.at("barcode");
        }
        replay_ = true;
        return true;
    }
    void setCurrent(const std::string& id) {
        const std::lock_guard lock(mutex_);
        current_ = id;
    }
    void save(std::ostream& out) {
        const std::lock_guard lock(mutex_);
        const Readings& kept = kept_[current_];
        out << nlohmann::json{{"id", current_},
                              {"text", kept.text},
                              {"barcode", kept.barcode ? nlohmann::json(*kept.barcode)
                                                       : nlohmann::json(nullptr)}}
                   .dump()
            << "\n";
    }
    std::string recognize(const std::vector<uint8_t>& image) override {
        if (replay_) return kept().text;
        std::string read = text_.recognize(image);
        const std::lock_guard lock(mutex_);
        kept_[current_].text = read;
        return read;
    }
    std::optional<std::string> read(const std::vector<uint8_t>& image) override {
        if (replay_) return kept().barcode;
        std::optional<std::string> read = barcodes_.read(image);
        const std::lock_guard lock(mutex_);
        kept_[current_].barcode = read;
        return read;
    }

private:
    Readings kept() {
        const std::lock_guard lock(mutex_);
        const auto at = kept_.find(current_);
        return at == kept_.end() ? Readings{} : at->second;
    }

    data::TextRecognizer& text_;
    data::BarcodeReader& barcodes_;
    bool replay_ = false;
    std::mutex mutex_;
    std::string current_;
    std::map<std::string, Readings> kept_;
};

std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

nlohmann::json answerOf(const std::string& id, const domain::RecognitionResult& result) {
    nlohmann::json line{{"id", id},          {"title", nullptr}, {"platform", nullptr},
                        {"region", nullptr}, {"gtin", nullptr},  {"not_found", true}};
    if (const auto* identified = std::get_if<domain::Identified>(&result)) {
        line["title"] = identified->game.title;
        line["platform"] = identified->game.platform;
        if (identified->game.region) line["region"] = *identified->game.region;
        if (identified->barcode) line["gtin"] = *identified->barcode;
        line["not_found"] = false;
    }
    return line;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: cartavo-photo-score PHOTO_FOLDER CATALOG_FILE [--out FILE] [--log]"
                     " [--save-readings FILE | --readings FILE]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path catalogFile = argv[2];
    std::optional<std::string> outFile;
    std::optional<std::string> saveFile;
    std::optional<std::string> readingsFile;
    bool withLog = false;
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--out" && i + 1 < argc) outFile = argv[++i];
        if (option == "--save-readings" && i + 1 < argc) saveFile = argv[++i];
        if (option == "--readings" && i + 1 < argc) readingsFile = argv[++i];
        if (option == "--log") withLog = true;
    }
    if (!std::filesystem::is_regular_file(catalogFile)) {
        std::cerr << "no catalog file at " << catalogFile << "\n";
        return 2;
    }
    std::vector<std::filesystem::path> photos;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".jpg" || ext == ".jpeg" || ext == ".png")) {
            photos.push_back(entry.path());
        }
    }
    std::sort(photos.begin(), photos.end());

    data::CatalogDataSource source([catalogFile] { return std::optional(catalogFile); });
    data::GameCatalogRepositoryImpl catalog(source, [] { return domain::Market{}; });
    platform::TesseractTextRecognizer text(util::Dispatchers::background());
    platform::ZbarBarcodeReader barcodes(util::Dispatchers::background());
    KeptReadings readings(text, barcodes);
    if (readingsFile && !readings.load(*readingsFile)) {
        std::cerr << "no readings at " << *readingsFile << "\n";
        return 2;
    }
    std::ofstream saveStream;
    if (saveFile) saveStream.open(*saveFile);
    const auto model = std::make_shared<NoModelService>();
    const auto evidence = std::make_shared<data::OcrAssistedGameRecognitionRepository>(
        model, readings, catalog, readings, data::BarcodeTitleLookup::none());
    const auto normalizer = platform::createImageNormalizer(1280, 85);
    data::NormalizingGameRecognitionRepository chain(evidence, *normalizer);

    std::ofstream outStream;
    if (outFile) outStream.open(*outFile);
    std::ostream& out = outFile ? static_cast<std::ostream&>(outStream) : std::cout;
    std::vector<double> evidenceMillis;
    std::vector<long> resident;
    for (const auto& path : photos) {
        const std::string id = path.stem().string();
        const auto bytes = readFile(path);
        if (!bytes) {
            std::cerr << id << ": cannot be read\n";
            continue;
        }
        readings.setCurrent(id);
        std::optional<util::AppLog::Capture> log;
        if (withLog) log.emplace();
        const auto start = Clock::now();
        const domain::RecognitionResult result = chain.recognize(*bytes, {});
        if (log) {
            for (const std::string& line : log->lines()) std::cerr << id << " " << line << "\n";
            log.reset();
        }
        const double millis =
            std::chrono::duration<double, std::milli>(model->askedAt() - start).count();
        evidenceMillis.push_back(millis);
        resident.push_back(residentKiB());
        out << answerOf(id, result).dump() << "\n" << std::flush;
        if (saveFile) readings.save(saveStream);
        std::cerr << id << " evidence " << static_cast<long>(millis) << " ms, resident "
                  << resident.back() / 1024 << " MiB\n";
    }
    if (!evidenceMillis.empty()) {
        std::cerr << "evidence phase with normalising: median " << percentile(evidenceMillis, 0.5)
                  << " ms, p95 " << percentile(evidenceMillis, 0.95) << " ms, max "
                  << percentile(evidenceMillis, 1.0) << " ms over " << evidenceMillis.size()
                  << " photos\n";
        const size_t n = resident.size();
        std::cerr << "resident memory MiB: after photo 1 " << resident.front() / 1024
                  << ", after photo " << n / 2 << " " << resident[n / 2 - (n > 1 ? 1 : 0)] / 1024
                  << ", after photo " << n << " " << resident.back() / 1024 << ", highest "
                  << *std::max_element(resident.begin(), resident.end()) / 1024 << "\n";
    }
    return 0;
}
