#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

#include "presentation/navigation/Navigator.h"

namespace cartavo::presentation {

/// One page kept on a stack, as QML sees it.
class PageEntry {
    Q_GADGET
    QML_VALUE_TYPE(pageEntry)
    /// The page's own key.
    Q_PROPERTY(qint64 key MEMBER key CONSTANT)
    /// The text form of its screen, and the screen member's name.
    Q_PROPERTY(QString screen MEMBER screen CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    /// A price page's scan, else -1.
    Q_PROPERTY(qint64 scannedGameId MEMBER scannedGameId CONSTANT)
    Q_PROPERTY(bool isModal MEMBER isModal CONSTANT)
    Q_PROPERTY(bool listsGames MEMBER listsGames CONSTANT)

public:
    qint64 key = 0;
    QString screen;
    QString kind;
    qint64 scannedGameId = -1;
    bool isModal = false;
    bool listsGames = false;

    bool operator==(const PageEntry&) const = default;
};

/// The navigator as QML sees it. As a list model it holds one row per page kept on any stack
/// (each tab's stack in tab order, then the overlay), so that a view can keep one live item per
/// page: rows are inserted and removed as pages come and go, and a page's row never moves or
/// changes. Its properties are the navigator's, renewed after every change (`changed`).
///
/// A `backStack` entry (PageEntry) and a row carry the same: `key`, `screen`, `kind`,
/// `scannedGameId`, `isModal` and `listsGames`. Made in QML it keeps a navigator of its own (with a
/// camera unless `hasCamera` is set false); the composition root hands it the process's one
/// navigator instead. GUI thread.
class NavigatorModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasCamera READ hasCamera WRITE setHasCamera NOTIFY changed)
    Q_PROPERTY(QStringList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(QString currentTab READ currentTab NOTIFY changed)
    Q_PROPERTY(QList<cartavo::presentation::PageEntry> backStack READ backStack NOTIFY changed)
    Q_PROPERTY(bool isModalActive READ isModalActive NOTIFY changed)
    Q_PROPERTY(bool isPageOpen READ isPageOpen NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool hasScanTab READ hasScanTab NOTIFY changed)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        ScreenRole,
        KindRole,
        ScannedGameIdRole,
        ModalRole,
        ListsGamesRole
    };

    explicit NavigatorModel(QObject* parent = nullptr);
    /// Over `navigator`, which must outlive it.
    NavigatorModel(Navigator& navigator, QObject* parent);

    [[nodiscard]] Navigator& navigator() noexcept { return *navigator_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] bool hasCamera() const noexcept { return navigator_->hasScanTab(); }
    /// Replaces a navigator of its own by a new one with or without a camera.
    void setHasCamera(bool hasCamera);
    [[nodiscard]] QStringList tabs() const;
    [[nodiscard]] QString currentTab() const;
    [[nodiscard]] QList<PageEntry> backStack() const;
    [[nodiscard]] bool isModalActive() const noexcept { return navigator_->isModalActive(); }
    [[nodiscard]] bool isPageOpen() const noexcept { return navigator_->isPageOpen(); }
    [[nodiscard]] bool canGoBack() const noexcept { return navigator_->canGoBack(); }
    [[nodiscard]] bool hasScanTab() const noexcept { return navigator_->hasScanTab(); }

    /// Goes to the screen of this text form ("Settings"); warns and does nothing for another text.
    Q_INVOKABLE void goTo(const QString& screen);
    /// Goes to the price page of one scan.
    Q_INVOKABLE void goToPrice(qint64 scannedGameId);
    Q_INVOKABLE bool goBack();
    /// Leaves the page of this key wherever it stands (Navigator::close).
    Q_INVOKABLE bool closePage(qint64 key);
    /// Selects the tab of this name ("Own"); another name changes nothing.
    Q_INVOKABLE void selectTab(const QString& tab);

Q_SIGNALS:
    void changed();

private:
    void attach(Navigator& navigator);
    void sync();

    std::unique_ptr<Navigator> own_;
    Navigator* navigator_ = nullptr;
    Listeners::Observation observation_;
    std::vector<BackStackEntry> rows_;
};

}  // namespace cartavo::presentation
