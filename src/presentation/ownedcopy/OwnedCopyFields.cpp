#include "presentation/ownedcopy/OwnedCopyFields.h"

#include <algorithm>
#include <string>

#include "domain/model/Enums.h"
#include "i18n/Strings.h"
#include "presentation/components/MoneyText.h"
#include "util/text/Unicode.h"

namespace cartavo::presentation {

OwnedCopyFields::OwnedCopyFields(const domain::OwnedCopy& initial, QObject* parent)
    : QObject(parent),
      condition_(initial.condition),
      quantity_(std::max(initial.quantity, MIN_QUANTITY)),
      paid_(initial.pricePaidCents ? QString::fromStdString(editablePrice(*initial.pricePaidCents))
                                   : QString()),
      notes_(QString::fromStdString(initial.notes.value_or(std::string()))),
      currency_(QString::fromStdString(initial.pricePaidCurrency)) {}

void OwnedCopyFields::setCondition(domain::ItemCondition condition) {
    if (condition_ == condition) return;
    condition_ = condition;
    Q_EMIT conditionChanged();
}

QString OwnedCopyFields::conditionName() const {
    return QString::fromUtf8(domain::nameOf(condition_).data());
}

void OwnedCopyFields::setConditionName(const QString& name) {
    const std::string text = name.toStdString();
    if (const auto condition = domain::entryNamed<domain::ItemCondition>(text)) {
        setCondition(*condition);
    }
}

void OwnedCopyFields::setQuantity(int quantity) {
    if (quantity_ == quantity) return;
    quantity_ = quantity;
    Q_EMIT quantityChanged();
}

void OwnedCopyFields::setPaid(const QString& paid) {
    if (paid_ == paid) return;
    paid_ = paid;
    Q_EMIT paidChanged();
}

void OwnedCopyFields::setNotes(const QString& notes) {
    if (notes_ == notes) return;
    notes_ = notes;
    Q_EMIT notesChanged();
}

QString OwnedCopyFields::currencySymbol() const {
    return QString::fromStdString(presentation::currencySymbol(currency_.toStdString()));
}

void OwnedCopyFields::setConfirmingRemoval(bool confirming) {
    if (confirmingRemoval_ == confirming) return;
    confirmingRemoval_ = confirming;
    Q_EMIT confirmingRemovalChanged();
}

bool OwnedCopyFields::paidValid() const {
    return paid_.trimmed().isEmpty() || parsePriceCents(paid_.toStdString()).has_value();
}

void OwnedCopyFields::stepDown() {
    if (quantity_ > MIN_QUANTITY) setQuantity(quantity_ - 1);
}

void OwnedCopyFields::stepUp() {
    if (quantity_ < MAX_QUANTITY) setQuantity(quantity_ + 1);
}

QString OwnedCopyFields::conditionLabel(const QString& name) const {
    const std::string text = name.toStdString();
    const auto condition = domain::entryNamed<domain::ItemCondition>(text);
    if (!condition) return name;
    return QString::fromStdString(
        i18n::Strings::instance().current().common().conditionLabel(*condition));
}

domain::OwnedCopy OwnedCopyFields::toCopy() const {
    domain::OwnedCopy copy;
    copy.condition = condition_;
    copy.quantity = quantity_;
    if (!paid_.trimmed().isEmpty()) copy.pricePaidCents = parsePriceCents(paid_.toStdString());
    const std::string notes = notes_.toStdString();
    const std::string_view trimmed = util::trim(notes);
    if (!trimmed.empty()) copy.notes = std::string(trimmed);
    copy.pricePaidCurrency = currency_.toStdString();
    return copy;
}

}  // namespace cartavo::presentation
