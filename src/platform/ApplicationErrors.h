// The application's default error handler: one guard around every command and every file-open
// request, so no exception crosses the event loop and the program goes on after a failure.
#pragma once

#include <functional>

// Runs action; an exception escaping it is shown with Interaction::current().showError().
// Returns true when the action ran to its end.
bool RunGuarded(const std::function<void()> &action);
