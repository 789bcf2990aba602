// Cutting the text of a register file into lines and a line into fields. The marks that cut it
// (CR, LF, BEL and the double quote) are ASCII, so the same code walks UTF-16 text (QStringView)
// and the bytes of UTF-8 text (QByteArrayView).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

// Walks the lines of a text as views into it: lines end at CR LF, LF or CR; a break at the very
// end adds no line.
template <typename View>
class LineWalker
{
public:
    explicit LineWalker(View text)
        : m_text(text), m_lineFeed(next(u'\n', 0)), m_carriageReturn(next(u'\r', 0))
    {
    }

    bool Next(View &line) // false after the last line
    {
        const qsizetype size = m_text.size();
        if (m_start >= size)
            return false;
        qsizetype end = std::min(m_lineFeed, m_carriageReturn);
        line = m_text.sliced(m_start, end - m_start);
        if (end == m_carriageReturn && end + 1 < size && m_text.at(end + 1) == Unit(u'\n'))
            ++end;
        m_start = end + 1;
        if (m_lineFeed < m_start)
            m_lineFeed = next(u'\n', m_start);
        if (m_carriageReturn < m_start)
            m_carriageReturn = next(u'\r', m_start);
        return true;
    }

private:
    using Unit = std::remove_cvref_t<decltype(std::declval<View>().at(0))>; // QChar or char

    qsizetype next(char16_t mark, qsizetype from) const
    {
        const qsizetype at = m_text.indexOf(Unit(mark), from);
        return at < 0 ? m_text.size() : at;
    }

    View m_text;
    qsizetype m_start = 0;
    // The next LF and CR, each found with the fast single-character search and searched again
    // only once passed: a text without CRs is searched for one just once.
    qsizetype m_lineFeed;
    qsizetype m_carriageReturn;
};

using RegisterLineWalker = LineWalker<QStringView>;

// The lines that hold anything: no file gives more rows, since an empty line is none.
template <typename View>
qsizetype CountFilledLines(View text)
{
    LineWalker<View> lines(text);
    qsizetype count = 0;
    for (View line; lines.Next(line);)
        count += line.isEmpty() ? 0 : 1;
    return count;
}

// The fields of a line as views, and the texts made for quoted fields with doubled quotes.
template <typename View>
using FieldViews = QVarLengthArray<View, 16>;
template <typename View>
using FieldStorage = std::conditional_t<std::is_same_v<View, QStringView>, QStringList,
                                        QList<QByteArray>>;
using RegisterFieldViews = FieldViews<QStringView>;

// Where the next BEL from a place is, or the size. For text a plain loop: indexOf goes through
// the general substring search for one QChar. For bytes the C library's search.
inline qsizetype nextBel(QStringView line, qsizetype from)
{
    while (from < line.size() && line.at(from) != u'\a')
        ++from;
    return from;
}

inline qsizetype nextBel(QByteArrayView line, qsizetype from)
{
    const void *const at = std::memchr(line.data() + from, '\a', std::size_t(line.size() - from));
    return at ? static_cast<const char *>(at) - line.data() : line.size();
}

// The first maxFields fields of a line, cut at every BEL (a BEL at the end gives one more, empty
// field); fields after them are not looked at. A field beginning with a double quote runs to the
// next single one ("" stands for one) and may hold BELs; text after its closing quote forms a
// further field. The views point into the line, or into storage for quoted fields that had
// doubled quotes.
template <typename View>
void SplitRegisterFields(View line, FieldViews<View> &fields, FieldStorage<View> &storage,
                         qsizetype maxFields)
{
    using Unit = std::remove_cvref_t<decltype(line.at(0))>;
    constexpr Unit bel(u'\a');
    constexpr Unit quote(u'"');
    fields.clear();
    const qsizetype size = line.size();
    qsizetype pos = 0;
    while (pos < size && fields.size() < maxFields) {
        if (line.at(pos) == quote) {
            const qsizetype start = ++pos;
            bool doubled = false;
            while (pos < size) {
                if (line.at(pos) == quote) {
                    if (pos + 1 < size && line.at(pos + 1) == quote) {
                        doubled = true;
                        pos += 2;
                        continue;
                    }
                    break;
                }
                ++pos;
            }
            const View inside = line.sliced(start, pos - start);
            if (doubled) {
                typename FieldStorage<View>::value_type text;
                text.reserve(inside.size());
                for (qsizetype i = 0; i < inside.size(); ++i) {
                    text += inside.at(i);
                    if (inside.at(i) == quote)
                        ++i; // its double
                }
                storage.append(std::move(text));
                fields.append(View(storage.last()));
            } else {
                fields.append(inside);
            }
            if (pos < size)
                ++pos; // the closing quote
        } else {
            const qsizetype end = nextBel(line, pos);
            fields.append(line.sliced(pos, end - pos));
            pos = end;
        }
        if (pos < size && line.at(pos) == bel) {
            ++pos;
            if (pos == size && fields.size() < maxFields)
                fields.append(View());
        }
    }
}
