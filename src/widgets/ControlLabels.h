// Labels that name a control. The label becomes the control's buddy, so its mnemonic reaches the
// control; the control takes the label's text as its accessible name, which screen readers read
// (check boxes and radio buttons here carry no text of their own); and a click on the label acts
// on the control as a click on a check box's own text would: it toggles a check box, selects a
// radio button and gives anything else the focus.
#pragma once

class QLabel;
class QWidget;

void NameControl(QLabel *label, QWidget *control);
