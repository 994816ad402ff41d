#include "presentation/scanner/TypedTitleSave.h"

#include <exception>
#include <utility>

#include "i18n/Strings.h"
#include "util/AppLog.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/RunOn.h"

namespace cartavo::presentation {

TypedTitleSave::TypedTitleSave(Save save, AfterSaving afterSaving, util::TaskScope& scope,
                               util::MainDispatcher& main)
    : save_(std::move(save)), afterSaving_(std::move(afterSaving)), scope_(scope), main_(main) {}

bool TypedTitleSave::start(std::string title, std::string platform, std::optional<PhotoBytes> photo,
                           std::function<void(Outcome)> onEnd) {
    if (busy_) return false;
    busy_ = true;
    saving_ = scope_.launch([this, title = std::move(title), platform = std::move(platform),
                             photo = std::move(photo), onEnd = std::move(onEnd)]() mutable {
        Outcome outcome = store(title, platform, std::move(photo));
        // Latest wins: forget() cancels this task, and with it the hand-off while it waits for
        // the GUI thread; once there it runs whole, before forget() can.
        util::runOn(main_, [&] {
            busy_ = false;
            onEnd(std::move(outcome));
        });
    });
    return true;
}

void TypedTitleSave::forget() {
    saving_.cancel();
    saving_ = {};
    busy_ = false;
}

TypedTitleSave::Outcome TypedTitleSave::store(const std::string& title, const std::string& platform,
                                              std::optional<PhotoBytes> photo) const {
    // Leaving the title does not stop its save: only the scope's end does.
    const util::StopTokenScope untilTheScopeEnds(scope_.stopToken());
    int64_t id = 0;
    try {
        id = save_(title, platform, photo);
    } catch (const std::exception& error) {
        util::AppLog::log("Scanner",
                          [&] { return std::string("typed game not saved: ") + error.what(); });
        return {scanner::Error{
                    std::string(i18n::Strings::instance().current().scan().couldNotSaveGame())},
                true, std::move(photo)};
    }
    return {afterSaving_(id), false, std::nullopt};
}

}  // namespace cartavo::presentation
