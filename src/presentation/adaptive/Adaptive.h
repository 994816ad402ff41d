#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFont>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <vector>

#include "presentation/Listeners.h"
#include "presentation/adaptive/AppLayout.h"
#include "presentation/theme/FontScale.h"

namespace cartavo::presentation {

/// The window-size rules for QML: the frame (`appLayout`), the panes, the app bar's slots, the
/// tab labels, the text-size questions and the folds the host reported (`folds`, followed as
/// they change). Lengths are in dp, which is what QML calls pixels; a fold is a map with `left`,
/// `top`, `right`, `bottom`, `isVertical` and `isSeparating`. One per QML engine, GUI thread.
class Adaptive : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList folds READ folds NOTIFY foldsChanged)
    /// The user's text-size factor (FontScale.h): 1 unless the host was told another.
    Q_PROPERTY(qreal fontScale READ fontScale CONSTANT)
    Q_PROPERTY(bool largeText READ largeText CONSTANT)
    Q_PROPERTY(qreal minPaneWidth READ minPaneWidth CONSTANT)
    Q_PROPERTY(qreal readableWidth READ readableWidth CONSTANT)
    Q_PROPERTY(qreal railItemWidth READ railItemWidth CONSTANT)
    Q_PROPERTY(qreal actionWidth READ actionWidth CONSTANT)
    Q_PROPERTY(qreal wordmarkHeight READ wordmarkHeight CONSTANT)
    /// The corner radius of InPaneHighlight.
    Q_PROPERTY(qreal highlightCorner READ highlightCorner CONSTANT)

public:
    explicit Adaptive(QObject* parent = nullptr);

    [[nodiscard]] QVariantList folds() const;
    [[nodiscard]] static qreal fontScale() noexcept { return presentation::fontScale(); }
    [[nodiscard]] static bool largeText() noexcept;
    [[nodiscard]] static qreal minPaneWidth() noexcept { return MIN_PANE_WIDTH; }
    [[nodiscard]] static qreal readableWidth() noexcept { return READABLE_WIDTH; }
    [[nodiscard]] static qreal railItemWidth() noexcept;
    [[nodiscard]] static qreal actionWidth() noexcept;
    [[nodiscard]] static qreal wordmarkHeight() noexcept;
    [[nodiscard]] static qreal highlightCorner() noexcept { return 12; }

    /// The frame for a width and folds; a width that is not a number gives all three parts.
    Q_INVOKABLE cartavo::presentation::AppLayout appLayout(qreal width,
                                                           const QVariantList& folds) const;
    Q_INVOKABLE qreal secondPaneWidth(qreal total) const;
    /// The tab labels' size when the widest does not fit its space, else undefined.
    Q_INVOKABLE QVariant tabLabelSize(qreal widest, qreal available, qreal fontSize) const;
    /// How many of `count` actions an app bar `maxWidth` wide shows beside its title side.
    Q_INVOKABLE int shownActions(qreal maxWidth, qreal titleWidth, bool hasBackButton,
                                 int count) const;
    Q_INVOKABLE qreal wordmarkWidth(qreal imageWidth, qreal imageHeight) const;
    /// A list row is selected while the side pane shows its scan: `priceInPane` (a screen's,
    /// undefined outside a two-pane window) equals the row's scan id (undefined: no scan).
    Q_INVOKABLE bool isInPane(const QVariant& priceInPane, const QVariant& scannedGameId) const;
    Q_INVOKABLE qreal readableSidePadding(qreal maxWidth, qreal max) const;
    Q_INVOKABLE bool lowWindow(qreal height) const;
    Q_INVOKABLE bool dialogTitleFits(qreal containerHeight, qreal keyboard, qreal topInset) const;
    /// The width of the longest word of `text` in `font`: the narrowest the text can wrap to.
    Q_INVOKABLE qreal widestWord(const QString& text, const QFont& font) const {
        return widestWordOf(text, font);
    }
    [[nodiscard]] static qreal widestWordOf(const QString& text, const QFont& font);

    [[nodiscard]] static std::vector<Fold> toFolds(const QVariantList& folds);
    [[nodiscard]] static QVariantList fromFolds(const std::vector<Fold>& folds);

Q_SIGNALS:
    void foldsChanged();

private:
    Listeners::Observation observation_;
};

}  // namespace cartavo::presentation
