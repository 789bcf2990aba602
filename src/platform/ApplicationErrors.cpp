/*
 * Catches every exception escaping the action, most specific first, so a PennyloftError shows its
 * own message and bad_alloc a fixed text. It returns false after showing the error.
 */
#include "ApplicationErrors.h"

#include "Interaction.h"
#include "PennyloftError.h"

#include <exception>
#include <new>

bool RunGuarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const PennyloftError &error) {
        Interaction::current().showError(error.message());
    } catch (const std::bad_alloc &) {
        // Its own text, "std::bad_alloc", tells a user nothing.
        Interaction::current().showError(
            QStringLiteral("There was not enough memory to finish the command."));
    } catch (const std::exception &error) {
        Interaction::current().showError(QString::fromUtf8(error.what()));
    } catch (...) {
        Interaction::current().showError(QStringLiteral("An unexpected error occurred."));
    }
    // This is reached only after a catch, once the error has been shown.
    return false;
}
