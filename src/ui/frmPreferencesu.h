// The modal preferences dialog: shows the "Preferences" settings it is given and, after OK,
// returns what the user chose. The caller writes the store and re-styles the grid.
#pragma once

#include "PreferencesSettings.h"

#include <QDialog>

class ColorComboBox;
class QCheckBox;
class QComboBox;
class QPushButton;

class TfrmPreferences : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPreferences(const TPreferences &stored, QWidget *parent = nullptr);

    // The values shown; a font size of no listed item counts as the box's text, "14".
    TPreferences preferences() const;

    ColorComboBox *cboBackgroundColor = nullptr;
    ColorComboBox *cboFontColor = nullptr;
    ColorComboBox *cboNegativeColor = nullptr;
    ColorComboBox *cboAlternatingColor = nullptr;
    ColorComboBox *cboSelectedColor = nullptr;
    QComboBox *cboFontSize = nullptr;
    QCheckBox *chkNewIncomeCleared = nullptr;
    QComboBox *cboNewCheckNumbers = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void buildLayout();
    void load(const TPreferences &stored);
};
