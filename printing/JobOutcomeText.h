#pragma once

#include "Spooler.h"
#include "UserInterface.h"

#include <QString>

namespace qrl::printing {

// What a person is told of a finished job on every road that sends (the build, the printer tools,
// the font downloader): the road's own text for a delivered job; for a waiting one "The job is
// waiting in the print system: ..." with the queue's and the printer's state, never the road's
// success text; the road's failure text with the spooler's reason beneath for a failed one. Every
// report but the delivered one carries the warning icon.
struct OutcomeReport {
    QString text;
    QString detail;
    qrl::Icon icon = qrl::Icon::Information;
};

OutcomeReport outcomeReport(const qrl::JobOutcome& outcome, const QString& deliveredText,
                            const QString& failedText);
// The text of a waiting job: "The job is waiting in the print system: <the spooler's state>".
QString waitingText(const qrl::JobOutcome& outcome);
// Shows the report in a box with an OK button.
void showOutcome(const OutcomeReport& report);

// Follows a finished job to its fate (SpoolJob::follow) on a thread of its own. Called on the
// thread of the program's event loop, it runs that loop meanwhile, so that windows repaint, timers
// fire and a later start of the program is answered; user input waits, as it does while the build
// runs. The wait ends as soon as the follow has its answer.
qrl::JobOutcome followJob(qrl::SpoolJob& job);

} // namespace qrl::printing
