// Reading the markup of text objects.
#include "printing/report/ReportMarkup.h"

namespace {

struct Token
{
    QLatin1StringView text;
    enum { Bold, EndBold, Italic, EndItalic, Character } kind;
    QChar character;
};

const Token tokens[] = {
    {QLatin1StringView("<b>"), Token::Bold, {}},
    {QLatin1StringView("</b>"), Token::EndBold, {}},
    {QLatin1StringView("<i>"), Token::Italic, {}},
    {QLatin1StringView("</i>"), Token::EndItalic, {}},
    {QLatin1StringView("&lt;"), Token::Character, u'<'},
    {QLatin1StringView("&gt;"), Token::Character, u'>'},
    {QLatin1StringView("&amp;"), Token::Character, u'&'},
    {QLatin1StringView("&quot;"), Token::Character, u'"'},
};

} // namespace

QString EscapeMarkup(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'<')
            escaped += QLatin1StringView("&lt;");
        else if (c == u'>')
            escaped += QLatin1StringView("&gt;");
        else if (c == u'&')
            escaped += QLatin1StringView("&amp;");
        else
            escaped += c;
    }
    return escaped;
}

QList<TTextRun> ParseMarkup(const QString &text)
{
    QList<TTextRun> runs;
    int boldDepth = 0;
    int italicDepth = 0;
    auto append = [&](QChar c) {
        const bool bold = boldDepth > 0;
        const bool italic = italicDepth > 0;
        if (runs.isEmpty() || runs.last().Bold != bold || runs.last().Italic != italic)
            runs.append(TTextRun{QString(), bold, italic});
        runs.last().Text += c;
    };
    for (qsizetype i = 0; i < text.size();) {
        const Token *match = nullptr;
        for (const Token &token : tokens) {
            if (QStringView(text).sliced(i).startsWith(token.text, Qt::CaseInsensitive)) {
                match = &token;
                break;
            }
        }
        if (!match) {
            append(text.at(i++));
            continue;
        }
        i += match->text.size();
        switch (match->kind) {
        case Token::Bold: ++boldDepth; break;
        case Token::EndBold: boldDepth = std::max(0, boldDepth - 1); break;
        case Token::Italic: ++italicDepth; break;
        case Token::EndItalic: italicDepth = std::max(0, italicDepth - 1); break;
        case Token::Character: append(match->character); break;
        }
    }
    return runs;
}
