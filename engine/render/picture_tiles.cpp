#include "engine/render/picture_tiles.hpp"

#include <algorithm>

namespace eng {

namespace {

int piecesOf(int length, int limit) { return std::max(1, (length + limit - 1) / limit); }

// Where piece i of n starts along a length: the first (length % n) pieces are a pixel longer.
int pieceStart(int length, int n, int i) { return i * (length / n) + std::min(i, length % n); }

}  // namespace

TileGrid tileGrid(int width, int height, int limit) {
    limit = std::max(1, limit);
    return {piecesOf(width, limit), piecesOf(height, limit)};
}

PicturePart tileOf(TileGrid grid, int width, int height, int column, int row) {
    int x0 = pieceStart(width, grid.columns, column),
        x1 = pieceStart(width, grid.columns, column + 1);
    int y0 = pieceStart(height, grid.rows, row), y1 = pieceStart(height, grid.rows, row + 1);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
