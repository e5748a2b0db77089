#pragma once

// The items of an exercise are lists of any length (1 to MaxItems); the
// classic files and pages hold exactly ClassicItems of them.

#include <QList>

#include <algorithm>

namespace qv {

inline constexpr int MinItems = 1;
inline constexpr int MaxItems = 500;
inline constexpr int ClassicItems = 10;

// The first `count` items, empty ones added after the last when there are fewer.
template <typename T>
QList<T> firstItems(const QList<T> &items, qsizetype count)
{
    QList<T> result = items.first(std::min(count, items.size()));
    result.resize(count);
    return result;
}

} // namespace qv
