/*
 * Holds the installed RegisterContext in a file-local pointer; current() asserts that one was
 * installed.
 */
#include "RegisterContext.h"

#include <QtGlobal>

namespace {
RegisterContext *installedContext = nullptr;
}

RegisterContext &RegisterContext::current()
{
    Q_ASSERT_X(installedContext, "RegisterContext::current", "no register context installed");
    return *installedContext;
}

void RegisterContext::install(RegisterContext *context)
{
    installedContext = context;
}
