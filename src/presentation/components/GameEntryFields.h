#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

namespace cartavo::presentation {

/// What the user typed into the game entry dialog: the title and the console as typed
/// (untrimmed), and the title of the suggestion last chosen, while `title` equals it no
/// suggestions are looked up. Owned by the dialog by default, or by the calling screen, which
/// opens the dialog prefilled (`GameEntryFields { title: ...; platform: ... }`) and may keep it
/// beyond the dialog. `saved` and `restore` carry it across a recreated screen. GUI thread.
class GameEntryFields : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString platform READ platform WRITE setPlatform NOTIFY platformChanged)
    /// The chosen suggestion's title, or "" when none was chosen.
    Q_PROPERTY(QString picked READ picked WRITE setPicked NOTIFY pickedChanged)

public:
    explicit GameEntryFields(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] const QString& title() const noexcept { return title_; }
    void setTitle(const QString& title);
    [[nodiscard]] const QString& platform() const noexcept { return platform_; }
    void setPlatform(const QString& platform);
    [[nodiscard]] const QString& picked() const noexcept { return picked_; }
    void setPicked(const QString& picked);

    /// The three fields in order: title, platform, picked.
    Q_INVOKABLE [[nodiscard]] QStringList saved() const;
    /// Takes back what `saved` gave; anything but three entries leaves the fields as they are.
    Q_INVOKABLE void restore(const QStringList& saved);

Q_SIGNALS:
    void titleChanged();
    void platformChanged();
    void pickedChanged();

private:
    QString title_;
    QString platform_;
    QString picked_;
};

}  // namespace cartavo::presentation
