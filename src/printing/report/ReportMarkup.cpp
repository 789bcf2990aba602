// Reading the markup of text objects.
#include "printing/report/ReportMarkup.h"

#include <QRegularExpression>
#include <optional>

namespace {

// Font sizes that markup may ask for, in points.
constexpr double SmallestMarkupSize = 1;
// readFontTag rejects any size outside these bounds after a relative size is added, so the whole
// tag then prints as typed; for example "+5" inside 198-point text gives 203 and the tag stays
// literal.
constexpr double LargestMarkupSize = 200;

// readEntity tries the entries in array order and matches their spelling case-insensitively at the
// current position; character is what it appends in place of the spelling.
struct Entity
{
    QLatin1StringView text;
    QChar character;
};

// Any other "&" sequence is not listed here and prints literally, one character at a time.
const Entity entities[] = {
    {QLatin1StringView("&lt;"), u'<'},   {QLatin1StringView("&gt;"), u'>'},
    {QLatin1StringView("&amp;"), u'&'},  {QLatin1StringView("&quot;"), u'"'},
    {QLatin1StringView("&nbsp;"), QChar(0x00A0)},
};

// One level of the font stack in MarkupReader; before readTag pushes an entry it fills the size,
// and the colour when an enclosing level has one, so the top entry holds the full current font.
struct FontChange
{
    QColor color; // invalid: unchanged
    double size = 0; // 0: unchanged
};

// One attribute of a <font> tag: name=value, the value bare or in single or double quotes.
const QRegularExpression &fontAttribute()
{
    // \G anchors each match at the offset passed in, so attributes must follow one another with at
    // least one blank before each; captures 2 to 4 are the double-quoted, single-quoted and bare
    // value, and only the one that matched is non-empty.
    static const QRegularExpression attribute(
        QStringLiteral(R"re(\G\s+([a-z]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"),
        QRegularExpression::CaseInsensitiveOption);
    return attribute;
}

// Reads "<font ...>" at the start of tag (which runs to its ">"); nothing when an attribute or
// value is not understood, so the tag prints as it was typed.
std::optional<FontChange> readFontTag(QStringView tag, double enclosingSize)
{
    static const QLatin1StringView open("<font");
    if (!tag.startsWith(open, Qt::CaseInsensitive))
        return std::nullopt;
    FontChange change;
    // Drops "<font" and the closing ">": "<font size=12>" leaves " size=12".
    const QString rest = tag.sliced(open.size(), tag.size() - open.size() - 1).toString();
    qsizetype at = 0;
    bool any = false;
    // The loop stops once only blanks remain, so blanks before ">" are accepted; a bare "<font>"
    // never sets any and is rejected.
    while (at < rest.size() && !rest.sliced(at).trimmed().isEmpty()) {
        const QRegularExpressionMatch match = fontAttribute().match(rest, at);
        if (!match.hasMatch())
            return std::nullopt;
        at = match.capturedEnd();
        const QString name = match.captured(1).toLower();
        QString value;
        // Unmatched captures are empty, so joining all three yields the one value that matched.
        for (int i = 2; i <= 4; ++i)
            value += match.captured(i);
        if (name == QLatin1String("color")) {
            change.color = QColor::fromString(value.trimmed());
            if (!change.color.isValid())
                return std::nullopt;
        } else if (name == QLatin1String("size")) {
            const QString number = value.trimmed();
            bool ok = false;
            double size = number.toDouble(&ok);
            if (!ok)
                return std::nullopt;
            if (number.startsWith(u'+') || number.startsWith(u'-'))
                size += enclosingSize;
            if (size < SmallestMarkupSize || size > LargestMarkupSize)
                return std::nullopt;
            change.size = size;
        } else {
            // Any attribute other than color and size rejects the whole tag; a repeated attribute
            // simply overwrites the earlier one.
            return std::nullopt;
        }
        any = true;
    }
    return any ? std::optional(change) : std::nullopt;
}

// Walks the text once with the cursor m_at. At each position it tries a tag, then an entity, and
// otherwise takes one literal character. Bold, italic and underline are depth counters and fonts
// form a stack, and every character goes into the last run when its style matches.
class MarkupReader
{
public:
    MarkupReader(const QString &text, double fontSize) : m_text(text), m_fontSize(fontSize) {}

    QList<TTextRun> read()
    {
        for (m_at = 0; m_at < m_text.size();) {
            if (!readTag() && !readEntity())
                append(m_text.at(m_at++));
        }
        return m_runs;
    }

private:
    bool startsWith(QLatin1StringView token) const
    {
        return QStringView(m_text).sliced(m_at).startsWith(token, Qt::CaseInsensitive);
    }

    bool readEntity()
    {
        for (const Entity &entity : entities) {
            if (startsWith(entity.text)) {
                append(entity.character);
                m_at += entity.text.size();
                return true;
            }
        }
        return false;
    }

    // The tag runs from "<" to the first ">" after it. When that span is no known tag, this
    // returns false and the "<" prints literally; the scan goes on at the next character, so
    // entities inside the span are still decoded.
    bool readTag()
    {
        if (m_text.at(m_at) != u'<')
            return false;
        const qsizetype end = m_text.indexOf(u'>', m_at);
        if (end < 0)
            return false;
        const QStringView tag = QStringView(m_text).sliced(m_at, end - m_at + 1);
        const auto is = [tag](const char *name) {
            return tag.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0;
        };
        if (is("<b>")) {
            // These are counters rather than flags, so in <b><b>x</b>y</b> the y stays bold; a
            // closing tag is clamped at zero, so one with nothing open is dropped.
            ++m_bold;
        } else if (is("</b>")) {
            m_bold = std::max(0, m_bold - 1);
        } else if (is("<i>")) {
            ++m_italic;
        } else if (is("</i>")) {
            m_italic = std::max(0, m_italic - 1);
        } else if (is("<u>")) {
            ++m_underline;
        } else if (is("</u>")) {
            m_underline = std::max(0, m_underline - 1);
        } else if (is("<br>") || is("<br/>") || is("<br />")) {
            append(u'\n');
        } else if (is("</font>")) {
            if (!m_fonts.isEmpty())
                m_fonts.removeLast();
        } else if (auto font = readFontTag(tag, currentSize())) {
            // A font tag that gives only a size keeps the enclosing colour; after </font> pops it,
            // the enclosing settings apply again.
            if (!font->color.isValid() && !m_fonts.isEmpty())
                font->color = m_fonts.last().color;
            if (font->size == 0)
                font->size = currentSize();
            m_fonts.append(*font);
        } else {
            return false;
        }
        m_at = end + 1;
        return true;
    }

    double currentSize() const { return m_fonts.isEmpty() ? m_fontSize : m_fonts.last().size; }

    void append(QChar c)
    {
        TTextRun style;
        style.Bold = m_bold > 0;
        style.Italic = m_italic > 0;
        style.Underline = m_underline > 0;
        if (!m_fonts.isEmpty()) {
            style.Color = m_fonts.last().color;
            // Size is set only when it differs from the object's size, so <font size=10> inside
            // 10-point text makes runs that merge with the plain text.
            if (m_fonts.last().size != m_fontSize)
                style.Size = m_fonts.last().size;
        }
        // A new run starts only when the style changes: "a<b>b</b>c" gives the runs "a", "b" and
        // "c", and an empty "<b></b>" adds none.
        if (m_runs.isEmpty() || !sameStyle(m_runs.last(), style))
            m_runs.append(style);
        m_runs.last().Text += c;
    }

    static bool sameStyle(const TTextRun &a, const TTextRun &b)
    {
        return a.Bold == b.Bold && a.Italic == b.Italic && a.Underline == b.Underline
               && a.Size == b.Size && a.Color == b.Color;
    }

    // A reference, so the reader must not outlive the text; ParseMarkup builds and reads it within
    // one expression.
    const QString &m_text;
    double m_fontSize;
    qsizetype m_at = 0;
    int m_bold = 0;
    int m_italic = 0;
    int m_underline = 0;
    QList<FontChange> m_fonts;
    QList<TTextRun> m_runs;
};

} // namespace

// Empty text gives an empty list.
QList<TTextRun> ParseMarkup(const QString &text, double fontSize)
{
    return MarkupReader(text, fontSize).read();
}
