#include "ApplicationErrors.h"

#include "Interaction.h"
#include "PennyloftError.h"

#include <exception>

bool RunGuarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const PennyloftError &error) {
        Interaction::current().showError(error.message());
    } catch (const std::exception &error) {
        Interaction::current().showError(QString::fromUtf8(error.what()));
    } catch (...) {
        Interaction::current().showError(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}
