#pragma once

#include <cmath>

namespace solvane::render
{
// The frequency axis of a spectrogram: rows spaced evenly in log frequency
// from lowHz at the bottom edge of row 0 to highHz at the top edge of the
// last row. A phaser's notches are spaced roughly evenly in log frequency,
// so this is the axis on which their pattern and sweep read best.
struct LogFrequencyAxis
{
    double lowHz = 20.0;
    double highHz = 20000.0;
    int rows = 1;

    // Row r covers [edge (r), edge (r + 1)); edge (rows) is highHz.
    double edge (double row) const     { return lowHz * std::pow (highHz / lowHz, row / rows); }
    double centre (int row) const      { return edge (row + 0.5); }

    // The fractional row position of a frequency: 0 at lowHz, rows at highHz.
    double position (double hz) const  { return rows * std::log (hz / lowHz) / std::log (highHz / lowHz); }
};

// The time axis: column c covers the seconds [c, c + 1) * duration / columns.
struct TimeAxis
{
    double durationSeconds = 0.0;
    int columns = 1;

    double start (int column) const       { return durationSeconds * column / columns; }
    double position (double seconds) const { return durationSeconds > 0.0 ? seconds * columns / durationSeconds : 0.0; }
};
}
