#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <vector>

#include "presentation/adaptive/TextLayouts.h"

namespace cartavo::presentation {

/// The common part of the layouts that give words room: they place their visible children by
/// one of the rules of TextLayouts.h, with the item's width as the largest width when it was
/// given one (else unbounded), and take the height (and without a given width also the width)
/// the rule gives as their implicit size. They lay out again whenever a child's size, its
/// minimum intrinsic width (Intrinsic) or their own width changes. GUI thread.
class TextLayoutItem : public QQuickItem {
    Q_OBJECT

public:
    explicit TextLayoutItem(QQuickItem* parent = nullptr);
    ~TextLayoutItem() override;

    /// Lays out again before the next frame (unless it is laying out now).
    void relayout() {
        if (!laying_) polish();
    }

protected:
    struct Arranged {
        Size size;
        std::vector<Place> children;
    };
    [[nodiscard]] virtual Arranged arrange(const Constraints& constraints,
                                           std::span<const Measurable> children) = 0;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void watch(QQuickItem* child);
    void unwatch(QQuickItem* child);
    [[nodiscard]] Measurable measurable(QQuickItem& child);

    bool laying_ = false;
};

/// Words with an aside at their end, the aside moving below when the words would be squeezed:
/// the first child is the words, the second the aside.
class WordsWithAsideItem : public TextLayoutItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(WordsWithAside)
    Q_PROPERTY(qreal minWordsWidth MEMBER minWordsWidth_ NOTIFY settingsChanged)
    /// Qt.AlignTop, Qt.AlignVCenter or Qt.AlignBottom.
    Q_PROPERTY(int verticalAlignment MEMBER verticalAlignment_ NOTIFY settingsChanged)
    Q_PROPERTY(bool stacked READ stacked NOTIFY stackedChanged)

public:
    explicit WordsWithAsideItem(QQuickItem* parent = nullptr);
    [[nodiscard]] bool stacked() const noexcept { return stacked_; }

Q_SIGNALS:
    void settingsChanged();
    void stackedChanged();

protected:
    Arranged arrange(const Constraints& constraints, std::span<const Measurable> children) override;

private:
    qreal minWordsWidth_ = MIN_WORDS_WIDTH;
    int verticalAlignment_ = Qt::AlignVCenter;
    bool stacked_ = false;
};

/// Two children side by side in equal halves, or stacked when either would be squeezed.
class SideBySideOrStackedItem : public TextLayoutItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(SideBySideOrStacked)
    Q_PROPERTY(qreal horizontalGap MEMBER horizontalGap_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal verticalGap MEMBER verticalGap_ NOTIFY settingsChanged)
    Q_PROPERTY(bool sideBySide READ sideBySide NOTIFY sideBySideChanged)

public:
    explicit SideBySideOrStackedItem(QQuickItem* parent = nullptr);
    [[nodiscard]] bool sideBySide() const noexcept { return sideBySide_; }

Q_SIGNALS:
    void settingsChanged();
    void sideBySideChanged();

protected:
    Arranged arrange(const Constraints& constraints, std::span<const Measurable> children) override;

private:
    qreal horizontalGap_ = 16;
    qreal verticalGap_ = 8;
    bool sideBySide_ = false;
};

/// A grid of labels and values, the children read as label, value, label, value.
class LabelsAndValuesItem : public TextLayoutItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(LabelsAndValues)
    Q_PROPERTY(qreal horizontalGap MEMBER horizontalGap_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal verticalGap MEMBER verticalGap_ NOTIFY settingsChanged)

public:
    explicit LabelsAndValuesItem(QQuickItem* parent = nullptr);

Q_SIGNALS:
    void settingsChanged();

protected:
    Arranged arrange(const Constraints& constraints, std::span<const Measurable> children) override;

private:
    qreal horizontalGap_ = 8;
    qreal verticalGap_ = 2;
};

/// Its one child as wide as the item, but at most `max`, and centred in it.
class ReadableWidthItem : public TextLayoutItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ReadableWidth)
    Q_PROPERTY(qreal max MEMBER max_ NOTIFY settingsChanged)

public:
    explicit ReadableWidthItem(QQuickItem* parent = nullptr);

Q_SIGNALS:
    void settingsChanged();

protected:
    Arranged arrange(const Constraints& constraints, std::span<const Measurable> children) override;

private:
    qreal max_ = 640;
};

}  // namespace cartavo::presentation
