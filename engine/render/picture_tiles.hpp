#pragma once
// A long picture (a ground, a road, a wall) is drawn as tiles, each within the
// renderer's texture limit and rasterised on its own at the drawn size, so no
// picture is ever drawn rescaled because it was too large to make whole, and
// only the tiles on screen need to be made.
#include <compare>

namespace eng {

// A rectangle of a picture, in its pixels.
struct PicturePart {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PicturePart&, const PicturePart&) = default;
};

// Which tile of a grid: column from the left, row from the top.
struct TileIndex {
    int column = 0, row = 0;
};

// How a picture of width x height pixels is cut: columns x rows of tiles of
// (nearly) equal size, each at most limit pixels a side; 1 x 1 when it fits.
struct TileGrid {
    int columns = 1, rows = 1;
    bool single() const { return columns == 1 && rows == 1; }
};
TileGrid tileGrid(int width, int height, int limit);

// The tile at column, row of the grid over a width x height picture; the
// tiles cover the picture exactly, without overlap.
PicturePart tileOf(TileGrid grid, int width, int height, int column, int row);

}  // namespace eng
