#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "domain/model/ItemCondition.h"
#include "domain/model/OwnedCopy.h"

namespace cartavo::presentation {

/// What the owned-copy dialog edits: the condition, the number of copies, the price paid for each
/// as typed, the notes as typed, and whether the removal is being confirmed. Made from the copy
/// the dialog starts with and kept by whoever opened the dialog, so that typed values survive
/// while it is open; `toCopy` gives the copy it confirms. Setters store values as given; only the
/// dialog's stepper keeps the number of copies within its range. GUI thread.
class OwnedCopyFields : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that opens the dialog")
    /// The condition's name: "LOOSE", "CIB" or "NEW".
    Q_PROPERTY(QString condition READ conditionName WRITE setConditionName NOTIFY conditionChanged)
    Q_PROPERTY(int quantity READ quantity WRITE setQuantity NOTIFY quantityChanged)
    Q_PROPERTY(QString paid READ paid WRITE setPaid NOTIFY paidChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY notesChanged)
    Q_PROPERTY(QString currency READ currency CONSTANT)
    /// The sign put before the price paid ("$", "€", "JPY ").
    Q_PROPERTY(QString currencySymbol READ currencySymbol CONSTANT)
    Q_PROPERTY(bool confirmingRemoval READ confirmingRemoval WRITE setConfirmingRemoval NOTIFY
                   confirmingRemovalChanged)
    /// The price paid is blank or reads as a price.
    Q_PROPERTY(bool paidValid READ paidValid NOTIFY paidChanged)

public:
    /// The stepper's range. A stored number above it is kept until the user steps.
    static constexpr int MIN_QUANTITY = 1;
    static constexpr int MAX_QUANTITY = 99;

    /// Starts from `initial`: a number of copies below 1 as 1, the price paid in the active
    /// language's editable form, missing notes as empty text.
    explicit OwnedCopyFields(const domain::OwnedCopy& initial, QObject* parent = nullptr);

    [[nodiscard]] domain::ItemCondition condition() const noexcept { return condition_; }
    void setCondition(domain::ItemCondition condition);
    [[nodiscard]] QString conditionName() const;
    /// An unknown name changes nothing.
    void setConditionName(const QString& name);
    [[nodiscard]] int quantity() const noexcept { return quantity_; }
    void setQuantity(int quantity);
    [[nodiscard]] const QString& paid() const noexcept { return paid_; }
    void setPaid(const QString& paid);
    [[nodiscard]] const QString& notes() const noexcept { return notes_; }
    void setNotes(const QString& notes);
    [[nodiscard]] const QString& currency() const noexcept { return currency_; }
    [[nodiscard]] QString currencySymbol() const;
    [[nodiscard]] bool confirmingRemoval() const noexcept { return confirmingRemoval_; }
    void setConfirmingRemoval(bool confirming);
    [[nodiscard]] bool paidValid() const;

    /// One copy fewer or more, within the stepper's range: down from above the range goes one
    /// down, up stops at the top.
    Q_INVOKABLE void stepDown();
    Q_INVOKABLE void stepUp();
    /// The short word of a condition ("LOOSE" gives "Loose") in the active language.
    Q_INVOKABLE [[nodiscard]] QString conditionLabel(const QString& name) const;

    /// The copy to save: the condition and number as they are, the price paid read from its text
    /// (none when blank or unreadable), the notes trimmed (none when nothing is left), the
    /// currency unchanged.
    [[nodiscard]] domain::OwnedCopy toCopy() const;

Q_SIGNALS:
    void conditionChanged();
    void quantityChanged();
    void paidChanged();
    void notesChanged();
    void confirmingRemovalChanged();

private:
    domain::ItemCondition condition_;
    int quantity_;
    QString paid_;
    QString notes_;
    QString currency_;
    bool confirmingRemoval_ = false;
};

}  // namespace cartavo::presentation
