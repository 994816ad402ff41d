#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "domain/model/LookupResult.h"
#include "domain/model/Market.h"
#include "presentation/components/KeyedListModel.h"
#include "presentation/search/LookUpViewModel.h"

namespace cartavo::presentation {

/// The line under a hit's title: the console's short name in `market`, the release year and the
/// region word, those present joined by " · ".
[[nodiscard]] std::string hitSupportingLine(const domain::LookupResult& hit, domain::Market market);

/// The title search's hits as rows for a list view, in the view model's order, each row keyed by
/// its console and title (see KeyedListModel), so a new answer keeps the rows of the hits that
/// stay and a change of owned marks only changes those rows; and the line that offers the typed
/// title below them. Texts are made when read, for `market` in the active language; a change of
/// `language` re-reads them. Follows `viewModel` while one is set; GUI thread only.
class LookUpRows : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cartavo::presentation::LookUpViewModel* viewModel READ viewModel WRITE setViewModel
                   NOTIFY viewModelChanged)
    Q_PROPERTY(QString market READ market WRITE setMarket NOTIFY textsChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY textsChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    /// The typed text without its outer blanks: the as-typed row's and the entry dialog's title.
    Q_PROPERTY(QString typedTitle READ typedTitle NOTIFY typedChanged)
    /// "No match. Price \"...\" as typed" with no hits, the not-listed wording below hits.
    Q_PROPERTY(QString asTypedText READ asTypedText NOTIFY typedChanged)
    /// The console chips after All: the console's key, and its short name in `market` as label.
    Q_PROPERTY(QList<cartavo::presentation::Choice> chips READ chips NOTIFY chipsChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        SupportingRole,
        /// The small cover's https address, empty without a cover.
        CoverRole,
        OwnedRole,
        /// The hit's place in the view model's results, for LookUpViewModel::open.
        ResultIndexRole,
    };

    explicit LookUpRows(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] LookUpViewModel* viewModel() const noexcept { return viewModel_; }
    void setViewModel(LookUpViewModel* viewModel);
    [[nodiscard]] QString market() const;
    void setMarket(const QString& market);
    [[nodiscard]] const QString& language() const noexcept { return language_; }
    void setLanguage(const QString& language);
    [[nodiscard]] int count() const noexcept { return static_cast<int>(rows_.size()); }
    [[nodiscard]] QString typedTitle() const;
    [[nodiscard]] QString asTypedText() const;
    [[nodiscard]] QList<Choice> chips() const;

Q_SIGNALS:
    void viewModelChanged();
    void textsChanged();
    void countChanged();
    void typedChanged();
    void chipsChanged();

private:
    struct Row {
        int64_t id = 0;
        domain::LookupResult hit;
        bool owned = false;
        int resultIndex = 0;
        bool operator==(const Row&) const = default;
    };

    void follow();
    [[nodiscard]] int64_t idOf(const domain::LookupResult& hit);

    QPointer<LookUpViewModel> viewModel_;
    QMetaObject::Connection resultsWatch_;
    QMetaObject::Connection queryWatch_;
    QMetaObject::Connection consolesWatch_;
    domain::Market market_ = domain::DEFAULT<domain::Market>;
    QString language_;
    std::vector<Row> rows_;
    // The id of each console-and-title key shown; a key that leaves and returns gets a new one.
    std::map<std::string, int64_t> ids_;
    int64_t nextId_ = 1;
};

}  // namespace cartavo::presentation
