// The markup a text object understands when its HTML tags are on: <b>, <i> and <u> with their
// closing tags, <br> (also <br/>), <font> with a color (a name or #rrggbb) and a size (points,
// or +n and -n points from the size around it) closed by </font>, and the entities &lt; &gt;
// &amp; &quot; &nbsp;. Tag names and attributes are case-insensitive; a closing tag with nothing
// open is dropped. Anything else, a stray "<" or a <font> tag with an unknown attribute or value
// included, is literal text.
#pragma once

#include "printing/report/PreparedReport.h"

// Splits marked-up text into runs of one style each; fontSize is the object's, for relative
// sizes.
QList<TTextRun> ParseMarkup(const QString &text, double fontSize);
