// One stop of the Tab chain for a group of radio buttons, on its ticked button. Tab enters the
// group where the choice is, so a Space pressed next keeps the choice the user sees; the arrow
// keys move among the buttons as before.
#pragma once

class QButtonGroup;

// Keeps the tab stop on the group's ticked button, or on its first shown and enabled one while
// the ticked button is hidden or disabled (or none is ticked).
void KeepTabStopOnChecked(QButtonGroup &group);
