#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cartavo::presentation {

/// A list model of rows keyed by an id, where each new list is applied as the smallest change a
/// view can follow without losing its place: rows whose id left are removed, rows of new ids
/// inserted, a new order is one layout change that carries every persistent index (so every
/// row's identity, and the view's position) to its id's new row, and rows whose value changed
/// report it. It never resets. Subclasses keep the rows and call replaceRows. GUI thread only.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

protected:
    /// Makes `held` equal to `next` through the signals above. Ids must be unique in `next`.
    template <class T, class IdOf>
    void replaceRows(std::vector<T>& held, std::vector<T> next, IdOf idOf) {
        QHash<int64_t, std::size_t> incoming;
        incoming.reserve(static_cast<qsizetype>(next.size()));
        for (std::size_t i = 0; i < next.size(); ++i) incoming.insert(idOf(next[i]), i);
        removeLeaving(held, incoming, idOf);
        reorder(held, incoming, idOf);
        insertArriving(held, next, idOf);
        reportChanged(held, next);
    }

private:
    template <class T, class IdOf>
    void removeLeaving(std::vector<T>& held, const QHash<int64_t, std::size_t>& incoming,
                       IdOf idOf) {
        // From the end, so the rows still to look at keep their numbers.
        auto row = static_cast<std::ptrdiff_t>(held.size()) - 1;
        while (row >= 0) {
            const auto leaving = [&](std::ptrdiff_t r) {
                return !incoming.contains(idOf(held[static_cast<std::size_t>(r)]));
            };
            if (!leaving(row)) {
                --row;
                continue;
            }
            const auto last = row;
            while (row >= 0 && leaving(row)) --row;
            const auto first = row + 1;
            beginRemoveRows({}, static_cast<int>(first), static_cast<int>(last));
            held.erase(held.begin() + first, held.begin() + last + 1);
            endRemoveRows();
        }
    }

    template <class T, class IdOf>
    void reorder(std::vector<T>& held, const QHash<int64_t, std::size_t>& incoming, IdOf idOf) {
        std::vector<std::size_t> order(held.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return incoming.value(idOf(held[a])) < incoming.value(idOf(held[b]));
        });
        if (std::is_sorted(order.begin(), order.end())) return;

        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<int> newRowOf(order.size());
        for (std::size_t row = 0; row < order.size(); ++row) {
            newRowOf[order[row]] = static_cast<int>(row);
        }
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& old : from) {
            to.append(index(newRowOf[static_cast<std::size_t>(old.row())], old.column()));
        }
        std::vector<T> reordered;
        reordered.reserve(held.size());
        for (const std::size_t i : order) reordered.push_back(std::move(held[i]));
        held = std::move(reordered);
        changePersistentIndexList(from, to);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    template <class T, class IdOf>
    void insertArriving(std::vector<T>& held, const std::vector<T>& next, IdOf idOf) {
        // The rows held are now a subsequence of `next` in its order: insert the missing runs.
        std::size_t row = 0;
        std::size_t at = 0;
        const auto matches = [&](std::size_t r, std::size_t n) {
            return r < held.size() && idOf(held[r]) == idOf(next[n]);
        };
        while (at < next.size()) {
            if (matches(row, at)) {
                ++row;
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < next.size() && !matches(row, end)) ++end;
            beginInsertRows({}, static_cast<int>(row), static_cast<int>(row + (end - at)) - 1);
            held.insert(held.begin() + static_cast<std::ptrdiff_t>(row),
                        next.begin() + static_cast<std::ptrdiff_t>(at),
                        next.begin() + static_cast<std::ptrdiff_t>(end));
            endInsertRows();
            row += end - at;
            at = end;
        }
    }

    template <class T>
    void reportChanged(std::vector<T>& held, std::vector<T>& next) {
        std::ptrdiff_t runStart = -1;
        const auto count = static_cast<std::ptrdiff_t>(held.size());
        for (std::ptrdiff_t row = 0; row <= count; ++row) {
            const auto r = static_cast<std::size_t>(row);
            const bool changed = row < count && !(held[r] == next[r]);
            if (changed) {
                held[r] = std::move(next[r]);
                if (runStart < 0) runStart = row;
            } else if (runStart >= 0) {
                Q_EMIT dataChanged(index(static_cast<int>(runStart)),
                                   index(static_cast<int>(row) - 1));
                runStart = -1;
            }
        }
    }
};

}  // namespace cartavo::presentation
