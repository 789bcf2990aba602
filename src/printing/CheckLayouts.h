// The check layouts built on the report engine: four business layouts and the wallet layout,
// each a report page with one band per check of the check table (CheckTable.h).
#pragma once

#include <QColor>
#include <QString>

class TMemTable;
class TReport;

// In the order of the wizard's check layout radio buttons.
enum class TCheckLayout {
    Business1PerPageTop,
    Business1PerPageTopWith2Stubs,
    Business1PerPageMiddle,
    Business3PerPage,
    Wallet3PerPage, // prints one check per page all the same
};

// Height of one check's band in report units; three make 1011.
inline constexpr double CheckBandHeight = 337;

// What the check-details page of the wizard asks for.
struct TCheckDetails
{
    bool PrintCheckNumber = false;
    QString RoutingNumber; // the MICR line prints when both numbers are given (blanks count)
    QString AccountNumber;
    QString PersonalInfo;  // lines separated by '\n'; the first prints bold
    QString BankingInfo;
    QString TopMargin;     // millimetres, as typed in the user's locale; 0 when not a number
    bool Labels = false;
    QString CurrencySymbol;
    QString CurrencyWord;
    bool Lines = false;
    QColor CheckColor = Qt::white;
    QColor BorderColor = Qt::white;
};

// The top margin the page gets, in millimetres.
double CheckTopMargin(const QString &text);

// Clears report and builds the layout's page over checks: margins 0 but the top one, a blank
// page header band of a check's height for the middle layout, and the check band with its
// objects (and the two receipt stubs of the layout that has them).
void BuildCheckReport(TReport &report, TCheckLayout layout, TMemTable &checks,
                      const TCheckDetails &details);
