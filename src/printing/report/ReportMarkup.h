// The little markup a text object understands when its HTML tags are on: <b>, </b>, <i>, </i>
// and the entities &lt; &gt; &amp; &quot;. Any other text, a stray "<" included, is literal.
#pragma once

#include "printing/report/PreparedReport.h"

// Makes a text print literally inside marked-up text: use it on everything the user typed.
QString EscapeMarkup(const QString &text);

// Splits marked-up text into runs of one style each.
QList<TTextRun> ParseMarkup(const QString &text);
