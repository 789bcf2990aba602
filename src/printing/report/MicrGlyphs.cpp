// E-13B characters drawn from their design grid: each symbol is 7 by 9 squares of 0.013 inch,
// centred in a cell of an eighth of an inch at the standard size.
#include "printing/report/MicrGlyphs.h"

#include <QFontDatabase>
#include <QHash>
#include <QPainter>

namespace {

constexpr int GridColumns = 7;
constexpr int GridRows = 9;
// Every size scales linearly from its value at 12 points.
constexpr double StandardPointSize = 12;
// Each character cell is 0.125 inch wide at the standard size.
constexpr double PitchInches = 0.125;
constexpr double GridInches = 0.013;

// Rows from the top; '#' is ink.
const QHash<QChar, QList<const char *>> &glyphGrids()
{
    // Built once, on first use. Each entry must have exactly GridRows strings of GridColumns
    // characters, because MicrGlyph reads that many without checking.
    static const QHash<QChar, QList<const char *>> grids = {
        {u'0', {".#####.", ".#...#.", ".#...#.", ".#...#.", "##...##", "##...##", "##...##",
                "##...##", ".#####."}},
        {u'1', {"..##...", "...#...", "...#...", "...#...", "...#...", "..###..", "..###..",
                "..###..", "..###.."}},
        {u'2', {".#####.", ".....#.", ".....#.", ".....#.", ".#####.", ".##....", ".##....",
                ".##....", ".######"}},
        {u'3', {".####..", "....#..", "....#..", "....#..", ".######", ".....##", ".....##",
                ".....##", ".######"}},
        {u'4', {".#.....", ".#.....", ".#.....", ".#..#..", ".#..#..", ".######", "....##.",
                "....##.", "....##."}},
        {u'5', {".#####.", ".#.....", ".#.....", ".#.....", ".######", ".....##", ".....##",
                ".....##", ".######"}},
        {u'6', {".#.....", ".#.....", ".#.....", ".#.....", ".######", ".##..##", ".##..##",
                ".##..##", ".######"}},
        {u'7', {".######", "......#", "......#", ".....#.", "....#..", "...##..", "...##..",
                "...##..", "...##.."}},
        {u'8', {"..###..", "..#.#..", "..#.#..", "..#.#..", ".#####.", ".##.##.", ".##.##.",
                ".##.##.", ".#####."}},
        {u'9', {".#####.", ".#...#.", ".#...#.", ".#####.", ".....#.", "....##.", "....##.",
                "....##.", "....##."}},
        // transit: a full bar and two squares
        {u'A', {"##..###", "##..###", "##..###", "##.....", "##.....", "##.....", "##..###",
                "##..###", "##..###"}},
        // amount: a full bar, a square between two short bars
        {u'B', {"##...##", "##...##", "##.....", "##.###.", "##.###.", "##.###.", "##.....",
                "##...##", "##...##"}},
        // on-us: two upper bars and a lower square
        {u'C', {"##.##..", "##.##..", "##.##..", "##.##..", "##.##..", "##.##..", ".....##",
                ".....##", ".....##"}},
        // dash: short bars across the middle
        {u'D', {".......", ".......", "##.##.#", "##.##.#", "##.##.#", "##.##.#", "##.##.#",
                ".......", "......."}},
    };
    return grids;
}

// At 12 points the pitch is 12 pixels, so one grid square is 12 * 0.013 / 0.125 = 1.248 pixels.
double gridUnit(double pointSize)
{
    return MicrPitch(pointSize) * GridInches / PitchInches;
}

} // namespace

// True only when the family matches MicrFontName ignoring case and no installed font family has
// that name.
bool UseMicrStandIn(const QString &family)
{
    return family.compare(MicrFontName, Qt::CaseInsensitive) == 0
           && !QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

double MicrPitch(double pointSize)
{
    // Assumes 96 pixels per inch, so 12 points gives 0.125 * 96 = 12 pixels and 24 points gives
    // 24.
    return PitchInches * 96.0 * pointSize / StandardPointSize;
}

QPainterPath MicrGlyph(QChar c, double pointSize)
{
    QPainterPath path;
    // The lookup is upper-cased, so 'a' finds 'A'. A character with no grid yields an empty path.
    const auto grid = glyphGrids().constFind(c.toUpper());
    if (grid == glyphGrids().constEnd())
        return path;
    const double unit = gridUnit(pointSize);
    // Centres the grid in its cell: at 12 points the grid is 8.736 pixels wide, so left is (12 -
    // 8.736) / 2 = 1.632.
    const double left = (MicrPitch(pointSize) - GridColumns * unit) / 2;
    for (int row = 0; row < GridRows; ++row) {
        const QByteArray line(grid->at(row));
        // Rows sit above the baseline: row 0 starts at -9 units, and the last row ends exactly at
        // y = 0.
        const double top = (row - GridRows) * unit;
        // Each run of ink becomes one rectangle; "##..###" gives two, 2 and 3 units wide.
        for (int column = 0; column < GridColumns;) {
            if (line.at(column) != '#') {
                ++column;
                continue;
            }
            const int start = column;
            while (column < GridColumns && line.at(column) == '#')
                ++column;
            path.addRect(QRectF(left + start * unit, top, (column - start) * unit, unit));
        }
    }
    // Simplifying merges the touching rectangles into one outline per connected shape.
    return path.simplified();
}

void DrawMicrText(QPainter &painter, const QPointF &baseLeft, const QString &text,
                  double pointSize, const QColor &color)
{
    const double pitch = MicrPitch(pointSize);
    // Each character advances by a full pitch, so characters without a glyph still leave a gap of
    // one cell.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QPainterPath glyph = MicrGlyph(text.at(i), pointSize);
        if (!glyph.isEmpty())
            painter.fillPath(glyph.translated(baseLeft + QPointF(i * pitch, 0)), color);
    }
}
