/*
 * Keeps one process-wide pointer to the installed Interaction: install() replaces it, and
 * current() asserts one is set.
 */
#include "Interaction.h"

#include <QtGlobal>

namespace {
Interaction *installedInteraction = nullptr;
}

Interaction &Interaction::current()
{
    Q_ASSERT_X(installedInteraction, "Interaction::current", "no interaction installed");
    return *installedInteraction;
}

void Interaction::install(Interaction *interaction)
{
    installedInteraction = interaction;
}
