#pragma once

// A first-order all-pass section, (z^-1 - a) / (1 - a z^-1), with its one delay element.
struct AllPassStage
{
    double coefficient = 0.0;
    double state = 0.0;

    double process (double x, double a) noexcept
    {
        coefficient = a;
        const double y = -a * x + state;
        state = a * y + x;
        return y;
    }
};
