#include "trans/effects_random.h"

#include "trans/region.h"
#include "trans/region_copy.h"
#include "trans/rounding.h"
#include "trans/trans_thread.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace ss {

namespace {

constexpr int kHorizontalLines = 1;
constexpr int kRectangles = 3;
constexpr int kLargeEllipses = 5;

// Swaps every element with one at a random position of the whole list.
template <class T>
void Shuffle(std::vector<T>& list, Random& rng)
{
    const int n = int(list.size());
    for (int k = 0; k < n; ++k)
        std::swap(list[size_t(k)], list[size_t(rng.Next(n))]);
}

struct Cell {
    int Col, Row;
};

// Lines (index 1, 2): one committed line per step, the delay spreading the remaining lines
// over the remaining time.
class LinePattern {
public:
    LinePattern(TTransThread& t, int index) : t_(t), horizontal_(index == kHorizontalLines)
    {
        m_ = horizontal_ ? t.Height / 2 : t.Width / 4;
    }

    bool Empty() const { return m_ <= 0; }

    // Takes one step, x being the remaining fraction of the time, shown in a frame of its own
    // when `show`; returns the delay before the next one.
    int Step(bool first, double x, bool show, bool& done)
    {
        const int D = t_.Flags().TransDuration;
        if (show)
            t_.BeginFrame();
        t_.FSrcRect = t_.FDstRect = Rect{0, 0, t_.Width, t_.Height};
        if (first) {
            lines_.resize(size_t(m_));
            for (int l = 0; l < m_; ++l)
                lines_[size_t(l)] = l;
            Shuffle(lines_, t_.Rng());
            n_ = m_;
            c_ = D / n_;
        }
        if (n_ > 0) {
            const int l = lines_[size_t(n_ - 1)];
            if (n_ == 1) {
                lines_.clear();
                done = true;
            }
            const int W = t_.Width;
            const int H = t_.Height;
            t_.FSrcRect = t_.FDstRect = horizontal_
                                            ? Rect{0, int(int64_t(H) * l / m_), W, int(int64_t(H) * (l + 1) / m_)}
                                            : Rect{int(int64_t(W) * l / m_), 0, int(int64_t(W) * (l + 1) / m_), H};
            if (show)
                t_.DrawNew();
            else
                t_.CommitNew();
            c_ = n_ == 1 ? 2 : FloorInt(x * D / (n_ - 1));
            --n_;
        }
        if (show)
            t_.PresentFrame();
        return c_;
    }

private:
    TTransThread& t_;
    bool horizontal_;
    int m_;
    std::vector<int> lines_;
    int n_ = 0;
    int c_ = 2;
};

// Cells and ellipses (index 3 to 5): k pieces per frame, unioned into one clip region. The
// grid points of index h lie on the right and bottom edges and are drawn like the others.
class CellPattern {
public:
    CellPattern(TTransThread& t, int index) : t_(t), index_(index)
    {
        h_ = index == kRectangles ? t.Height / 4 : index == kLargeEllipses ? 10 : t.Height / 8;
        k_ = index == kLargeEllipses ? 1 : std::max(1, (h_ / 4) * 4);
    }

    bool Empty() const { return h_ <= 0; }

    int Step(bool first, double x, bool show, bool& done)
    {
        const int D = t_.Flags().TransDuration;
        t_.FSrcRect = t_.FDstRect = Rect{0, 0, t_.Width, t_.Height};
        if (first) {
            const int side = h_ + 1;
            cells_.resize(size_t(side) * size_t(side));
            for (int row = 0; row < side; ++row)
                for (int col = 0; col < side; ++col)
                    cells_[size_t(col) + size_t(side) * size_t(row)] = {col, row};
            Shuffle(cells_, t_.Rng());
            n_ = int(cells_.size());
        }
        pieces_.clear();
        for (int j = 0; j < k_; ++j) {
            if (n_ <= 0)
                continue;
            const Cell cell = cells_[size_t(n_ - 1)];
            if (n_ == 1) {
                cells_.clear();
                done = true;
            }
            --n_;
            pieces_.push_back(Piece(cell));
        }
        const int c = n_ < 1 ? 2 : FloorInt(D * x / (double(n_) / k_));

        CopyClipped(t_.FNewPic, t_.FScratch, UnionAll(pieces_));
        if (show) {
            t_.EndScratch(true, 255);
            // The scratch covers the whole frame: nothing of the backdrop would show.
            t_.DrawScratch();
            t_.PresentFrame();
        }
        return c;
    }

private:
    // Cell (l, r) of the grid, or the ellipse two cells across centred on grid point (l, r).
    Region Piece(Cell cell) const
    {
        const int64_t W = t_.Width;
        const int64_t H = t_.Height;
        const int l = cell.Col;
        const int r = cell.Row;
        if (index_ == kRectangles)
            return Region::FromRect({int(W * l / h_), int(H * r / h_), int(W * (l + 1) / h_), int(H * (r + 1) / h_)});
        return Region::Ellipse(
            {int(W * (l - 1) / h_), int(H * (r - 1) / h_), int(W * (l + 1) / h_), int(H * (r + 1) / h_)});
    }

    TTransThread& t_;
    int index_;
    int h_;
    int k_;
    std::vector<Cell> cells_;
    std::vector<Region> pieces_;
    int n_ = 0;
};

template <class Pattern>
void RunPattern(TTransThread& t, Pattern& pattern)
{
    const int D = t.Flags().TransDuration;
    // A picture too small for a single piece, or no time: the closing frame makes it a cut.
    if (pattern.Empty() || D <= 0)
        return;
    const int64_t d = t.Height / 4;
    const int64_t frameLimit = d * d * d;
    t.Flags().TransLoopStart = t.MsClock();
    bool done = false;
    for (int64_t i = 0; !done && i < frameLimit && !t.Stopped(); ++i) {
        const double x = 1 - double(t.MsClock() - t.Flags().TransLoopStart) / D;
        // Steps that come faster than the display shows frames make no frames in vain.
        const int c = pattern.Step(i == 0, x, t.FrameWanted(), done);
        if (c > 0)
            t.Sleep(uint32_t(std::min(c, 100)));
    }
}

}  // namespace

void RunRandomEffect(TTransThread& t, int index)
{
    if (index <= 2) {
        LinePattern lines(t, index);
        RunPattern(t, lines);
    } else {
        t.FOldPic.DrawTo(t.FScratch, 0, 0);
        CellPattern cells(t, index);
        RunPattern(t, cells);
    }
}

}  // namespace ss
