#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domain/model/LookupResult.h"
#include "domain/usecase/LookUpGamesUseCase.h"

namespace cartavo::presentation {

/// Where the game entry dialog's suggestions come from: a blocking, cancellable look-up of the
/// title as typed that answers with games, and with an empty list when the look-up fails
/// (cancellation excepted). A view model makes one and hands it to the dialog
/// (`GameEntryDialog { suggestions: viewModel.gameSuggestions }`). The look-up runs on a worker
/// thread, never the GUI thread; the object itself lives on the GUI thread.
class SuggestionSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by view models")

public:
    using LookUp = std::function<std::vector<domain::LookupResult>(const std::string& title)>;

    explicit SuggestionSource(LookUp lookUp, QObject* parent = nullptr)
        : QObject(parent), lookUp_(std::make_shared<const LookUp>(std::move(lookUp))) {}

    /// The catalog's best five games for the title, in any console; a failed search gives none.
    [[nodiscard]] static LookUp fromCatalog(
        std::shared_ptr<const domain::LookUpGamesUseCase> games);

    /// Shared, so that a look-up in flight keeps it even if the object goes.
    [[nodiscard]] const std::shared_ptr<const LookUp>& lookUp() const noexcept { return lookUp_; }

private:
    std::shared_ptr<const LookUp> lookUp_;
};

}  // namespace cartavo::presentation
