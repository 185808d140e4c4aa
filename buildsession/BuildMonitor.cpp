/*
 * Shows a build's result box through qrl::ui(), either the target's result text with the
 * information icon or, when one was set, the waiting text with the warning icon.
 */
#include "BuildMonitor.h"

#include "StringTable.h"
#include "UserInterface.h"

namespace qrl::build {

void showBuildResult(BuildTarget target, int toFile, const QString& waitingText)
{
    // A non-empty waiting text replaces the target's result text entirely.
    if (!waitingText.isEmpty()) {
        qrl::ui().message(waitingText, qrl::Buttons::Ok, qrl::Icon::Warning);
        return;
    }
    qrl::ui().message(qrl::text(BuildProgress::resultTextId(target, toFile)), qrl::Buttons::Ok,
                      qrl::Icon::Information);
}

void BuildMonitor::showResult(BuildTarget target, int toFile)
{
    close();
    showBuildResult(target, toFile, m_waitingText);
}

} // namespace qrl::build
