#pragma once

#include <QRect>

namespace qv::ui {

// Layouts are given in twips (1/1440 inch); at 96 dots per inch a pixel is 15 twips.
constexpr int twips(int value) { return (value + 7) / 15; }
constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace qv::ui
