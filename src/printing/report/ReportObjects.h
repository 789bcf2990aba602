// The printable objects of a report band: text (memo), line and rectangle (shape), with the
// fonts, frames and alignments they share. Positions and sizes are report units (1/96 inch)
// measured from the band's top left corner.
#pragma once

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <functional>

class TMemTable;
class TReport;
class TReportBand;

// Horizontal alignment of a text inside its bounds.
enum class THAlign { Left, Right, Center };

// Alignment of an object to its band. Width stretches lines and rectangles across the band's
// whole width; text objects keep their own Left and Width so report columns never overlap, but
// text too wide for its box may run on into the free room beside it (TTextFit).
// A page whose objects reach past its right margin prints smaller, all of it alike, until they
// fit (TPreparedPage::Scale).
enum class TObjectAlign { None, Width };

// What becomes of text too wide for its box (too high, for text of several lines). First it
// shrinks, down to the object's MinFontSize; then it may run on into free room on the side it
// grows to (right of left-aligned text, left of right-aligned text, both sides of centred text).
// Text that runs on keeps at least a blank's width from the text beside it, and nothing is ever
// clipped: what is drawn is the text as the page shows it.
enum class TTextFit {
    Ellipsis,    // names: text aligned to the band's width runs on up to the next text box
                 // beside it; then the text is shortened with "…" and lines past the box's
                 // height are left out. A name gives way to a figure that runs on into its box.
    Whole,       // text that must print whole but may stand aside (a currency symbol): runs on
                 // up to the next drawn text, on its other side too when its own side has no
                 // room, and at last shrinks below MinFontSize; it never loses a character
    WholeOrFail, // figures (amounts, dates, check numbers, an amount in words): never lose a
                 // character nor move off the side they are aligned to; they run on only on the
                 // side they grow to, up to the next drawn text that is no name, and preparing
                 // the report fails (FitFailure) rather than print them smaller or elsewhere
};

// The smallest size the program's reports and checks let text shrink to when it does not fit
// its box: small print, still easy to read.
inline constexpr double ReadableFontSize = 6;

struct TReportFont
{
    QString Name = QStringLiteral("Arial"); // "gnuMICR" draws the MICR line (see MicrGlyphs.h)
    double Size = 10;                      // points
    bool Bold = false;
    bool Italic = false;
    QColor Color = Qt::black;
};

struct TReportFrame
{
    double Width = 0; // report units; 0 draws no frame
    QColor Color = Qt::black;
};

// What every page, band and object has: a name unique in its report, made on request.
class TReportComponent
{
public:
    virtual ~TReportComponent() = default;

    QString Name;
    bool Visible = true;

    // Gives the component a name not yet used in its report: its kind and a number ("Memo3").
    void CreateUniqueName();

    virtual TReport *Report() const = 0;
    virtual QString NamePrefix() const = 0;
};

class TReportObject : public TReportComponent
{
public:
    explicit TReportObject(TReportBand *band) : m_band(band) {}

    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    TObjectAlign Align = TObjectAlign::None;

    void SetBounds(double left, double top, double width, double height);

    TReportBand *Band() const { return m_band; }
    TReport *Report() const override;

private:
    TReportBand *m_band;
};

// A text object: a fixed Text, or the value of DataField in DataSet (the band's data set when
// DataSet is null) on the row being printed.
//
// With AllowHTMLTags the markup of ReportMarkup.h in Text is honoured (bold, italic, underline,
// line breaks, font colour and size); anything else prints literally. Field values are never
// read as markup.
class TMemoView : public TReportObject
{
public:
    using TReportObject::TReportObject;

    QString Text; // lines separated by '\n'
    QString DataField;
    TMemTable *DataSet = nullptr;
    TReportFont Font;
    THAlign HAlign = THAlign::Left;
    bool WordWrap = false; // breaks lines at blanks to the box's width
    bool AllowHTMLTags = false;
    QColor Color = Qt::transparent; // background fill
    TReportFrame Frame;             // none by default

    TTextFit Fit = TTextFit::Ellipsis;
    double MinFontSize = 0; // points; 0: the text keeps its size (Whole text still shrinks last)
    // Characters of a filler that ends the text (with blanks between them): the filler is left
    // out as far as needed to fit and is never counted as text that must print whole.
    QString FillChars;
    // WholeOrFail: the error's message for the text that does not fit. Called while the band
    // is laid out, so the data set stands on the row being printed, which the message can name.
    std::function<QString(const QString &text)> FitFailure;

    QString NamePrefix() const override { return QStringLiteral("Memo"); }
};

// A line. Unless Diagonal, a line wider than high is a horizontal rule at its Top (from Left to
// Left + Width); any other is a vertical rule at its Left. A diagonal runs from the top left to
// the bottom right corner of its bounds.
class TLineView : public TReportObject
{
public:
    using TReportObject::TReportObject;

    QColor Color = Qt::black;
    double LineWidth = 1; // report units
    bool Diagonal = false;

    // Where the line is drawn when its bounds are these (Align may stretch them).
    QLineF Geometry(const QRectF &bounds) const;

    QString NamePrefix() const override { return QStringLiteral("Line"); }
};

enum class TShapeKind { Rectangle };

// A filled and framed shape.
class TShapeView : public TReportObject
{
public:
    explicit TShapeView(TReportBand *band) : TReportObject(band) { Frame.Width = 1; }

    TShapeKind Shape = TShapeKind::Rectangle;
    QColor Color = Qt::transparent; // fill
    TReportFrame Frame;             // 1 unit, black by default

    QString NamePrefix() const override { return QStringLiteral("Shape"); }
};
