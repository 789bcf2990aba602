// The MICR line's characters (E-13B: digits, transit, amount, on-us, dash) drawn as shapes, for
// machines without the "gnuMICR" font. In that font's text, A is the transit symbol, B the
// amount symbol, C the on-us symbol and D the dash.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QString>

class QPainter;
class QPointF;

inline const QString MicrFontName = QStringLiteral("gnuMICR");

// True when text in this font family must be drawn with the shapes below: the family is
// "gnuMICR" and no installed font has that name.
bool UseMicrStandIn(const QString &family);

// Width of one character cell in report units: an eighth of an inch at 12 points.
double MicrPitch(double pointSize);

// The character's outline in a cell whose bottom left corner is (0, 0), y growing downwards,
// in report units for the given point size; empty for a blank or a character with no symbol.
QPainterPath MicrGlyph(QChar c, double pointSize);

// Draws text from baseLeft (the bottom left of the first cell), one cell per character.
void DrawMicrText(QPainter &painter, const QPointF &baseLeft, const QString &text,
                  double pointSize, const QColor &color);
