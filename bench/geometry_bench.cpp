// Nanoseconds per call of the collision and movement mathematics the hero moves by; none of
// the measured calls may touch the heap.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/allocation_counter.hpp"
#include "engine/core/collision/geometry_utils.hpp"
#include "engine/core/collision/rectangle_translation.hpp"

namespace {

using namespace Movra;

Rectangle Rect(int x, int y, int w, int h) {
    return Rectangle(Position(x, y), Size(w, h));
}

// The calculation is passed in, so both paths run in the same loop on the same cases.
template <typename Calculate>
void MeasureMaxTranslation(benchmark::State& state, Calculate calculate, Rectangle a, Rectangle b,
                           DirectionType direction, Translation tr) {
    // The check is held for the whole timed loop.
    BenchSupport::NoAllocationCheck check(state);
    for (auto _ : state) {
        // Passing the inputs through DoNotOptimize on each pass makes them look changed, so the
        // compiler cannot compute the result once outside the loop.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(tr);
        auto result = calculate(a, b, direction, tr);
        benchmark::DoNotOptimize(result);
    }
}

// The public call, which takes the 64-bit path for every case below.
void MaxTranslation(benchmark::State& state, Rectangle a, Rectangle b, DirectionType direction,
                    Translation tr) {
    // The lambda gives the public call the signature that MeasureMaxTranslation invokes with.
    MeasureMaxTranslation(
        state,
        [](const Rectangle& ra, const Rectangle& rb, DirectionType d, const Translation& t) {
            return GeometryUtils::CalculateMaxTranslation(ra, rb, d, t);
        },
        a, b, direction, tr);
}

// The 128-bit path that coordinates too large for 64-bit products take, on the same cases.
void MaxTranslationInt128(benchmark::State& state, Rectangle a, Rectangle b,
                          DirectionType direction, Translation tr) {
    MeasureMaxTranslation(state, RectangleTranslation::WithInt128, a, b, direction, tr);
}

// Registers the same five cases for a function. In DiagonalClear the box ends at x 20, short of
// the obstacle at 40. In DiagonalStoppedAtFirstTouch the box spans x -12000 to -2000 and y -6000
// to -2000; after the move it spans x 5000 to 15000 and y 3000 to 7000, which overlaps the
// obstacle at x 9000 to 17000 and y 4000 to 7000, so the move has to stop where the two first
// touch.
#define TV_MAX_TRANSLATION_CASES(function)                                                     \
    BENCHMARK_CAPTURE(function, Straight, Rect(0, 0, 10, 10), Rect(15, 0, 5, 5),               \
                      DirectionType::Right, Translation(10, 0));                               \
    BENCHMARK_CAPTURE(function, DiagonalCornerPath, Rect(0, 0, 10, 10), Rect(12, 5, 5, 20),    \
                      DirectionType::DownRight, Translation(10, 10));                          \
    BENCHMARK_CAPTURE(function, DiagonalMirrored, Rect(0, 0, 20, 20), Rect(25, 10, 2, 2),      \
                      DirectionType::DownRight, Translation(10, 10));                          \
    BENCHMARK_CAPTURE(function, DiagonalClear, Rect(0, 0, 10, 10), Rect(40, 0, 5, 5),          \
                      DirectionType::DownRight, Translation(10, 10));                          \
    BENCHMARK_CAPTURE(function, DiagonalStoppedAtFirstTouch, Rect(-12000, -6000, 10000, 4000), \
                      Rect(9000, 4000, 8000, 3000), DirectionType::DownRight,                  \
                      Translation(17000, 9000))

TV_MAX_TRANSLATION_CASES(MaxTranslation);
TV_MAX_TRANSLATION_CASES(MaxTranslationInt128);

// The shape's type selects the Intersects overload at compile time.
template <typename Shape>
void IntersectsRectangleWith(benchmark::State& state, Rectangle rect, Shape shape) {
    BenchSupport::NoAllocationCheck check(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rect);
        bool meets = GeometryUtils::Intersects(rect, shape);
        benchmark::DoNotOptimize(meets);
    }
}

// The corners agree with the fields: the top edge runs from 8 to 20 at y 8, and the bottom edge is
// shifted 2 to the right, from 10 to 22 at y 12.
IsometricParallelogram Parallelogram() {
    IsometricParallelogram shape;
    shape.x = 8;
    shape.y = 8;
    shape.width = 12;
    shape.height = 4;
    shape.dx = 2;
    shape.dy = 4;
    shape.polygon = Polygon{{8, 8}, {20, 8}, {22, 12}, {10, 12}};
    return shape;
}

// The rectangles share only the corner from 9 to 10. The circle's centre lies about 2.8 from the
// corner at (10, 10), inside its radius of 4.
BENCHMARK_CAPTURE(IntersectsRectangleWith, Rectangle, Rect(0, 0, 10, 10), Rect(9, 9, 5, 5));
BENCHMARK_CAPTURE(IntersectsRectangleWith, Circle, Rect(0, 0, 10, 10), Circle(Position(12, 12), 4));
BENCHMARK_CAPTURE(IntersectsRectangleWith, LineSegment, Rect(0, 0, 10, 10),
                  LineSegment(Position(-5, 15), Position(15, 0)));
BENCHMARK_CAPTURE(IntersectsRectangleWith, Polygon, Rect(0, 0, 10, 10),
                  Polygon{{-5, 4}, {15, 4}, {15, 6}, {-5, 6}});
// The rectangle ends at x 6, short of the parallelogram at x 8, so this case measures a miss.
BENCHMARK_CAPTURE(IntersectsRectangleWith, Parallelogram, Rect(0, 0, 6, 6), Parallelogram());

void IntersectsSegments(benchmark::State& state) {
    BenchSupport::NoAllocationCheck check(state);
    // The two diagonals of a 10 by 10 square, which cross at (5, 5).
    LineSegment a(Position(0, 0), Position(10, 10));
    const LineSegment b(Position(0, 10), Position(10, 0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        bool meets = GeometryUtils::Intersects(a, b);
        benchmark::DoNotOptimize(meets);
    }
}
BENCHMARK(IntersectsSegments);

void MoveAndSlide(benchmark::State& state) {
    // The floor, which starts 5 below the box, and the upright line, which stands 5 to its right,
    // both lie in the path of the (20, 20) move; the other two rectangles are far off it.
    const std::vector<SweepShape> obstacles = {Rect(-50, 15, 200, 5),
                                               LineSegment(Position(15, -50), Position(15, 100)),
                                               Rect(100, 100, 10, 10), Rect(-40, -40, 5, 5)};
    Rectangle a = Rect(0, 0, 10, 10);
    Translation tr(20, 20);
    // The check starts after the obstacle vector has been built, so that vector's allocation does
    // not count.
    BenchSupport::NoAllocationCheck check(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(tr);
        auto moved = GeometryUtils::MoveAndSlide(a, tr, obstacles);
        benchmark::DoNotOptimize(moved);
    }
}
BENCHMARK(MoveAndSlide);

}  // namespace
