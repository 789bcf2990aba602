// The order of pages in a print job.
#include "printing/report/PrintedPages.h"

#include <algorithm>

namespace {

// Page numbers count from 1, so Odd keeps 1, 3, 5 and Even keeps 2, 4, 6; for page 4 with Even, (0
// == 1) is false and (Even == Odd) is false, so the page is kept.
bool inPageSet(int page, TPageSet set)
{
    return set == TPageSet::All || (page % 2 == 1) == (set == TPageSet::Odd);
}

} // namespace

QList<int> PrintedPages(int pageCount, const TPrintChoice &choice)
{
    QList<int> selected;
    for (int page = 1; page <= pageCount; ++page) {
        // A current page above 0 overrides both the ranges and the odd or even choice.
        const bool wanted = choice.CurrentPage > 0
                                ? page == choice.CurrentPage
                                : (choice.Ranges.isEmpty() || choice.Ranges.contains(page))
                                      && inPageSet(page, choice.PageSet);
        if (wanted)
            selected.append(page - 1);
    }
    // The order is turned only after the pages are chosen, so odd or even still follows the
    // report's page numbers.
    if (choice.LastPageFirst)
        std::reverse(selected.begin(), selected.end());

    // A copy count of 0 or below still prints one copy.
    const int copies = std::max(choice.Copies, 1);
    QList<int> sequence;
    sequence.reserve(selected.size() * copies);
    // For pages 0 and 1 with two copies, collating gives 0, 1, 0, 1; otherwise each page repeats,
    // giving 0, 0, 1, 1.
    if (choice.Collate) {
        for (int copy = 0; copy < copies; ++copy)
            sequence.append(selected);
    } else {
        for (int page : std::as_const(selected))
            sequence.append(QList<int>(copies, page));
    }
    return sequence;
}

QString NoPagePrintedMessage(int pageCount, TPrintChoice choice)
{
    // The choice is tried again with every page allowed: if pages come out then, only the odd or
    // even filter emptied it.
    if (choice.PageSet != TPageSet::All) {
        const QString set = choice.PageSet == TPageSet::Odd ? QStringLiteral("odd")
                                                            : QStringLiteral("even");
        choice.PageSet = TPageSet::All;
        if (!PrintedPages(pageCount, choice).isEmpty())
            return QStringLiteral("The pages chosen to print hold no %1 page, so nothing was "
                                  "printed.")
                .arg(set);
    }
    return QStringLiteral("None of the pages chosen to print is in the report, which has %1 %2.")
        .arg(pageCount)
        .arg(pageCount == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
}
